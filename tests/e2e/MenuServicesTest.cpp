// The menu scene as the game builds it: the share button, the reminder, the language and the
// safe-area fitting of its screens.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Session.h"
#include "app/automation/ScriptRunner.h"
#include "app/content/GameContent.h"
#include "cameras/ShakeAnimation.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "services/Sharing.h"
#include "support/RunGame.h"
#include "support/ShippedSession.h"
#include "ui/SafeAreaAdjust.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace {

// Each test begins with the session already in the menu scene, then mixes script commands sent
// through Run with direct reads of the live scene objects and services, so a test can act like a
// player and still inspect state that the script doesn't print.
struct MenuServices : apptest::ShippedSession {
  void SetUp() override {
    ShippedSession::SetUp();
    // A fatal failure in SetUp keeps gtest from running the test body, so the bodies can rely on
    // the menu being loaded.
    ASSERT_EQ(Run("until scene == Menu 10\nframes 2\n"), 0) << err.str();
  }
};

TEST_F(MenuServices, TheShareButtonOnTheMainPageSharesOnce) {
  platform::SceneObject* node = rt().FindObject("Share Btn");
  ASSERT_NE(node, nullptr);
  auto* button = node->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  auto* sharing = rt().FindComponent<game::Sharing>();
  ASSERT_NE(sharing, nullptr);
  EXPECT_EQ(sharing->shareButton.Get(), button);
  // Both taps have to be accepted by the button, yet the count below stays at 1: the repeat is
  // swallowed after the tap, not by a disabled button.
  EXPECT_TRUE(session->ui().Tap(*button));
  EXPECT_TRUE(session->ui().Tap(*button));
  EXPECT_EQ(session->services().share().shareCount(), 1);
  EXPECT_EQ(session->services().share().lastSubject(), "Vellicor\n");
}

TEST_F(MenuServices, RateUsWithoutAnOpenerTellsThePlayerAndLogsWhy) {
  // A valid store address, but no program on the machine that opens it.
  platform::UrlOpener& urls = session->services().urls();
  urls.SetLauncher([](const std::string&, std::string& why) {
    why = "xdg-open could not be started (No such file or directory)";
    return false;
  });
  ASSERT_EQ(
      Run("click ui.menuUI.mainMenu.rateUsBtn\n"
          "expect ui.menuUI.mainMenu.storePageNotice.active == true\n"
          "expect ui.menuUI.mainMenu.storePageNotice == \"The store page could not be opened.\"\n"
          "expect log contains \"xdg-open could not be started (No such file or directory)\"\n"
          "wait 4.1\n"
          "expect ui.menuUI.mainMenu.storePageNotice.active == false\n"),
      0)
      << err.str();
  // Shows that the address passed its check and that the failure came from the launcher.
  EXPECT_FALSE(session->runtime().log().Contains("not a web address"));
}

TEST_F(MenuServices, LeavingTheMenuSchedulesTheReminderAndTheLanguageIsRestored) {
  ASSERT_EQ(Run("app-pause\n"), 0) << err.str();
  // Has to be read between pause and resume, because resuming empties the list again.
  EXPECT_EQ(session->services().notifications().pending().size(), 1u);
  ASSERT_EQ(Run("app-resume\n"), 0) << err.str();
  EXPECT_TRUE(session->services().notifications().pending().empty());
  EXPECT_EQ(session->services().localization().selectedLocaleIndex(), 0);
  EXPECT_TRUE(session->services().settings().HasKey("LocaleKey"));
}

TEST_F(MenuServices, TheScreensFollowTheSafeArea) {
  platform::Device& device = session->services().device();
  const float w = static_cast<float>(device.screenWidth());
  const float h = static_cast<float>(device.screenHeight());
  // The rectangle is x, y, width, height: 40 are cut from the left and from the right, 30 from the
  // far end of the height.
  device.SetSafeAreaOverride(platform::Rect{40, 0, w - 80, h - 30});
  ASSERT_EQ(Run("frames 1\n"), 0);
  std::vector<game::SafeAreaAdjust*> fits;
  rt().FindComponents(fits, true);
  // The exact count also keeps the loop below from passing with nothing to check.
  ASSERT_EQ(fits.size(), 2u);
  for (auto* fit : fits) {
    auto* rect = fit->object().GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, (platform::Vec2{40 / w, 0}));
    // The right edge is 40 + (w - 80) = w - 40; on a screen 1000 wide the anchors run from 0.04 to
    // 0.96.
    EXPECT_EQ(rect->anchorMax, (platform::Vec2{(w - 40) / w, (h - 30) / h}));
  }
}

// The words of the shop's tap hint sway inside its box while the hint shows, centred where the
// layout put them; the box itself stays put.
TEST_F(MenuServices, TheTapHintsWordsSwayInsideTheirBox) {
  auto* ui = rt().FindComponent<game::UIManager>(true);
  ASSERT_NE(ui, nullptr);
  platform::SceneObject* hint = ui->menuUI.upgradeMenu.tapImage.Get();
  ASSERT_NE(hint, nullptr);
  platform::SceneObject* words = hint->FindChild("Text");
  ASSERT_NE(words, nullptr);
  ASSERT_NE(words->GetComponent<game::ShakeAnimation>(), nullptr);
  const platform::Vec2 box = hint->GetComponent<platform::RectTransform>()->anchoredPosition;
  auto& wordsRect = *words->GetComponent<platform::RectTransform>();
  game::UIHelp::EnableAllParents(hint);  // as the shop shows it
  // Both start at the centre, 0, so a sway to one side only leaves the other bound at 0 and fails
  // the checks below.
  float lo = 0, hi = 0;
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(Run("frames 1\n"), 0);
    lo = std::min(lo, wordsRect.anchoredPosition.x);
    hi = std::max(hi, wordsRect.anchoredPosition.x);
    // The offset is the same on both axes, so following x alone is enough to measure the sway.
    EXPECT_EQ(wordsRect.anchoredPosition.x, wordsRect.anchoredPosition.y);
  }
  EXPECT_LT(lo, -1.0f);
  EXPECT_GT(hi, 1.0f);
  // Limits the full swing: -2.5 to 2.5 spans 5 and passes, -4 to 4 spans 8 and fails.
  EXPECT_LE(hi - lo, 6.0f);
  EXPECT_EQ(hint->GetComponent<platform::RectTransform>()->anchoredPosition, box);
}

}  // namespace
