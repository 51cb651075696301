// The menu buttons' click sound follows the sound switch on every wired button, and the
// upgrade-shop hand-off from a race is taken once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Session.h"
#include "app/content/GameContent.h"
#include "app/scenes/InterfaceBuilder.h"
#include "audio_text/SoundManager.h"
#include "menu/MainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "support/RunGame.h"
#include "ui/ButtonWiring.h"
#include "ui/UIManager.h"
#include "vehicle/GameModes.h"

using namespace game;

namespace {

const std::filesystem::path kGarage = std::filesystem::path(DRAGRACE_TEST_FIXTURES) / "menu-garage";

// Every button the menu wires, in the order it wires them.
std::vector<platform::Button*> WiredButtons(MenuUI& ui) {
  // The addresses of the handles are listed so that one loop can resolve them all. A failure
  // message's button number is the position in this list, counted from 0.
  std::vector<platform::Handle<platform::Button>*> handles{
      &ui.mainMenu.showDemoButton,
      &ui.showDemo.backButton,
      &ui.mainMenu.nextCar,
      &ui.mainMenu.previousCar,
      &ui.mainMenu.rewardVideoBtn,
      &ui.selectModes.backButton,
      &ui.selectModes.manualstartGameButton,
      &ui.selectModes.roboticstartGameButton,
      &ui.selectModes.automaticstartGameButton,
      &ui.selectModes.onNextButton,
      &ui.showDemo.manualModeDemo,
      &ui.showDemo.roboticModeDemo,
      &ui.showDemo.autoModeDemo,
      &ui.openMap.manualstartGameButton,
      &ui.openMap.roboticstartGameButton,
      &ui.openMap.automaticstartGameButton,
      &ui.openMap.upgradeButton,
      &ui.openMap.selectCarButton,
      &ui.openMap.settingsButton,
      &ui.openMap.backButton,
      &ui.openMap.rewardVideoBtn,
      &ui.mainMenu.raceButton,
      &ui.mainMenu.rateUsBtn,
      &ui.mainMenu.miniMapButton,
      &ui.mainMenu.exitButton,
      &ui.mainMenu.settingsButton,
      &ui.mainMenu.upgradeButton,
      &ui.upgradeMenu.rewardVideoBtn,
      &ui.upgradeMenu.backButton,
      &ui.upgradeMenu.engineButton,
      &ui.upgradeMenu.turboButton,
      &ui.upgradeMenu.transmissionButton,
      &ui.upgradeMenu.nitroButton,
      &ui.upgradeMenu.weightButton,
      &ui.upgradeMenu.buyButton,
      &ui.settingsMenu.backButton,
  };
  std::vector<platform::Button*> buttons;
  for (auto* h : handles) buttons.push_back(h->Get());
  return buttons;
}

// Builds just the interface, a click source and the menu controller, then presses each wired
// button once with sound on and once with it off.
TEST(MenuWiring, EveryMenuButtonClicksOnlyWhileSoundIsOn) {
  // Declared before the runtime, so it is destroyed after it and the folder outlasts the services
  // that use it.
  apptest::TempDir data;
  platform::Runtime rt;
  rt.log().SetEchoToStderr(false);
  platform::JsonError fault;
  rt.AddModule(platform::Services::Create(rt, {data.path(), data.path()}, fault));
  rt.AddScene("menu", [](platform::Scene&) {});
  rt.LoadSceneNow(0);
  platform::Scene& scene = rt.activeScene();

  platform::SceneObject& holder = scene.CreateObject("UI Manager");
  auto& ui = holder.AddComponent<UIManager>();
  app::InterfaceBuilder().Build(holder, ui);
  auto& click = scene.CreateObject("Click Sound").AddComponent<platform::AudioSource>();
  click.clip = &platform::LoadOrSynthesize(rt, platform::SynthesizedClip::ButtonClick);
  // Without the data asset the controller's creation stops early; its operations then do
  // nothing, which leaves the click alone to watch.
  auto& menu = scene.CreateObject("Main Menu Manager").AddComponent<MainMenuManager>();
  menu.clickSound = &click;
  UIHelp::AddListeners(ui, menu);

  const std::vector<platform::Button*> buttons = WiredButtons(ui.menuUI);
  for (size_t i = 0; i < buttons.size(); ++i) {
    ASSERT_NE(buttons[i], nullptr) << "button " << i;
    // Exactly one listener: a button that AddListeners wired twice in a single call would fail
    // here.
    EXPECT_EQ(buttons[i]->onClick.ListenerCount(), 1u) << "button " << i;
    SoundManager::SetSound(rt, true);
    // Stopping first means isPlaying() reports this press and not a clip still running from an
    // earlier one.
    click.Stop();
    buttons[i]->onClick.Invoke();
    EXPECT_TRUE(click.isPlaying()) << "button " << i;
    SoundManager::SetSound(rt, false);
    click.Stop();
    buttons[i]->onClick.Invoke();
    EXPECT_FALSE(click.isPlaying()) << "button " << i;
  }
  // A button the layout leaves out is simply not wired; the others still are.
  ui.menuUI.mainMenu.nextCar = nullptr;
  // A second call adds to the listeners already there instead of replacing them, so previousCar
  // goes from 1 to 2. That count also shows that wiring carried on past the empty nextCar handle.
  UIHelp::AddListeners(ui, menu);
  EXPECT_EQ(ui.menuUI.mainMenu.previousCar->onClick.ListenerCount(), 2u);
  // The mode is static and outlives this test, and the mode buttons were pressed above, so later
  // tests in the process get a known value.
  GameModes::selectedMode = GameModes::MANUAL;
}

// A headless run of the garage content, stepped until the menu has started.
struct MenuSession {
  // Must stay above session: members are destroyed in reverse order, so the session ends before
  // its data folder is removed.
  apptest::TempDir data;
  std::unique_ptr<app::Session> session;
  MenuSession() {
    auto content = std::make_shared<const app::GameContent>(app::LoadGameContent(kGarage));
    app::SessionSettings settings;
    settings.dataDir = data.path();
    session = std::make_unique<app::Session>(
        settings, content,
        std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
    session->runtime().log().SetEchoToStderr(false);
  }
  UIManager* RunUntilMenu() {
    // Waits for scene 1, the menu, but gives up after 20 frames so that a start that hangs fails
    // the test instead of blocking it. Callers check the returned pointer for null.
    for (int i = 0; i < 20 && session->runtime().activeScene().buildIndex() != 1; ++i)
      session->RunFrame();
    // Reaching the scene is not enough: these two frames let its components start before a test
    // looks at them.
    session->RunFrame();
    session->RunFrame();
    return session->runtime().FindComponent<UIManager>();
  }
};

TEST(MenuPages, EachPageNameShowsItsPageAndAnyOtherNameShowsNone) {
  MenuSession run;
  UIManager* ui = run.RunUntilMenu();
  ASSERT_NE(ui, nullptr);
  auto* menu = run.session->runtime().FindComponent<MainMenuManager>();
  ASSERT_NE(menu, nullptr);
  MenuUI& pages = ui->menuUI;
  const std::vector<platform::Handle<platform::SceneObject>*> roots{
      &pages.mainMenu.mainObject,    &pages.settingsMenu.mainObject, &pages.upgradeMenu.mainObject,
      &pages.selectModes.mainObject, &pages.openMap.mainObject,      &pages.showDemo.mainObject};
  struct Case {
    const char* name;
    int shown;  // index into roots, -1: none
  };
  // The cases share one menu, so each also checks that the page opened before it has closed.
  // "Menu" with a capital expects no page, as names are case-sensitive, and -1 matches no index in
  // roots.
  for (const Case c :
       {Case{"settings", 1}, Case{"upgrade", 2}, Case{"race modes", 3}, Case{"open map", 4},
        Case{"show demo", 5}, Case{"menu", 0}, Case{"Menu", -1}, Case{"cars", -1}}) {
    menu->OpenMenu(c.name);
    for (size_t i = 0; i < roots.size(); ++i)
      EXPECT_EQ((*roots[i])->activeInHierarchy(), static_cast<int>(i) == c.shown)
          << c.name << " page " << i;
  }
  EXPECT_TRUE(menu->openAnyMenu);
  // "cars" keeps the car on display; "menu" brings the selected one back.
  menu->ChangeCar("+");
  platform::SceneObject* shown = menu->currentCarInMenu.Get();
  menu->OpenMenu("cars");
  EXPECT_EQ(menu->currentCarInMenu.Get(), shown);
  EXPECT_EQ(menu->_currentCarInMenuIndex, 1);
  // Selected car 0 now differs from displayed car 1, so the index can return to 0 only if opening
  // "menu" restores the selection.
  menu->gameAssets->valuesToSave.selectedCar = 0;
  menu->OpenMenu("menu");
  EXPECT_EQ(menu->_currentCarInMenuIndex, 0);
}

TEST(MenuWiring, ARaceAskingForTheShopOpensItOnceWhenTheMenuStarts) {
  MenuSession run;
  // The flag is static, so it can be set before the menu scene exists. It has to be set before the
  // frames run, because the menu reads it as it starts.
  MainMenuManager::openUpgradeMenu = true;
  UIManager* ui = run.RunUntilMenu();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(MainMenuManager::openUpgradeMenu);
  EXPECT_TRUE(ui->menuUI.upgradeMenu.mainObject->activeInHierarchy());
  EXPECT_FALSE(ui->menuUI.mainMenu.mainObject->activeInHierarchy());

  // Loads the menu again with the flag already cleared, so the main page is expected this time.
  // The extra frame is needed because the active scene is already number 1 and the wait in
  // RunUntilMenu would end at once. The manager is then looked up again instead of reusing the
  // earlier pointer.
  run.session->runtime().LoadScene(1);
  run.session->RunFrame();
  ui = run.RunUntilMenu();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->menuUI.upgradeMenu.mainObject->activeInHierarchy());
  EXPECT_TRUE(ui->menuUI.mainMenu.mainObject->activeInHierarchy());
}

}  // namespace

