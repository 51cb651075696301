/*
 * Runs the built game as a separate process on a data folder whose GameData.json is cut off
 * mid-object, then inspects what the game left there. The automation script checks the money and
 * the log from inside the game; the test then checks the files, which is worth doing only once the
 * exit status is 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "progress/GameAssets.h"
#include "progress/GameDataFile.h"
#include "support/FreshFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the game headless on a data folder with an automation script; returns its exit status.
int RunGame(const fs::path& dataDir, const std::string& script) {
  // A data folder named first-run gets first-run.script next to it, so the script is not among the
  // files the game finds in its folder.
  const fs::path scriptFile = dataDir.parent_path() / (dataDir.filename().string() + ".script");
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(scriptFile) << script;
  const std::string command = std::string("'") + DRAGRACE_BINARY + "' --headless --script '" +
                              scriptFile.string() + "' --data-dir '" + dataDir.string() +
                              "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  fs::remove(scriptFile);
  // A run that did not exit normally gives -1, which no real exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A broken game-data file is kept aside; the first-run reset writes a fresh file beside it.
TEST(FirstRun, UnreadableGameDataIsKeptAsideAndTheGameStartsAfresh) {
  const fs::path dir = progress_test::FreshFolder("first-run");
  const std::string broken = R"({"currentScore":12,"currentMoney":)";
  std::ofstream(dir / "GameData.json") << broken;

  ASSERT_EQ(RunGame(dir,
                    "until scene == Menu\nframes 10\n"
                    "expect progress.currentMoney == 10000\n"
                    "expect log contains \"cannot be read\"\n"),
            0);

  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("GameData.json.unreadable-", 0) == 0) {
      ++aside;
      EXPECT_EQ(progress_test::ReadFile(e.path()), broken);
    }
  }
  EXPECT_EQ(aside, 1);
  game::GameDataFile::ReadNotes notes;
  const game::GameAssets::ValuesToSave fresh =
      game::GameDataFile::FromText(progress_test::ReadFile(dir / "GameData.json"), notes);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(notes.faults.empty()) << notes.faults.front();
  EXPECT_EQ(fresh.currentMoney, 10000);
  EXPECT_EQ(fresh.currentScore, 0);
  EXPECT_GT(fresh.installedUpgrades.Count(), 0u);
  fs::remove_all(dir);
}

}  // namespace
