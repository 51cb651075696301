// The colour-safe look: the marked bands of a dial are striped and the shapes shown while
// the setting is on, and both go back to the plain look when it is switched off.
#include "support/ServicesFixture.h"
#include "ui/ColourSafeGauges.h"

namespace game::testing {
namespace {

using ColourSafe = ServicesFixture;

TEST_F(ColourSafe, MarkedBandsAreStripedAndShapesShownWhileTheSettingIsOn) {
  Start();
  auto& dial = Object("dial").AddComponent<platform::GaugeDial>();
  dial.bands = {{-100, -80, platform::Color::Red(), 0.8f},
                {-50, 50, platform::Color::Green(), 0.8f}};
  platform::SceneObject& arrow = Object("arrow");
  auto& safe = Object("safe").AddComponent<ColourSafeGauges>();
  safe.Stripe(dial, 1);
  safe.ShowOnlyWhenSafe(arrow);
  rt.RunFrame(0.02f);
  EXPECT_FALSE(safe.patterned);
  EXPECT_EQ(dial.bands.size(), 2u);
  EXPECT_FALSE(arrow.activeSelf());

  services->settings().SetInt("colour_safe", 1);
  rt.RunFrame(0.02f);
  ASSERT_EQ(dial.bands.size(), 1u + ColourSafeGauges::kStripes);
  EXPECT_FLOAT_EQ(dial.bands[0].from, -100);  // the unmarked band stays whole
  EXPECT_FLOAT_EQ(dial.bands[1].from, -50);
  EXPECT_FLOAT_EQ(dial.bands.back().to, 50);
  for (size_t i = 2; i < dial.bands.size(); ++i) {
    EXPECT_GT(dial.bands[i].from, dial.bands[i - 1].to);  // a gap before every stripe
    EXPECT_EQ(dial.bands[i].color, platform::Color::Green());
  }
  EXPECT_TRUE(arrow.activeSelf());

  services->settings().SetInt("colour_safe", 0);
  rt.RunFrame(0.02f);
  EXPECT_EQ(dial.bands.size(), 2u);
  EXPECT_FALSE(arrow.activeSelf());
}

}  // namespace
}  // namespace game::testing
