// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "platform/backend/desktop/ViewMath.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Where a world point lands on screen (-1..1 each way, depth -1 near to 1 far).
Vec3 Project(Vec3 cameraPos, Quat cameraRot, Vec3 world, float fov = 60, float aspect = 1) {
  return (Mat4::Perspective(fov, aspect, 1, 100) * Mat4::View(cameraPos, cameraRot))
      .TransformPoint(world);
}

TEST(ViewMath, TheCameraLooksAlongItsForwardWithRightOnTheRight) {
  const Vec3 eye{0, 2, -10};
  const Vec3 ahead = Project(eye, {}, {0, 2, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-4);
  EXPECT_NEAR(ahead.y, 0, 1e-4);
  EXPECT_GT(Project(eye, {}, {3, 2, 0}).x, 0.1f);  // to the camera's right
  EXPECT_GT(Project(eye, {}, {0, 5, 0}).y, 0.1f);  // above
  // Depth: the near plane at -1, the far plane at 1, nearer points in front.
  EXPECT_NEAR(Project(eye, {}, {0, 2, -9}).z, -1, 1e-4);
  EXPECT_NEAR(Project(eye, {}, {0, 2, 90}).z, 1, 1e-3);
  EXPECT_LT(Project(eye, {}, {0, 2, 0}).z, Project(eye, {}, {0, 2, 20}).z);
  // Turned a quarter to the right, it sees what lies along +x straight ahead.
  const Quat right = Quat::Euler(0, 90, 0);
  const Vec3 p = Project({0, 0, 0}, right, {10, 0, 0});
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_LT(p.z, 1);
  // A point at the edge of a 90 degree view lands on the screen's edge.
  EXPECT_NEAR(Project({}, {}, {10, 0, 10}, 90).x, 1, 1e-4);
  EXPECT_NEAR(Project({}, {}, {10, 0, 10}, 90, 2).x, 0.5f, 1e-4);
}

TEST(ViewMath, InversePerspectiveTakesScreenPointsBackIntoView) {
  const Mat4 p = Mat4::Perspective(70, 16.0f / 9, 0.3f, 1000);
  const Mat4 inv = InversePerspective(p);
  for (Vec3 v : {Vec3{0, 0, 5}, Vec3{-3, 2, 40}, Vec3{10, -4, 900}})
    ExpectNear(inv.TransformPoint(p.TransformPoint(v)), v, 1e-2f * v.z);
}

TEST(ViewMath, WorldMatrixFollowsTheParentChain) {
  Runtime rt;
  rt.AddScene("S", [](Scene&) {});
  rt.LoadSceneNow(0);
  SceneObject& parent = rt.activeScene().CreateObject("car");
  SceneObject& child = rt.activeScene().CreateObject("wheel");
  child.SetParent(&parent, false);
  parent.transform().SetLocalPosition({5, 0, 0});
  parent.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 1, 1});
  child.transform().SetLocalPosition({0, 0, 1});
  const Mat4 m = WorldMatrix(child.transform());
  ExpectNear(m.TransformPoint({}), child.transform().position());
  // The parent's stretch along its own x acts on the child's x after the child's own turn.
  child.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  ExpectNear(WorldMatrix(child.transform()).TransformDirection({0, 0, 1}),
             parent.transform().rotation() * Vec3{2, 0, 0});
}

TEST(ViewMath, NormalsStayPerpendicularUnderStretching) {
  const Mat4 model = Mat4::Pose({1, 2, 3}, Quat::Euler(0, 30, 0), {4, 1, 0.5f});
  const auto n = NormalMatrix(model);
  auto apply = [&](Vec3 v) {
    return Vec3{n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
                n[2] * v.x + n[5] * v.y + n[8] * v.z};
  };
  // A slanted face of the unit box: its normal must stay perpendicular to the face's edges.
  const Vec3 normal = Vec3{1, 1, 0}.Normalized();
  const Vec3 edgeA = model.TransformDirection({1, -1, 0});
  const Vec3 edgeB = model.TransformDirection({0, 0, 1});
  EXPECT_NEAR(Dot(apply(normal), edgeA), 0, 1e-4);
  EXPECT_NEAR(Dot(apply(normal), edgeB), 0, 1e-4);
  // A flattened object gives finite normals.
  const auto flat = NormalMatrix(Mat4::Scaling({1, 0, 1}));
  for (float f : flat) EXPECT_TRUE(std::isfinite(f));
}

// A road piece's roadside: 27 long, 90 wide, 20 high; the camera 2 up on the road, looking
// along +z at 60 degrees. The ball round such a piece just behind the camera reaches far
// into the view; the box does not.
TEST(ViewMath, BoxesOutsideTheViewAreToldApartFromBoxesReachingIntoIt) {
  const Mat4 viewProj =
      Mat4::Perspective(60, 16.0f / 9, 0.3f, 300) * Mat4::View({0, 2, 0}, Quat::Identity());
  const Vec3 centre{0, 10, 0}, half{45, 10, 13.5f};
  struct Case {
    const char* what;
    Mat4 model;
    bool outside;
  };
  const Case cases[] = {
      {"ahead", Mat4::Translation({0, 0, 40}), false},
      {"wholly behind, its ball reaching past the camera", Mat4::Translation({0, 0, -15}), true},
      {"round the camera", Mat4::Translation({0, 0, 5}), false},
      {"beside the view, only its corner in", Mat4::Translation({70, 0, 40}), false},
      {"far off to the side", Mat4::Translation({200, 0, 40}), true},
      {"beyond the far plane", Mat4::Translation({0, 0, 330}), true},
      // Turned a quarter and stretched: its long side now runs along z, behind the camera.
      {"turned behind", Mat4::Pose({0, 0, -50}, Quat::Euler(0, 90, 0), {1, 1, 0.5f}), true},
      {"turned ahead", Mat4::Pose({0, 0, 10}, Quat::Euler(0, 90, 0), {1, 1, 0.5f}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoxOutsideView(viewProj, c.model, centre, half), c.outside) << c.what;
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
