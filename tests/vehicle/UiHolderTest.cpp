// The holder of the screen elements: show and hide rules, activation with ancestors,
// start-up of the holder.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

using namespace game;
using platform::SceneObject;

namespace {

// The scene's loader builds nothing, so each test sets up its own hierarchy through Node. A node
// without a parent is a root.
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

TEST_F(UiFixture, EnableAllParentsActivatesTheNodeAndEveryAncestor) {
  auto& root = Node("root");
  auto& mid = Node("mid", &root);
  auto& leaf = Node("leaf", &mid);
  auto& sibling = Node("sibling", &mid);
  // Every node is switched off by itself. Otherwise a walk that skipped one level could still
  // pass, and the sibling could not show that the walk goes only upwards.
  root.SetActive(false);
  mid.SetActive(false);
  leaf.SetActive(false);
  sibling.SetActive(false);
  UIHelp::EnableAllParents(&leaf);
  // This holds only if the leaf and all its ancestors are active, so it covers the whole chain at
  // once.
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
  // A new GameUI already has one dashboard, so index 0 can be filled without a push.
  gameUI.dashboards[0].mainObject = &d0;
  gameUI.dashboards.push_back(UIHelp::Dashboard{});
  gameUI.dashboards[1].mainObject = &d1;

  gameUI.DisableAll();
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_FALSE(d0.activeSelf());
  EXPECT_FALSE(d1.activeSelf());

  // ActivateAll switches on the screen and the chosen dashboard but turns no other one off.
  // Showing exactly one therefore depends on calling DisableAll first.
  gameUI.ActivateAll(1);
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_TRUE(d1.activeInHierarchy());
  EXPECT_FALSE(d0.activeSelf());  // left as it was

  // An index beyond the list shows the screen without a dashboard.
  gameUI.DisableAll();
  // The list has two entries, so 5 must be caught before it is used as an index.
  gameUI.ActivateAll(5);
  EXPECT_TRUE(screen.activeSelf());
  EXPECT_FALSE(d0.activeSelf());
  EXPECT_FALSE(d1.activeSelf());
}

// Activation climbs to the ancestors while deactivation does not, so the two are not mirror
// images: after the pair of calls the parent, which began switched off, stays on.
TEST_F(UiFixture, DashboardActivatesItsRootWithAncestors) {
  auto& top = Node("top");
  auto& root = Node("dash", &top);
  UIHelp::Dashboard dashboard;
  dashboard.mainObject = &root;
  top.SetActive(false);
  dashboard.ActivateAll();
  EXPECT_TRUE(root.activeInHierarchy());
  dashboard.DisableAll();
  EXPECT_FALSE(root.activeSelf());
  EXPECT_TRUE(top.activeSelf());  // switching off touches the root alone

  UIHelp::Dashboard empty;  // every reference unset
  // Both calls must skip unset references, since a default dashboard has no objects attached.
  empty.ActivateAll();
  empty.DisableAll();
}

TEST_F(UiFixture, DefaultRecordsCarryTheDefaultLayout) {
  UIHelp::GameUI gameUI;
  // An assertion rather than an expectation, because the next line indexes the first entry and
  // must not run on an empty list.
  ASSERT_EQ(gameUI.dashboards.size(), 1u);
  const UIHelp::Dashboard& d = gameUI.dashboards[0];
  EXPECT_EQ(d.name, "Dashboard 1");
  EXPECT_EQ(d.perfectShiftRange, (platform::Vec2{-50, 50}));
  EXPECT_EQ(d.tachometerLimits, (platform::Vec2{-100, 100}));
  EXPECT_EQ(gameUI.perfectStartRange, (platform::Vec2{-50, 50}));
  EXPECT_EQ(gameUI.tachometerLimits, (platform::Vec2{-100, 100}));
}

// No frame runs between Instantiate and the checks, so the holder's start-up has to finish within
// that call, with the name and the page already set when it returns.
TEST_F(UiFixture, HolderDropsTheCopySuffixAndEntersTheLobbyPage) {
  auto& templ = rt.templates().CreateObject("UI Manager");
  templ.AddComponent<UIManager>();
  auto& copy = rt.Instantiate(templ);
  // The component is fetched from the copy, since the template's own holder would say nothing
  // about the copy's start-up.
  auto* holder = copy.GetComponent<UIManager>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(copy.name(), "UI Manager");
  EXPECT_EQ(holder->currentMenuPage, UIHelp::MenuPages::LobbyMainMenu);
}

}  // namespace
