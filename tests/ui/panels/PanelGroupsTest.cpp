/*
 * Checks how the menu and race panels show and hide themselves on a small scene tree built by hand
 * under one canvas. Each test fills a panel record with references to nodes, calls DisableAll and
 * ActivateAll, and then reads the flags. A node's own flag (activeSelf) is kept apart from its
 * real visibility (activeInHierarchy), which also depends on every ancestor. The panels differ in
 * what they switch: some hide just their root, others their buttons or texts too, and most showing
 * calls also switch on the ancestors. The last test runs the panels together through UIManager,
 * where one panel's element may sit inside another panel's root.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/panels/MainMenu.h"
#include "ui/panels/Map.h"
#include "ui/panels/Pause.h"
#include "ui/panels/SelectModes.h"
#include "ui/panels/UpgradeMenu.h"

namespace game {
namespace {

using platform::SceneObject;

// Builds the runtime, an empty scene and the canvas in the constructor, so a test can start adding
// nodes at once. The canvas stands above every panel and can be switched off to hide them all.
struct Panels : ::testing::Test {
  platform::Runtime rt;
  SceneObject* canvas = nullptr;
  Panels() {
    rt.AddScene("menu", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    canvas = &scene().CreateObject("canvas");
  }
  platform::Scene& scene() { return rt.activeScene(); }
  SceneObject& Node(const std::string& name, SceneObject& parent) {
    return scene().CreateObject(name, &parent);
  }
  template <class T>
  T& Element(const std::string& name, SceneObject& parent) {
    return Node(name, parent).AddComponent<T>();
  }
};

// The bar group isn't part of the record, so the menu can reach it only as an ancestor of its
// buttons. Switching off bar and canvas by hand plays the part of another panel, and ActivateAll
// has to undo both.
TEST_F(Panels, MainMenuComesBackWholeAfterAnotherPanelHidItsParents) {
  UIHelp::MainMenu menu;
  SceneObject& root = Node("main", *canvas);
  SceneObject& bar = Node("bar", root);  // a group node no panel record names
  menu.mainObject = root;
  menu.raceButton = Element<platform::Button>("race", bar);
  menu.nextCar = Element<platform::Button>("next", root);
  menu.rateUsBtn = Element<platform::Button>("rate", bar);
  menu.currentLevelFill = Element<platform::Image>("fill", root);
  menu.currentMoney = Element<platform::Text>("money", bar);

  // Switches off the buttons' own flags but not the money text's, which is why the text is still
  // on by itself after bar and canvas go dark.
  menu.DisableAll();
  bar.SetActive(false);
  canvas->SetActive(false);
  EXPECT_FALSE(menu.raceButton->object().activeSelf());
  EXPECT_TRUE(menu.currentMoney->object().activeSelf());  // texts follow their parents

  menu.ActivateAll();
  for (auto* b : {menu.raceButton.Get(), menu.nextCar.Get(), menu.rateUsBtn.Get()})
    EXPECT_TRUE(b->object().activeInHierarchy()) << b->object().name();
  EXPECT_TRUE(menu.currentLevelFill->object().activeInHierarchy());
  EXPECT_TRUE(menu.currentMoney->object().activeInHierarchy());
}

// Hiding leaves the buttons' own flags as they were: back stays on and settings stays off. Showing
// then switches settings on too, so it acts on each button and not just on the root.
TEST_F(Panels, MapHidesOnlyItsRootAndButtonsReturnWithIt) {
  UIHelp::Map map;
  SceneObject& root = Node("map", *canvas);
  map.mainObject = root;
  map.backButton = Element<platform::Button>("back", root);
  map.settingsButton = Element<platform::Button>("settings", root);
  map.settingsButton->object().SetActive(false);

  map.DisableAll();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_TRUE(map.backButton->object().activeSelf());
  EXPECT_FALSE(map.settingsButton->object().activeSelf());

  map.ActivateAll();
  EXPECT_TRUE(map.backButton->object().activeInHierarchy());
  EXPECT_TRUE(map.settingsButton->object().activeInHierarchy());
}

TEST_F(Panels, SelectModesLocksTheEarnedModesEachTimeItOpens) {
  UIHelp::SelectModes modes;
  SceneObject& root = Node("modes", *canvas);
  modes.mainObject = root;
  modes.manualstartGameButton = Element<platform::Button>("manual", root);
  modes.roboticstartGameButton = Element<platform::Button>("robotic", root);
  modes.automaticstartGameButton = Element<platform::Button>("automatic", root);
  modes.DisableAll();
  EXPECT_FALSE(root.activeSelf());

  // With the canvas off, activeSelf and activeInHierarchy give different answers for the root,
  // which shows that this panel doesn't climb to its ancestors as the main menu does.
  canvas->SetActive(false);
  modes.ActivateAll();
  EXPECT_TRUE(root.activeSelf());
  EXPECT_FALSE(root.activeInHierarchy());  // switched on alone, not with its ancestors
  // Nothing in this test marks a mode as earned, so opening the panel leaves manual usable and
  // locks the other two.
  EXPECT_TRUE(modes.manualstartGameButton->interactable());
  EXPECT_FALSE(modes.roboticstartGameButton->interactable());
  EXPECT_FALSE(modes.automaticstartGameButton->interactable());
}

// mainObject stays unset and the record doesn't name the group. The buttons must therefore be
// switched one by one, and the group can come back only as their ancestor.
TEST_F(Panels, UnsetRootStillSwitchesTheOtherElements) {
  UIHelp::Pause pause;
  SceneObject& group = Node("pause", *canvas);
  pause.exitButton = Element<platform::Button>("exit", group);
  pause.resumeButton = Element<platform::Button>("resume", group);
  pause.DisableAll();
  EXPECT_FALSE(pause.exitButton->object().activeSelf());
  EXPECT_FALSE(pause.resumeButton->object().activeSelf());
  group.SetActive(false);
  pause.ActivateAll();
  EXPECT_TRUE(pause.exitButton->object().activeInHierarchy());
  EXPECT_TRUE(pause.resumeButton->object().activeInHierarchy());
}

// Unlike the main menu, this panel switches the texts' own flags as well as the buttons'. The tap
// image keeps its flag and disappears only because its root is off.
TEST_F(Panels, UpgradeMenuSwitchesEveryButtonAndText) {
  UIHelp::UpgradeMenu shop;
  SceneObject& root = Node("shop", *canvas);
  shop.mainObject = root;
  shop.buyButton = Element<platform::Button>("buy", root);
  shop.massAdditionalText = Element<platform::Text>("massAdd", root);
  shop.currentMoney = Element<platform::Text>("money", root);
  shop.tapImage = Node("tap", root);
  shop.DisableAll();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(shop.buyButton->object().activeSelf());
  EXPECT_FALSE(shop.massAdditionalText->object().activeSelf());
  EXPECT_FALSE(shop.currentMoney->object().activeSelf());
  EXPECT_TRUE(shop.tapImage->activeSelf());  // scene objects belong to their owners
  shop.ActivateAll();
  EXPECT_TRUE(shop.buyButton->object().activeInHierarchy());
  EXPECT_TRUE(shop.massAdditionalText->object().activeInHierarchy());
  EXPECT_TRUE(shop.currentMoney->object().activeInHierarchy());
}

TEST_F(Panels, HidingAllScreensThenShowingOneBringsBackWhatItNeeds) {
  UIManager& holder = Node("UI Manager", *canvas).AddComponent<UIManager>();
  auto& menu = holder.menuUI;
  auto& race = holder.inGameUI;
  // The order matters to the loops below: 0 to 5 are the menu screens and 6 to 9 the race screens.
  SceneObject* roots[] = {&Node("main", *canvas),  &Node("settings", *canvas),
                          &Node("shop", *canvas),  &Node("modes", *canvas),
                          &Node("map", *canvas),   &Node("demo", *canvas),
                          &Node("race", *canvas),  &Node("timer", *canvas),
                          &Node("pause", *canvas), &Node("results", *canvas)};
  menu.mainMenu.mainObject = roots[0];
  menu.settingsMenu.mainObject = roots[1];
  menu.upgradeMenu.mainObject = roots[2];
  menu.selectModes.mainObject = roots[3];
  menu.openMap.mainObject = roots[4];
  menu.showDemo.mainObject = roots[5];
  race.gameUI.mainObject = roots[6];
  race.preGameTimer.mainObject = roots[7];
  race.pauseMenu.mainObject = roots[8];
  race.gameOver.mainObject = roots[9];
  UIHelp::SettingsMenu::SettingsButton quality;
  quality.button = Element<platform::Button>("quality", *roots[1]);
  // The list gets a copy of the entry, but both copies refer to the same button, so the local one
  // can be used for the checks.
  menu.settingsMenu.graphicsButtons.push_back(quality);
  // A main-menu button laid out inside the map screen.
  menu.mainMenu.rateUsBtn = Element<platform::Button>("rate", *roots[4]);

  // Hides the six menu roots and must leave the four race roots on, since the two halves of the
  // interface are switched separately.
  holder.HideAllMenuUI();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(roots[i]->activeSelf()) << roots[i]->name();
  for (int i = 6; i < 10; ++i) EXPECT_TRUE(roots[i]->activeSelf()) << roots[i]->name();
  EXPECT_FALSE(quality.button->object().activeSelf());
  EXPECT_FALSE(menu.mainMenu.rateUsBtn->object().activeSelf());

  // The rate button lies under the map's root, so making it visible also switches that root on
  // again, although the map panel itself wasn't asked to show.
  menu.mainMenu.ActivateAll();
  EXPECT_TRUE(roots[0]->activeInHierarchy());
  EXPECT_TRUE(menu.mainMenu.rateUsBtn->object().activeInHierarchy());

  // The quality button was switched off by itself along with its root, so the settings panel has
  // to go through its list of buttons to bring it back.
  menu.settingsMenu.ActivateAll();
  EXPECT_TRUE(quality.button->object().activeInHierarchy());

  // The race roots have been on until now, so finding them off is the work of this call.
  holder.HideAllInGameUI();
  for (int i = 6; i < 10; ++i) EXPECT_FALSE(roots[i]->activeSelf()) << roots[i]->name();
}

}  // namespace
}  // namespace game
