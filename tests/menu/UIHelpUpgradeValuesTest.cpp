// The shop's preview of what the next stage adds: amounts, signs and colours.
#include <gtest/gtest.h>

#include "menu/UIHelpUpgradeValues.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

using namespace game;
using game::GameHelp::UpgradesType;
using platform::Color;

namespace {

// The UIManager is created in the active scene, so SetUp has to load the empty scene first; until
// then ui is null.
struct PreviewFixture : ::testing::Test {
  platform::Runtime rt;
  UIManager* ui = nullptr;
  void SetUp() override {
    rt.AddScene("menu", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
    ui = &rt.activeScene().CreateObject("UI Manager").AddComponent<UIManager>();
  }
  platform::Text& NewText(const char* name) {
    return rt.activeScene().CreateObject(name).AddComponent<platform::Text>();
  }
};

// One text component serves all the cases, so each SetValue call must overwrite both the wording
// and the colour left by the case before.
TEST_F(PreviewFixture, SignsAndColoursFollowGainLossAndTheReversedMassRow) {
  struct Case {
    int32_t value;
    bool inverse;
    const char* text;
    Color color;
  };
  // The inverse flag swaps the colour and leaves the sign alone: 12 reads "+12" either way, in the
  // gain colour normally and in the loss colour when inverse. Zero takes a plus sign and the
  // neutral colour in both modes.
  const Case cases[] = {
      {12, false, "+12", UIHelp::kGainColor},  {12, true, "+12", UIHelp::kLossColor},
      {0, false, "+0", UIHelp::kNeutralColor}, {0, true, "+0", UIHelp::kNeutralColor},
      {-33, false, "-33", UIHelp::kLossColor}, {-33, true, "-33", UIHelp::kGainColor},
  };
  platform::Text& text = NewText("value");
  for (const Case& c : cases) {
    UIHelp::SetValue(&text, c.value, c.inverse);
    EXPECT_EQ(text.text, c.text) << c.value << " inverse " << c.inverse;
    EXPECT_EQ(text.color, c.color) << c.value << " inverse " << c.inverse;
  }
  // The loop compares colours only with the named constants, so this pins the actual bytes of one
  // of them.
  EXPECT_EQ(UIHelp::kGainColor, Color::Bytes(255, 235, 4));
}

TEST_F(PreviewFixture, PercentagesOfTheFigureTruncateTowardZero) {
  struct Case {
    int32_t amount;
    float figure;
    UpgradesType type;
    int32_t shown;
  };
  // AddPercent takes the amount as a percentage of the figure and drops the fraction: -3 percent
  // of 90 is -2.7 and shows as -2, where rounding down would give -3. AddValue returns the amount
  // whatever the figure is.
  const Case cases[] = {
      {5, 250, UpgradesType::AddPercent, 12},                                           // 12.5
      {-3, 1100, UpgradesType::AddPercent, -33}, {1, 90, UpgradesType::AddPercent, 0},  // 0.9
      {-3, 90, UpgradesType::AddPercent, -2},                                           // -2.7
      {5, 250, UpgradesType::AddValue, 5},       {-7, 3, UpgradesType::AddValue, -7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIHelp::UpgradeAmount(c.amount, c.figure, c.type), c.shown) << c.amount;
}

TEST_F(PreviewFixture, StageFillsAndShowsEverySetTextAndSkipsAnUnsetOne) {
  UIHelp::UpgradeMenu& page = ui->menuUI.upgradeMenu;
  platform::Text& speed = NewText("speed");
  platform::Text& power = NewText("power");
  platform::Text& nitro = NewText("nitro");
  platform::Text& mass = NewText("mass");
  page.maxSpeedAdditionalText = &speed;
  page.powerAdditionalText = &power;
  page.nitroTimeAdditionalText = &nitro;
  page.massAdditionalText = &mass;  // acceleration stays unset
  // Hidden beforehand, so that the activeSelf checks further down prove that SetUpgradeValues
  // switched the texts on.
  for (platform::Text* t : {&speed, &power, &nitro, &mass}) t->object().SetActive(false);

  GameHelp::UpgradeParameter stage;
  stage.addSpeedValue = 5;
  stage.addPowerValue = 0;
  stage.addNitroValue = 50;
  stage.addMassValue = -3;
  // The default car supplies the figures: 5 percent of a speed of 250 is 12.5, 50 percent of a
  // nitro time of 3 is 1.5, and -3 percent of a mass of 1100 is -33.
  CarHelp::CarInfo car;  // 250, 100, 100, 3, 1100
  UIHelp::SetUpgradeValues(*ui, stage, car, UpgradesType::AddPercent);

  EXPECT_EQ(speed.text, "+12");
  EXPECT_EQ(power.text, "+0");
  EXPECT_EQ(power.color, UIHelp::kNeutralColor);
  EXPECT_EQ(nitro.text, "+1");  // 1.5 of 3
  EXPECT_EQ(mass.text, "-33");
  EXPECT_EQ(mass.color, UIHelp::kGainColor);  // less mass is a gain
  for (platform::Text* t : {&speed, &power, &nitro, &mass}) EXPECT_TRUE(t->object().activeSelf());

  // The acceleration text is still unset here, so hiding has to pass over a null pointer just as
  // filling does.
  UIHelp::DisableAllAdditionalTexts(*ui);
  for (platform::Text* t : {&speed, &power, &nitro, &mass}) EXPECT_FALSE(t->object().activeSelf());
}

}  // namespace
