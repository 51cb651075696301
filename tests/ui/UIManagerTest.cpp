// The holder of the screen elements: show and hide rules, activation with ancestors,
// start-up of the holder.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

using namespace game;
using platform::SceneObject;

namespace {

// Each test gets its own runtime. SetUp loads an empty scene first because Node creates its
// objects in the active one.
struct UiFixture : ::testing::Test {
  platform::Runtime rt;
  void SetUp() override {
    rt.AddScene("race", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
  SceneObject& Node(const char* name, SceneObject* parent = nullptr) {
    return rt.activeScene().CreateObject(name, parent);
  }
};

// Every node is switched off separately, so the leaf becomes visible only if its own flag and
// those of both ancestors are set. The sibling stays off because the walk goes upwards and doesn't
// spread to other children.
TEST_F(UiFixture, EnableAllParentsActivatesTheNodeAndEveryAncestor) {
  auto& root = Node("root");
  auto& mid = Node("mid", &root);
  auto& leaf = Node("leaf", &mid);
  auto& sibling = Node("sibling", &mid);
  root.SetActive(false);
  mid.SetActive(false);
  leaf.SetActive(false);
  sibling.SetActive(false);
  UIHelp::EnableAllParents(&leaf);
  EXPECT_TRUE(leaf.activeInHierarchy());
  EXPECT_TRUE(mid.activeSelf());
  EXPECT_TRUE(root.activeSelf());
  EXPECT_FALSE(sibling.activeSelf());

  auto& lone = Node("lone");
  lone.SetActive(false);
  UIHelp::EnableAllParents(&lone);
  EXPECT_TRUE(lone.activeSelf());
  UIHelp::EnableAllParents(nullptr);  // nothing to do
}

TEST_F(UiFixture, GameUiShowsOnlyTheSelectedDashboard) {
  auto& screen = Node("screen");
  auto& d0 = Node("d0", &screen);
  auto& d1 = Node("d1", &screen);
  UIHelp::GameUI gameUI;
  gameUI.mainObject = &screen;
  gameUI.dashboards[0].mainObject = &d0;
  // A new GameUI already has one dashboard, so this one gets index 1.
  gameUI.dashboards.push_back(UIHelp::Dashboard{});
  gameUI.dashboards[1].mainObject = &d1;

  gameUI.DisableAll();
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_FALSE(d0.activeSelf());
  EXPECT_FALSE(d1.activeSelf());

  // The DisableAll before this call is what keeps d0 off. Activating a dashboard doesn't switch
  // the others off, so changing from one to another needs the hiding first.
  gameUI.ActivateAll(1);
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_TRUE(d1.activeInHierarchy());
  EXPECT_FALSE(d0.activeSelf());  // left as it was

  // An index beyond the list shows the screen without a dashboard.
  gameUI.DisableAll();
  // The list holds two dashboards, so 5 is out of range. The index is checked rather than used,
  // and neither dashboard comes on.
  gameUI.ActivateAll(5);
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_FALSE(d0.activeSelf());
  EXPECT_FALSE(d1.activeSelf());
}

TEST_F(UiFixture, DashboardActivatesItsRootWithAncestors) {
  auto& top = Node("top");
  auto& root = Node("dash", &top);
  UIHelp::Dashboard dashboard;
  dashboard.mainObject = &root;
  top.SetActive(false);
  // The root's own flag is still on here, but it is hidden by its parent, so showing the dashboard
  // has to switch on top as well.
  dashboard.ActivateAll();
  EXPECT_TRUE(root.activeInHierarchy());
  dashboard.DisableAll();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_TRUE(top.activeSelf());  // switching off touches the root alone

  // Unset references are skipped, so a record that is only partly filled in can be shown and
  // hidden.
  UIHelp::Dashboard empty;  // every reference unset
  empty.ActivateAll();
  empty.DisableAll();
}

// Fills in a whole screen and one dashboard to check which elements the two calls switch and which
// they leave alone. Pop-ups are hidden by DisableAll but not shown by ActivateAll; the nitro gauge
// is left as it is by both.
TEST_F(UiFixture, ShowAndHideTouchTheirElementsAndLeaveTheGaugesToTheirOwners) {
  auto& screenRoot = Node("screen");
  auto& dashRoot = Node("dash", &screenRoot);
  // Every element under a switched-off group node, so showing must activate ancestors.
  auto element = [&](const char* name, SceneObject& under) -> SceneObject& {
    // Each element gets a group of its own, so one element's ancestors can't be switched on by a
    // neighbour's activation.
    auto& group = Node("group", &under);
    auto& node = Node(name, &group);
    group.SetActive(false);
    node.SetActive(false);
    return node;
  };
  UIHelp::GameUI gameUI;
  UIHelp::Dashboard& d = gameUI.dashboards[0];
  gameUI.mainObject = &screenRoot;
  d.mainObject = &dashRoot;
  d.speedometerText = &element("speed", dashRoot).AddComponent<platform::Text>();
  d.tachometerArrow = &element("needle", dashRoot).AddComponent<platform::RawImage>();
  d.currentGearText = &element("gear", dashRoot).AddComponent<platform::Text>();
  d.nextGearButton = &element("next", dashRoot).AddComponent<platform::Button>();
  d.previousGearButton = &element("previous", dashRoot).AddComponent<platform::Button>();
  d.useNitroButton = &element("nitro", dashRoot).AddComponent<platform::Button>();
  d.gasButton = &element("gas", dashRoot).AddComponent<platform::Button>();
  d.nitrometerArrow = &element("nitro gauge", dashRoot).AddComponent<platform::Image>();
  d.blinkLightAnim = &element("light", dashRoot);
  gameUI.pauseButton = &element("pause", screenRoot).AddComponent<platform::Button>();
  gameUI.tachometerArrow2 = &element("needle 2", screenRoot).AddComponent<platform::RawImage>();
  gameUI.gasButton2 = &element("gas 2", screenRoot).AddComponent<platform::Button>();
  gameUI.countdownText = &element("countdown", screenRoot).AddComponent<platform::Text>();
  gameUI.gamePopUp = &element("pop-up", screenRoot).AddComponent<platform::Text>();
  gameUI.startGamePopUp = &element("start pop-up", screenRoot).AddComponent<platform::Text>();
  gameUI.blinkLightAnim2 = &element("light 2", screenRoot);

  // Shows the screen with dashboard 0, so the elements of both records have to become visible,
  // each with its own group.
  gameUI.ActivateAll(0);
  for (platform::Component* shown : std::initializer_list<platform::Component*>{
           d.speedometerText.Get(), d.tachometerArrow.Get(), d.currentGearText.Get(),
           d.nextGearButton.Get(), d.previousGearButton.Get(), d.useNitroButton.Get(),
           d.gasButton.Get(), gameUI.pauseButton.Get(), gameUI.tachometerArrow2.Get(),
           gameUI.gasButton2.Get(), gameUI.countdownText.Get()}) {
    EXPECT_TRUE(shown->object().activeInHierarchy()) << shown->object().name();
  }
  // These five were off before the call and stay off: the two pop-ups, the nitro gauge and the two
  // blinking lights wait for other code to switch them on.
  EXPECT_FALSE(gameUI.gamePopUp->object().activeSelf());
  EXPECT_FALSE(gameUI.startGamePopUp->object().activeSelf());
  EXPECT_FALSE(d.nitrometerArrow->object().activeSelf());
  EXPECT_FALSE(d.blinkLightAnim->activeSelf());
  EXPECT_FALSE(gameUI.blinkLightAnim2->activeSelf());

  // The pop-ups and the nitro gauge are switched on by hand so that the hiding has something to
  // act on. Without this the checks below would pass or fail on flags left over from the set-up.
  UIHelp::EnableAllParents(&gameUI.gamePopUp->object());
  UIHelp::EnableAllParents(&gameUI.startGamePopUp->object());
  d.nitrometerArrow->object().SetActive(true);
  gameUI.DisableAll();
  for (platform::Component* hidden : std::initializer_list<platform::Component*>{
           d.speedometerText.Get(), d.gasButton.Get(), gameUI.pauseButton.Get(),
           gameUI.countdownText.Get(), gameUI.gamePopUp.Get(), gameUI.startGamePopUp.Get()}) {
    EXPECT_FALSE(hidden->object().activeSelf()) << hidden->object().name();
    // The groups were switched on when their elements were shown and have to stay on, since hiding
    // doesn't climb to the parents.
    EXPECT_TRUE(hidden->object().parent()->activeSelf());  // only the element's own node
  }
  // Reads the gauge's own flag, because the gauge can't be seen while its dashboard is off.
  EXPECT_TRUE(d.nitrometerArrow->object().activeSelf());
}

// Pins the values a record has before a layout fills it in: one dashboard, needle limits of -100
// to 100 and shift and start ranges of -50 to 50 inside them.
TEST_F(UiFixture, DefaultRecordsCarryTheDefaultLayout) {
  UIHelp::GameUI gameUI;
  ASSERT_EQ(gameUI.dashboards.size(), 1u);
  const UIHelp::Dashboard& d = gameUI.dashboards[0];
  EXPECT_EQ(d.name, "Dashboard 1");
  EXPECT_EQ(d.perfectShiftRange, (platform::Vec2{-50, 50}));
  EXPECT_EQ(d.tachometerLimits, (platform::Vec2{-100, 100}));
  EXPECT_EQ(gameUI.perfectStartRange, (platform::Vec2{-50, 50}));
  EXPECT_EQ(gameUI.tachometerLimits, (platform::Vec2{-100, 100}));
}

TEST_F(UiFixture, HolderDropsTheCopySuffixAndEntersTheLobbyPage) {
  auto& templ = rt.templates().CreateObject("UI Manager");
  templ.AddComponent<UIManager>();
  // No frame is run after this, so the name and the page checked below must already be set when
  // Instantiate returns.
  auto& copy = rt.Instantiate(templ);
  auto* holder = copy.GetComponent<UIManager>();
  // An assertion rather than an expectation, because holder is dereferenced further down.
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(copy.name(), "UI Manager");
  EXPECT_EQ(holder->currentMenuPage, UIHelp::MenuPages::LobbyMainMenu);
}

}  // namespace
