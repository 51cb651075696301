// Every page fits every window at every interface size: a player visits the menu pages and a
// race with its pause menu, results and time slip, at the smallest and the largest interface
// size, in a wide, a narrow, a phone-shaped and a small window. On each page every element
// that is drawn keeps clear of the screen's edges (page backgrounds that cover the screen
// aside), no two buttons lie over one another and no words run under a button.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/automation/Script.h"
#include "app/automation/ScriptRunner.h"
#include "app/content/GameContent.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/RunGame.h"

namespace {

using Content = std::shared_ptr<const app::GameContent>;

struct Window {
  int width, height, percent;
};

void PrintTo(const Window& w, std::ostream* out) {
  *out << w.width << "x" << w.height << " at " << w.percent << " %";
}

// Pixels an element keeps from the screen's edges.
constexpr float kMargin = 4;

std::string Describe(const platform::SceneObject& o) {
  std::string path = o.name();
  for (const platform::SceneObject* p = o.parent(); p != nullptr; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

bool Drawn(const platform::Graphic& g) {
  if (g.displayedColor().a <= 0.001f) return false;
  const auto* text = dynamic_cast<const platform::Text*>(&g);
  return text == nullptr || !text->text.empty();
}

class LayoutFit : public ::testing::TestWithParam<Window> {
 protected:
  apptest::TempDir data;
  Content content =
      std::make_shared<const app::GameContent>(app::LoadGameContent(DRAGRACE_SOURCE_ASSETS));
  std::unique_ptr<app::Session> session;

  void SetUp() override {
    // Past the first run (which starts the settings afresh), the player picks the size.
    Start();
    Play("until scene == Menu 10\nframes 2\n");
    session->services().settings().SetInt("ui_scale", GetParam().percent);
    Start();
  }

  void Start() {
    session.reset();
    platform::BackendSettings screen;
    screen.width = GetParam().width;
    screen.height = GetParam().height;
    session = std::make_unique<app::Session>(app::SessionSettings{data.path(), 1}, content,
                                             std::make_unique<platform::HeadlessBackend>(screen));
  }

  void Play(const std::string& script) {
    std::ostringstream out, err;
    app::ScriptRunner runner(*session, out, err);
    ASSERT_EQ(runner.Run(app::ParseScript(script)), 0) << err.str();
  }

  // A button on the page on top, not under a page drawn over it: its middle meets a button.
  bool Reachable(const platform::Rect& r) const {
    const platform::Graphic* hit =
        session->ui().Raycast({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    for (const platform::SceneObject* o = hit != nullptr ? &hit->object() : nullptr; o != nullptr;
         o = o->parent())
      if (o->GetComponent<platform::Button>() != nullptr) return true;
    return false;
  }

  // The page on screen now: every drawn element inside the screen, no button over another.
  void ExpectFits(const std::string& page) {
    const Window w = GetParam();
    const auto width = static_cast<float>(w.width), height = static_cast<float>(w.height);
    std::vector<platform::Graphic*> drawn;
    session->ui().CollectGraphics(drawn);
    // What a page drawn over the whole screen hides does not count.
    for (size_t i = drawn.size(); i-- > 0;) {
      const platform::Rect r = platform::ScreenRectOf(drawn[i]->object());
      if (Drawn(*drawn[i]) && drawn[i]->displayedColor().a >= 0.9f && r.width >= width - 1 &&
          r.height >= height - 1) {
        drawn.erase(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    std::vector<std::pair<platform::Rect, const platform::SceneObject*>> buttons, others;
    size_t checked = 0;
    for (platform::Graphic* g : drawn) {
      if (!Drawn(*g)) continue;
      const platform::SceneObject& o = g->object();
      const platform::Rect r = platform::ScreenRectOf(o);
      // Backgrounds and backdrops that cover the screen one way or the other.
      if (r.width >= width - 1 || r.height >= height - 1) continue;
      ++checked;
      EXPECT_TRUE(r.x >= kMargin && r.y >= kMargin && r.x + r.width <= width - kMargin &&
                  r.y + r.height <= height - kMargin)
          << page << ": " << Describe(o) << " at " << r.x << "," << r.y << " " << r.width << "x"
          << r.height;
      const auto* button = o.GetComponent<platform::Button>();
      if (button != nullptr && button->image() == g && Reachable(r))
        buttons.emplace_back(r, &o);
      else
        others.emplace_back(r, &o);
    }
    EXPECT_GT(checked, 3u) << page;
    // No words run under a button (symbols on a tile, a padlock or a frame, may).
    for (const auto& [b, bo] : buttons)
      for (const auto& [t, to] : others) {
        if (to->GetComponent<platform::Text>() == nullptr || to->IsDescendantOf(*bo)) continue;
        const float across = std::min(b.x + b.width, t.x + t.width) - std::max(b.x, t.x);
        const float up = std::min(b.y + b.height, t.y + t.height) - std::max(b.y, t.y);
        EXPECT_FALSE(across > 1 && up > 1)
            << page << ": " << Describe(*to) << " on " << Describe(*bo);
      }
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const platform::Rect& a = buttons[i].first;
        const platform::Rect& b = buttons[j].first;
        const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float up = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        EXPECT_FALSE(across > 1 && up > 1) << page << ": " << Describe(*buttons[i].second)
                                           << " over " << Describe(*buttons[j].second);
      }
  }
};

TEST_P(LayoutFit, EveryPageKeepsInsideTheWindow) {
  Play("until scene == Menu 10\nframes 3\n");
  ExpectFits("garage, first run");
  Play("click ui.menuUI.mainMenu.selectCarButton\nframes 3\n");
  ExpectFits("garage, car owned");
  Play("key Right down\nkey Right up\nframes 3\n");
  ExpectFits("garage, locked car");
  Play("key Left down\nkey Left up\nframes 3\nclick ui.menuUI.mainMenu.upgradeButton\nframes 2\n");
  ExpectFits("upgrade shop");
  Play(
      "key Escape down\nkey Escape up\nframes 30\nclick ui.menuUI.mainMenu.raceButton\nframes 2\n");
  ExpectFits("modes");
  Play(
      "key Escape down\nkey Escape up\nframes 30\nclick ui.menuUI.mainMenu.miniMapButton\n"
      "frames 2\n");
  ExpectFits("map");
  Play(
      "key Escape down\nkey Escape up\nframes 30\nclick ui.menuUI.mainMenu.showDemoButton\n"
      "click ui.menuUI.showDemo.manualModeDemo\nwait 1\n");
  ExpectFits("how to play");
  Play(
      "key Escape down\nkey Escape up\nframes 30\nclick ui.menuUI.mainMenu.settingsButton\n"
      "frames 2\n");
  ExpectFits("settings");
  Play("click ui.menuUI.settingsMenu.controls.openButton\nframes 2\n");
  ExpectFits("controls");
  Play(
      "key Escape down\nkey Escape up\nframes 2\nkey Escape down\nkey Escape up\nframes 30\n"
      "click ui.menuUI.mainMenu.raceButton\nframes 2\nclick ui.menuUI.selectModes.onNextButton\n"
      "until scene == \"Level 1\" 30\nuntil race.currentTimerValue > 1 30\n");
  ExpectFits("countdown");
  Play("until race.gameStarted == true 30\nwait 0.5\n");
  ExpectFits("race");
  Play("key Escape down\nkey Escape up\nframes 2\n");
  ExpectFits("pause");
  Play("click ui.inGameUI.pauseMenu.optionsButton\nframes 2\n");
  ExpectFits("settings in the race");
  Play(
      "key Escape down\nkey Escape up\nframes 2\nkey Escape down\nkey Escape up\n"
      "until race.hasPlayerFinished == true 120\nwait 6\n"
      "expect ui.inGameUI.gameOver.mainObject == true\n");
  ExpectFits("results");
  Play("click slip.openButton\nframes 2\n");
  ExpectFits("time slip");
}

INSTANTIATE_TEST_SUITE_P(WindowsAndSizes, LayoutFit,
                         ::testing::Values(Window{1280, 720, 150}, Window{1280, 720, 90},
                                           Window{720, 1280, 150}, Window{1920, 800, 150},
                                           Window{800, 600, 150}, Window{1024, 768, 90}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height) + "at" +
                                  std::to_string(info.param.percent);
                         });

}  // namespace
