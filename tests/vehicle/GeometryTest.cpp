// The race controller's corrected car frame, pulling a car towards a position, and the car
// marker along the road progress bar.
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "support/CarFixture.h"

namespace game::testing {
namespace {

using Geometry = CarFixture;

TEST_F(Geometry, CorrectTransformTurnsTheCarFrameByItsModelOffset) {
  auto& temp = rt.activeScene().CreateObject("temp");
  gm->tempCarTransform = &temp.transform();
  car().rotationOffset = 90;
  car().transform().SetPosition({2, 0, 3});
  car().transform().SetRotation(platform::Quat::Euler(0, -90, 0));  // placed turned back
  platform::Transform* corrected = gm->GetCorrectTransform(car());
  ASSERT_EQ(corrected, &temp.transform());
  EXPECT_NEAR(corrected->position().x, 2, 1e-5);
  EXPECT_NEAR(corrected->forward().z, 1, 1e-5);  // the spawn point's forward again
  EXPECT_NEAR(CarHelp::Distance(*corrected, {2, 0, 13}), 10, 1e-4);

  gm->tempCarTransform = nullptr;
  EXPECT_EQ(gm->GetCorrectTransform(car()), nullptr);
}

TEST_F(Geometry, CorrectCarPositionPullsOnlyOnTheWrongSideOfTheTarget) {
  auto& temp = rt.activeScene().CreateObject("temp");
  gm->tempCarTransform = &temp.transform();
  Frame();  // a frame time of 0.02: at most 0.06 units per call
  const platform::Vec3 target{0, 0, 10};
  struct Case {
    float targetValue, distanceBetweenPlayers;
    bool pulls;
  };
  const Case cases[] = {
      {5, 3, true}, {5, 6, false}, {-5, -3, true}, {-5, -6, false}, {0, 3, false}};
  for (const Case& c : cases) {
    car().transform().SetPosition({0, 0, 0});
    bool send = true;
    CarHelp::CorrectCarPosition(car(), c.targetValue, target, c.distanceBetweenPlayers, send);
    EXPECT_NEAR(car().transform().position().z, c.pulls ? 0.06f : 0.0f, 1e-5) << c.targetValue;
    EXPECT_EQ(send, c.pulls) << c.targetValue;  // still far from the target when pulled
  }
  // Close to the target: never overshoots, and the intermediate time is no longer needed.
  car().transform().SetPosition({0, 0, 9.97f});
  bool send = true;
  CarHelp::CorrectCarPosition(car(), 5, target, 3, send);
  EXPECT_NEAR(car().transform().position().z, 10, 1e-5);
  EXPECT_FALSE(send);
}

TEST_F(Geometry, CarMarkerFollowsTheCoveredShareUpToTheBarsEnd) {
  platform::Scene& s = rt.activeScene();
  auto& canvas = s.CreateObject("bar canvas");
  auto& roadNode = s.CreateObject("road", &canvas);
  auto& road = roadNode.AddComponent<platform::RawImage>();
  auto& roadLayout = roadNode.AddComponent<platform::RectTransform>();
  roadLayout.sizeDelta = {400, 20};
  roadLayout.anchoredPosition = {10, 0};
  auto& carNode = s.CreateObject("marker", &canvas);
  auto& marker = carNode.AddComponent<platform::RawImage>();
  carNode.AddComponent<platform::RectTransform>().sizeDelta = {20, 20};
  // Road rectangle x = -200 (pivot in the middle), width 400; marker width 20.
  struct Case {
    float distance, expected;
  };
  const Case cases[] = {
      {1000, -200 + 10 + 0 + 10 + 5},   // at the start
      {500, -200 + 10 + 200 + 10 + 5},  // half way
      {0, 200 + 10 - 10},               // at the flag: held at the bar's end
      {-100, 200 + 10 - 10},            // past it
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CarHelp::CarUIPosition(road, marker, c.distance, 1000), c.expected, 1e-3)
        << c.distance;
  }
  // A race of no length puts the marker at the start instead of dividing by zero.
  const float none = CarHelp::CarUIPosition(road, marker, 0, 0);
  EXPECT_FALSE(std::isnan(none));
  EXPECT_NEAR(none, -200 + 10 + 10 + 5, 1e-3);
}

}  // namespace
}  // namespace game::testing
