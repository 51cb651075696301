// The pulse and sway effects.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_text/StoredSettings.h"
#include "cameras/Shake.h"
#include "cameras/ShakeAnimation.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "support/ServicesFixture.h"

namespace game {
namespace {

using platform::Vec3;

// The scene is loaded but no services module is added, so the effects here run without stored
// settings.
struct Decorations : ::testing::Test {
  platform::Runtime rt;
  Decorations() {
    rt.AddScene("s", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
};

TEST_F(Decorations, ShakePulsesBetweenNinetyAndAHundredPercentFlat) {
  auto& o = rt.activeScene().CreateObject("badge");
  auto& shake = o.AddComponent<Shake>();
  // Speed 0 holds the middle of the pulse.
  rt.RunFrame(0.1f);
  // At speed 0 the sine is sin(0) = 0, so t = (0 + 1) * 0.5 = 0.5 and the scale is 0.9 + 0.1 * 0.5
  // = 0.95.
  EXPECT_NEAR(o.transform().localScale().x, 0.95f, 1e-6f);
  EXPECT_EQ(o.transform().localScale().y, o.transform().localScale().x);
  EXPECT_EQ(o.transform().localScale().z, 0.0f);

  shake.speed = 3;
  float lo = 1, hi = 0;
  // 200 frames of 0.01 s at speed 3 cover 6 radians, nearly a full turn of 6.28. Starting near 0.3
  // they pass the crest at 1.57 and the trough at 4.71, which the limits checked after the loop
  // rely on.
  for (int i = 0; i < 200; ++i) {
    rt.RunFrame(0.01f);
    // The expected value comes from the runtime's clock, so the scale has to follow absolute time
    // and not a sum kept by the component.
    const float t = (std::sin(rt.time().time() * 3) + 1) * 0.5f;
    ASSERT_NEAR(o.transform().localScale().x, 0.9f + 0.1f * t, 1e-5f);
    lo = std::min(lo, o.transform().localScale().x);
    hi = std::max(hi, o.transform().localScale().x);
  }
  EXPECT_NEAR(lo, 0.9f, 1e-3f);
  EXPECT_NEAR(hi, 1.0f, 1e-3f);
}

// Switched off (the race does so at a level-up) or under reduced motion the element shows at
// its full size, never frozen part-way through a pulse.
using ShakeSettings = testing::ServicesFixture;

TEST_F(ShakeSettings, AStoppedOrStillShakeShowsTheElementAtFullSize) {
  Start();
  auto& o = Object("score");
  auto& shake = o.AddComponent<Shake>();
  shake.speed = 3;
  rt.RunFrame(0.3f);
  // Makes sure the element is part-way through a pulse, as otherwise the full-size check below
  // would hold with nothing reset.
  ASSERT_LT(o.transform().localScale().x, 0.999f);
  shake.SetEnabled(false);
  // No frame runs in between, so disabling restores the scale by itself, depth included. Under
  // reduced motion the component stays enabled and still writes its flat scale, hence the z of 0
  // further down.
  EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 1}));

  shake.SetEnabled(true);
  StoredSettings::Set(services->settings(), StoredSettings::kReducedMotion, 1);
  for (int i = 0; i < 5; ++i) {
    rt.RunFrame(0.1f);
    EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 0}));
  }
}

TEST_F(Decorations, ShakeAnimationSwaysTheWorldPositionOrTheAnchoredPosition) {
  auto& world = rt.activeScene().CreateObject("sign");
  world.transform().SetPosition({5, 5, 5});
  auto& sway = world.AddComponent<ShakeAnimation>();
  sway.amount = 2;
  sway.speed = 4;
  auto& element = rt.activeScene().CreateObject("label");
  auto& rect = element.AddComponent<platform::RectTransform>();
  element.AddComponent<ShakeAnimation>().isForUiElement = true;
  for (int i = 0; i < 10; ++i) rt.RunFrame(0.05f);
  const float T = rt.time().time();
  // After ten frames T is about 0.5, so a = 2 * sin(2), about 1.82. The sign started at (5, 5, 5),
  // which shows that the sway replaces the position and is not added to it.
  const float a = 2 * std::sin(T * 4);
  EXPECT_NEAR(Distance(world.transform().position(), {a, a, a}), 0.0f, 1e-5f);
  // The label keeps its default amount and speed, which act as 1 and 1.
  EXPECT_NEAR(rect.anchoredPosition.x, std::sin(T), 1e-5f);
  EXPECT_EQ(rect.anchoredPosition.x, rect.anchoredPosition.y);
  // An element's own pose is left alone.
  EXPECT_EQ(element.transform().position(), Vec3{});
}

}  // namespace
}  // namespace game
