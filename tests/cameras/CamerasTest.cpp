// The follow, multi-target and drag-to-turn cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/CameraMovement.h"
#include "cameras/CarCamera.h"
#include "cameras/MultipleTargetCamera.h"
#include "platform/core/Runtime.h"
#include "platform/view/Camera.h"
#include "support/UiFixture.h"

namespace game {
namespace {

using platform::Vec3;

struct Cameras : ::testing::Test {
  platform::Runtime rt;
  Cameras() {
    rt.log().SetEchoToStderr(false);
    rt.AddScene("race", [](platform::Scene&) {});
    rt.LoadSceneNow(0);
  }
  platform::SceneObject& At(const char* name, Vec3 p) {
    auto& o = rt.activeScene().CreateObject(name);
    o.transform().SetPosition(p);
    return o;
  }
};

TEST(SmoothDamp, ApproachesWithoutOvershootAndCarriesItsVelocity) {
  float x = 0, v = 0, last = 0;
  for (int i = 0; i < 200; ++i) {
    x = platform::mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    ASSERT_LE(x, 10.0f);
    ASSERT_GE(x, last);
    last = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // The same step from rest and from a moving start differ: the velocity is kept.
  float rest = 0, moving = 5;
  EXPECT_LT(platform::mathf::SmoothDamp(0, 10, rest, 0.3f, 0.1f),
            platform::mathf::SmoothDamp(0, 10, moving, 0.3f, 0.1f));
  // A step far longer than the smoothing time comes close to the goal but never past it.
  float w = 0;
  const float far = platform::mathf::SmoothDamp(0, 10, w, 0.1f, 5.0f);
  EXPECT_LE(far, 10.0f);
  EXPECT_GT(far, 9.99f);
  // Approaching from above works the same way.
  float down = 20, vd = 0;
  for (int i = 0; i < 100; ++i) {
    down = platform::mathf::SmoothDamp(down, 10, vd, 0.2f, 1.0f / 30);
    ASSERT_GE(down, 10.0f);
  }
  EXPECT_NEAR(down, 10.0f, 1e-3f);
}

TEST_F(Cameras, CarCameraKeepsTheOffsetItHadWhenCreated) {
  auto& target = At("car", {1, 0, 5});
  auto& camObj = rt.activeScene().CreateObject("camera");
  camObj.SetActive(false);
  camObj.transform().SetPosition({1, 3, -2});
  auto& cam = camObj.AddComponent<CarCamera>();
  cam.target = &target.transform();
  cam.smoothTime = 0.2f;
  camObj.SetActive(true);
  EXPECT_EQ(cam.offset(), (Vec3{0, 3, -7}));

  target.transform().SetPosition({1, 0, 25});
  float lastZ = -2;
  for (int i = 0; i < 120; ++i) {
    rt.RunFrame(1.0f / 60);
    const float z = camObj.transform().position().z;
    ASSERT_LE(z, 18.0f + 1e-4f);
    ASSERT_GE(z, lastZ);
    lastZ = z;
  }
  EXPECT_NEAR(camObj.transform().position().z, 18.0f, 1e-2f);
  EXPECT_NEAR(camObj.transform().position().y, 3.0f, 1e-4f);
}

TEST_F(Cameras, MultipleTargetZoomGoalCountsOnlyTheSpreadAlongX) {
  struct Case {
    const char* what;
    std::vector<Vec3> positions;
    float goal;
  };
  const Case cases[] = {
      {"one target", {{3, 0, 7}}, 60},
      {"together", {{0, 0, 0}, {0, 0, 0}}, 60},
      {"50 apart along x", {{-25, 0, 0}, {25, 0, 0}}, 77.5f},
      {"50 apart along z", {{0, 0, 0}, {0, 0, 50}}, 60},
      {"50 apart along y", {{0, 0, 0}, {0, 50, 0}}, 60},
      {"100 apart", {{0, 0, 0}, {100, 0, 0}}, 95},
      {"far beyond 100", {{0, 0, 0}, {400, 0, 0}}, 95},
      {"x extent of three", {{10, 0, 0}, {-10, 0, 9}, {30, 0, -4}}, 74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& camObj = rt.activeScene().CreateObject("camera");
    auto& camera = camObj.AddComponent<platform::Camera>();
    auto& mtc = camObj.AddComponent<MultipleTargetCamera>();
    for (Vec3 p : c.positions) mtc.targets.push_back(&At("target", p).transform());
    EXPECT_FLOAT_EQ(mtc.ZoomGoal(), c.goal);
    // A frame as long as a second takes the field of view the whole way.
    rt.RunFrame(1.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, c.goal);
    rt.Destroy(camObj);
  }
}

TEST_F(Cameras, MultipleTargetCameraMovesToTheCentrePlusOffset) {
  auto& camObj = At("camera", {0, 0, 0});
  auto& camera = camObj.AddComponent<platform::Camera>();
  camera.fieldOfView = 90;
  auto& mtc = camObj.AddComponent<MultipleTargetCamera>();
  mtc.offset = {0, 5, -10};
  mtc.smoothTime = 0.1f;
  auto& a = At("player", {2, 0, 40});
  mtc.targets.push_back(&a.transform());
  for (int i = 0; i < 300; ++i) rt.RunFrame(1.0f / 30);
  EXPECT_NEAR(Distance(camObj.transform().position(), {2, 5, 30}), 0.0f, 1e-3f);
  EXPECT_NEAR(camera.fieldOfView, 60.0f, 1e-2f);

  // A second target: the box centre, ignoring a target whose car is gone.
  auto& b = At("opponent", {-2, 0, 50});
  auto& gone = At("gone", {500, 0, 500});
  mtc.targets.push_back(&b.transform());
  mtc.targets.push_back(&gone.transform());
  rt.Destroy(gone);
  for (int i = 0; i < 300; ++i) rt.RunFrame(1.0f / 30);
  EXPECT_NEAR(Distance(camObj.transform().position(), {0, 5, 35}), 0.0f, 1e-3f);
  EXPECT_NEAR(mtc.GetGreatestDistance(), 4.0f, 1e-5f);
}

TEST_F(Cameras, MultipleTargetCameraWithoutTargetsStaysPut) {
  auto& camObj = At("camera", {1, 2, 3});
  auto& camera = camObj.AddComponent<platform::Camera>();
  camera.fieldOfView = 80;
  camObj.AddComponent<MultipleTargetCamera>();
  rt.RunFrame(1.0f);
  EXPECT_EQ(camObj.transform().position(), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(camera.fieldOfView, 80.0f);
}

struct Drag : uitest::UiFixture {
  platform::Camera* cam = nullptr;
  CameraMovement* movement = nullptr;
  platform::Button* button = nullptr;

  Drag() {
    rt.log().SetEchoToStderr(false);
    auto& target = scene().CreateObject("target");
    target.transform().SetPosition({0, 0, 20});
    auto& camObj = scene().CreateObject("camera");
    cam = &camObj.AddComponent<platform::Camera>();
    auto& rig = scene().CreateObject("rig");
    movement = &rig.AddComponent<CameraMovement>();
    movement->cam = cam;
    movement->target = &target.transform();
    auto& canvas = MakeCanvas("canvas");
    // A button in the lower-left corner of the 1000 x 500 screen.
    button = &MakeButton("button", canvas, {0, 0, 200, 100});
    Frame();
  }
  float Yaw() const {
    const Vec3 f = cam->transform().forward();
    return std::atan2(f.x, f.z) * platform::kRadToDeg;
  }
};

TEST_F(Drag, DragAcrossTheScreenTurnsAroundTheTarget) {
  ui.PointerPress({500, 300});
  Frame();
  // A quarter of the width to the left: a quarter of a half turn to the left.
  ui.PointerMove({250, 300});
  Frame();
  EXPECT_NEAR(Yaw(), -45.0f, 1e-3f);
  const Vec3 toTarget = Vec3{0, 0, 20} - cam->transform().position();
  EXPECT_NEAR(toTarget.Length(), 10.0f, 1e-4f);
  EXPECT_NEAR(Dot(toTarget.Normalized(), cam->transform().forward()), 1.0f, 1e-5f);
  // Holding still does not turn further.
  Frame();
  EXPECT_NEAR(Yaw(), -45.0f, 1e-3f);
}

TEST_F(Drag, NoTurnWhileThePointerIsOverTheInterface) {
  // Starts on the button and stays on it.
  ui.PointerPress({100, 50});
  Frame();
  ui.PointerMove({150, 50});
  Frame();
  EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
  ui.PointerRelease({150, 50});
  Frame();

  // Starts elsewhere, turns, then passes over the button: no turn while over it.
  ui.PointerPress({900, 300});
  Frame();
  ui.PointerMove({800, 300});
  Frame();
  const float turned = Yaw();
  EXPECT_NEAR(turned, -18.0f, 1e-3f);
  ui.PointerMove({100, 50});
  Frame();
  EXPECT_NEAR(Yaw(), turned, 1e-4f);
}

}  // namespace
}  // namespace game