namespace {

// Runs the controller with nothing but a camera, using a large 0.1 s frame so that the expected
// poses can be worked out by hand.
TEST(MenuCamera, EasesBackTowardsItsStartingPoseOrJumpsThere) {
  platform::Runtime rt;
  rt.log().SetEchoToStderr(false);
  MainMenuManager* menu = nullptr;
  platform::Transform* camera = nullptr;
  rt.AddScene("menu", [&](platform::Scene& scene) {
    camera = &scene.CreateObject("Main Camera").transform();
    // Placed before the first frame, since that frame records this pose as the one to return to.
    camera->SetPosition({0, 2, -6});
    menu = &scene.CreateObject("Main Menu Manager").AddComponent<MainMenuManager>();
    menu->defaultCamera = camera;
    menu->cameraTransitionSpeed = 5;
  });
  rt.LoadSceneNow(0);
  rt.RunFrame(0.1f);  // the starting pose is taken
  camera->SetPosition({10, 2, -6});
  camera->SetRotation(platform::Quat::Euler(0, 90, 0));
  rt.RunFrame(0.1f);  // t = 5 x 0.1: half way back
  // At t = 0.5, x goes from 10 to 10 + (0 - 10) * 0.5 = 5, and the 90 degree turn is down to 45.
  EXPECT_NEAR(camera->position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(platform::AngleBetween(camera->rotation(), platform::Quat::Identity()), 45.0f, 0.5f);
  // From the halfway pose a single frame must now cover the rest. Easing would leave x at 2.5, so
  // the exact comparison of positions tells a jump from another eased step.
  menu->switchCamerasImmediately = true;
  rt.RunFrame(0.1f);
  EXPECT_EQ(camera->position(), (platform::Vec3{0, 2, -6}));
  EXPECT_NEAR(platform::AngleBetween(camera->rotation(), platform::Quat::Identity()), 0.0f, 1e-3f);
}

}  // namespace
