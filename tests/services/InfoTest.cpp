// The menu's first-run hint overlay.
#include <gtest/gtest.h>

#include <memory>

#include "menu/MainMenuManager.h"
#include "platform/core/Runtime.h"
#include "progress/GameAssets.h"
#include "services/Info.h"

namespace game {
namespace {

struct Hint : ::testing::Test {
  platform::Runtime rt;
  MainMenuManager* menu = nullptr;
  GameAssets* assets = nullptr;
  platform::SceneObject* canvas = nullptr;
  platform::SceneObject* board = nullptr;
  Info* info = nullptr;

  Hint() {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("menu", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    auto owned = std::make_unique<GameAssets>();
    // The plain pointer is taken before ownership moves to the runtime, which keeps the assets
    // across the scene reload in the last test.
    assets = owned.get();
    rt.AddResource("menu test assets", std::move(owned));
  }
  // The menu scene: its controller (only its fields are used), the overlay and the hint.
  void Menu(int32_t selectedCar, bool withController = true) {
    platform::Scene& s = rt.activeScene();
    if (withController) {
      menu = &s.CreateObject("Main Menu Manager").AddComponent<MainMenuManager>();
      menu->SetEnabled(false);
      menu->gameAssets = assets;
    }
    assets->valuesToSave.selectedCar = selectedCar;
    canvas = &s.CreateObject("Info Canvas");
    // Overlay and board start switched off, so finding them on later means that the hint turned
    // them on.
    canvas->SetActive(false);
    board = &s.CreateObject("Second Board");
    board->SetActive(false);
    auto& node = s.CreateObject("Info");
    // The node stays inactive while its component is added and wired. Switching it on at the end
    // lets the start-up code see the canvas, the board and the menu's link.
    node.SetActive(false);
    info = &node.AddComponent<Info>();
    info->mainCanvas = canvas;
    info->secondBoard = board;
    if (menu != nullptr) menu->info = info;
    node.SetActive(true);
    rt.RunFrame(0.1f);
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame count, so 6.5 s gives 65 frames even if the product
    // falls slightly short.
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) rt.RunFrame(0.1f);
  }
};

TEST_F(Hint, FirstRunShowsTheOverlayForSevenSeconds) {
  Menu(-1);
  EXPECT_TRUE(info->canShowMenu);
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_TRUE(board->activeSelf());
  // Menu has already run one frame of 0.1 s, so this ends near 6.6 s, before the limit of seven,
  // and the next second ends near 7.6 s, after it.
  Seconds(6.5f);
  EXPECT_TRUE(canvas->activeSelf());
  Seconds(1);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_TRUE(board->activeSelf());  // the board is left on
}

TEST_F(Hint, OpeningAPageClosesItAtOnceAndStopsTheTimer) {
  Menu(-1);
  Seconds(2);
  menu->openAnyMenu = true;
  rt.RunFrame(0.1f);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(info->RunningRoutineCount(), 0u);

  // Closed from the menu (an owned car on display): the timer stops there too.
  canvas->SetActive(true);
  menu->openAnyMenu = false;
  // The first timer was stopped above, so a new one is started by hand to give CloseInfoCanvas
  // something to stop.
  info->StartRoutine(info->ShowInfoTimer());
  menu->CloseInfoCanvas();
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(info->RunningRoutineCount(), 0u);
}

TEST_F(Hint, NoOverlayWithASelectedCarOrWithoutAMenu) {
  canvas = nullptr;
  Menu(3);
  EXPECT_FALSE(info->canShowMenu);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(board->activeSelf());
  EXPECT_EQ(info->RunningRoutineCount(), 0u);

  rt.LoadSceneNow(0);
  // Reloading the scene ends the old menu object. Without this reset, Menu would write the new
  // hint through the stale pointer, as it makes no controller this time.
  menu = nullptr;
  Menu(-1, false);
  EXPECT_FALSE(info->menuManager);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(info->RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace game
