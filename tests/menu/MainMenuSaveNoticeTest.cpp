// A save that cannot be written is shown on the menu in the player's language, tried again at
// every later save and at the menu's start, and the notice goes once a save works again.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "app/Session.h"
#include "app/content/GameContent.h"
#include "menu/MainMenuManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/services/Services.h"
#include "progress/GameAssets.h"
#include "support/ShippedSession.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
using game::GameAssets;

struct ShippedMenu : apptest::ShippedSession {
  void SetUp() override {
    ShippedSession::SetUp();
    session->runtime().log().SetEchoToStderr(false);
    RunUntilMenu();
  }
  void RunUntilMenu() {
    for (int i = 0; i < 30 && session->runtime().activeScene().buildIndex() != 1; ++i)
      session->RunFrame();
    session->RunFrame();
    // The menu's own saves are written (and reported) before a test looks or changes the data
    // folder under them.
    rt().module<platform::Services>()->FlushWrites();
    session->RunFrame();
  }
  platform::Text& Notice() {
    return *rt().FindComponent<game::UIManager>()->menuUI.mainMenu.saveNotice;
  }
  // A save, waited for: the writer's thread reports how it went.
  void Save() {
    ASSERT_TRUE(GameAssets::SaveDataToFile(rt(), GameAssets::Load(rt())->valuesToSave));
    rt().module<platform::Services>()->FlushWrites();
  }
};

TEST_F(ShippedMenu, AFailedSaveIsShownUntilASaveWorksAgain) {
  EXPECT_FALSE(Notice().object().activeSelf());
  // Nothing can replace the file while a folder stands in its place.
  fs::remove(data.path() / "GameData.json");
  fs::create_directory(data.path() / "GameData.json");
  Save();
  session->RunFrame();
  EXPECT_TRUE(Notice().object().activeInHierarchy());
  EXPECT_EQ(Notice().text.rfind("Progress can't be saved: cannot replace ", 0), 0u)
      << Notice().text;
  EXPECT_NE(Notice().text.find("Is a directory"), std::string::npos) << Notice().text;

  fs::remove(data.path() / "GameData.json");
  Save();
  session->RunFrame();
  EXPECT_FALSE(Notice().object().activeSelf());
  EXPECT_TRUE(fs::is_regular_file(data.path() / "GameData.json"));
}

TEST_F(ShippedMenu, TheReasonSpeaksThePlayersLanguage) {
  auto& services = *rt().module<platform::Services>();
  services.saveStatus().Failed("GameData.json", ENOSPC, "cannot write: No space left on device");
  session->RunFrame();
  EXPECT_EQ(Notice().text, "Progress can't be saved: the disk is full");
  ASSERT_TRUE(services.localization().SelectLocale("de"));
  session->RunFrame();
  EXPECT_EQ(Notice().text, "Fortschritt kann nicht gespeichert werden: der Datenträger ist voll");
  services.saveStatus().Failed("settings.json", EROFS, "cannot create: Read-only file system");
  services.saveStatus().Succeeded("GameData.json");
  session->RunFrame();
  EXPECT_EQ(Notice().text,
            "Fortschritt kann nicht gespeichert werden: der Datenordner ist schreibgeschützt");
}

TEST_F(ShippedMenu, TheMenuTriesAFailedSaveAgainWhenItStarts) {
  auto& status = rt().module<platform::Services>()->saveStatus();
  status.Failed("GameData.json", ENOSPC, "cannot write: No space left on device");
  rt().LoadScene(1);
  RunUntilMenu();
  EXPECT_FALSE(status.failing());
  EXPECT_FALSE(Notice().object().activeSelf());
}

// A disk that takes no more bytes (the file size limit at 0): the game starts and plays, and
// the menu says why the progress stays in memory.
TEST(SaveNotice, AGameOnAFullDiskStartsAndSaysSo) {
  apptest::TempDir data;
  const std::string script = (data.path() / "script.txt").string();
  std::ofstream(script) << "until scene == Menu 10\nframes 2\n"
                           "expect ui.menuUI.mainMenu.saveNotice.active == true\n"
                           "expect ui.menuUI.mainMenu.saveNotice contains \"Progress can't be "
                           "saved: \"\n"
                           "expect ui.menuUI.mainMenu.saveNotice contains \"File too large\"\n"
                           "expect progress.currentMoney == 10000\n";
  const std::string run = apptest::Quote(DRAGRACE_BINARY) + " --headless --data-dir " +
                          apptest::Quote(data.path().string()) + " --script " +
                          apptest::Quote(script);
  const apptest::RunResult r =
      apptest::RunShell("trap '' XFSZ; ulimit -f 0; " + run, "", data.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(fs::exists(data.path() / "GameData.json") &&
               fs::file_size(data.path() / "GameData.json") > 0);
}

}  // namespace
