// The graphics-quality row of the settings screen: the first choice per platform, the stored
// choice (clamped to the row), the looks of the selected and the other buttons, the quality.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/PhoneBackend.h"
#include "support/RunGame.h"
#include "ui/UIHelpSettings.h"
#include "ui/UIManager.h"

using namespace game;
using platform::Color;

namespace {

// Holds the index of the chosen button in the row, not its quality level. The two can differ:
// index 2 may carry level 1.
constexpr std::string_view kKey = "CurrentQualityButton";
// The laid-out and selected colours differ, so reading a button's normalColor tells which look it
// has.
const Color kLaidOut = Color::Bytes(10, 20, 30);
const Color kSelected = Color::Bytes(200, 100, 0);

using testsupport::PhoneBackend;

// Members are destroyed in reverse order, so the runtime and its modules are gone before the
// temporary directory they were given.
struct QualityRowFixture : ::testing::Test {
  apptest::TempDir data;
  platform::Runtime rt;
  platform::Services* services = nullptr;
  UIManager* ui = nullptr;

  // Takes the backend as an argument so that a test can choose between desktop and phone. The
  // scene has to be loaded before the UIManager can be created in it, and buttons are added only
  // after this has run.
  void Start(std::unique_ptr<platform::Backend> backend) {
    rt.log().SetEchoToStderr(false);
    platform::JsonError fault;
    services = &rt.AddModule(platform::Services::Create(rt, {data.path(), data.path()}, fault));
    rt.AddModule(std::move(backend));
    rt.AddScene("menu", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    ui = &rt.activeScene().CreateObject("UI Manager").AddComponent<UIManager>();
  }
  void StartOnDesktop() {
    Start(std::make_unique<platform::HeadlessBackend>(platform::BackendSettings{}));
  }

  // A colour-tint button selecting quality level `quality`.
  platform::Button& AddButton(int32_t quality) {
    platform::SceneObject& node = rt.activeScene().CreateObject("quality");
    auto& image = node.AddComponent<platform::Image>();
    auto& button = node.AddComponent<platform::Button>();
    // The button's own image is its target graphic, which the sprite-swap test later reaches
    // through image().
    button.targetGraphic = &image;
    platform::ColorBlock block = button.colors();
    block.normalColor = kLaidOut;
    block.selectedColor = kSelected;
    button.SetColors(block);
    UIHelp::SettingsMenu::SettingsButton entry;
    entry.button = &button;
    entry.qualitySettings = quality;
    // The place in this list is the button's index, so the order of the AddButton calls decides
    // what a stored number means.
    ui->menuUI.settingsMenu.graphicsButtons.push_back(entry);
    return button;
  }
  std::vector<UIHelp::SettingsMenu::SettingsButton>& Row() {
    return ui->menuUI.settingsMenu.graphicsButtons;
  }
  // Prepares the row, then passes -1 instead of an index, which selects the stored choice or,
  // without one, the first choice for the platform. The buttons must already be in the row.
  void ApplyStored() {
    UIHelp::ManageSettingsButtons(*ui);
    UIHelp::SetSettingsParameter(*ui, Row(), -1, kKey, UIHelp::kQualityParameter);
  }
  // The fallback -99 can't be a button index, so a missing entry is never mistaken for a stored 0.
  int32_t Stored() const { return services->settings().GetInt(kKey, -99); }
  platform::Backend& Device() { return *rt.module<platform::Backend>(); }
};

TEST_F(QualityRowFixture, FirstStartOffAPhoneSelectsTheLastButtonAndAppliesItsLevel) {
  StartOnDesktop();
  platform::Button& low = AddButton(0);
  AddButton(1);
  platform::Button& high = AddButton(2);
  // Starting from level 0 makes the later 2 proof that the selection set it. With three buttons
  // the last index is 2, and its level happens to be 2 as well.
  Device().SetQualityLevel(0);
  ApplyStored();
  EXPECT_EQ(Stored(), 2);
  EXPECT_EQ(Device().qualityLevel(), 2);
  EXPECT_FALSE(Device().verticalSync());
  EXPECT_EQ(high.colors().normalColor, kSelected);
  EXPECT_EQ(low.colors().normalColor, kLaidOut);
}

TEST_F(QualityRowFixture, FirstStartOnAPhoneSelectsTheFirstButton) {
  auto phone = std::make_unique<PhoneBackend>();
  // The reference is taken before the move, since the unique_ptr is null afterwards. The runtime
  // then owns the backend and keeps the object alive.
  PhoneBackend& device = *phone;
  Start(std::move(phone));
  platform::Button& low = AddButton(0);
  AddButton(2);
  ApplyStored();
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(device.quality, 0);
  EXPECT_TRUE(device.vsync);  // a phone keeps its vertical sync
  EXPECT_EQ(low.colors().normalColor, kSelected);
}

TEST_F(QualityRowFixture, AStoredIndexPastTheRowIsTheLastButtonAndIsStoredBack) {
  StartOnDesktop();
  // Stored before the row is applied: index 4 in a row of three becomes 2, and that button carries
  // level 1, so the index and the level are checked apart.
  services->settings().SetInt(kKey, 4);
  AddButton(0);
  AddButton(1);
  platform::Button& third = AddButton(1);
  ApplyStored();
  EXPECT_EQ(Stored(), 2);
  EXPECT_EQ(third.colors().normalColor, kSelected);
  EXPECT_EQ(Device().qualityLevel(), 1);
}

TEST_F(QualityRowFixture, AClickSelectsItsButtonStoresItAndRestoresTheOthers) {
  StartOnDesktop();
  platform::Button& low = AddButton(0);
  platform::Button& mid = AddButton(1);
  platform::Button& high = AddButton(2);
  ApplyStored();
  // Applying the row has selected the last button, so this click has to move the selection from
  // high to mid and give high its laid-out colour again.
  mid.onClick.Invoke();
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(Device().qualityLevel(), 1);
  EXPECT_EQ(mid.colors().normalColor, kSelected);
  EXPECT_EQ(high.colors().normalColor, kLaidOut);
  EXPECT_EQ(low.colors().normalColor, kLaidOut);
  // The same button again applies its level again and changes no look.
  Device().SetQualityLevel(0);
  mid.onClick.Invoke();
  EXPECT_EQ(Device().qualityLevel(), 1);
  EXPECT_EQ(mid.colors().normalColor, kSelected);
  // AddButton leaves indexNumber alone, so the 1 seen here comes from the row's handling and
  // matches the button's place.
  EXPECT_EQ(Row()[1].indexNumber, 1);
}

TEST_F(QualityRowFixture, AClickWithoutAStoredChoiceStillSelectsTheButtonClicked) {
  // The erasing of all progress deletes the stored choice while the row stays on screen.
  StartOnDesktop();
  platform::Button& low = AddButton(0);
  AddButton(1);
  AddButton(2);
  ApplyStored();
  // Index 2 is selected and stored by now. Deleting it means the click on index 0 has no stored
  // value to compare with, and it must still store 0, apply level 0 and change the look.
  services->settings().DeleteAll();
  low.onClick.Invoke();
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Device().qualityLevel(), 0);
  EXPECT_EQ(low.colors().normalColor, kSelected);
}

// An empty row has no last button to fall back on, so no index is written, and the level 1 set
// beforehand shows that no quality was applied.
TEST_F(QualityRowFixture, AnEmptyRowStoresNothingAndKeepsTheQuality) {
  StartOnDesktop();
  Device().SetQualityLevel(1);
  ApplyStored();
  EXPECT_FALSE(services->settings().HasKey(kKey));
  EXPECT_EQ(Device().qualityLevel(), 1);
}

TEST_F(QualityRowFixture, SpriteSwapButtonsShowTheSelectedSpriteOnlyWhenThereIsOne) {
  StartOnDesktop();
  platform::Sprite normal("normal", {10, 10});
  platform::Sprite chosen("chosen", {10, 10});
  platform::Button& withSprite = AddButton(0);
  platform::Button& without = AddButton(1);
  // Both buttons start with the same sprite, and just the first is given a selected one, so the
  // two cases differ in that alone.
  for (platform::Button* b : {&withSprite, &without}) {
    b->transition = platform::Transition::SpriteSwap;
    b->image()->sprite = &normal;
  }
  withSprite.spriteState.selectedSprite = &chosen;

  UIHelp::ManageSettingsButtons(*ui);
  // An index of 0 or more selects that button directly, without a click.
  UIHelp::SetSettingsParameter(*ui, Row(), 0, kKey, UIHelp::kQualityParameter);
  EXPECT_EQ(withSprite.image()->sprite.Get(), &chosen);
  UIHelp::SetSettingsParameter(*ui, Row(), 1, kKey, UIHelp::kQualityParameter);
  EXPECT_EQ(withSprite.image()->sprite.Get(), &normal);  // back to its captured sprite
  EXPECT_EQ(without.image()->sprite.Get(), &normal);     // no selected sprite: unchanged
}

}  // namespace
