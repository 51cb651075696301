// The solids the drawer draws: the unit shapes and the pieces models are built from face
// outwards, so lighting falls on the side that faces the lamp.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/view/Mesh.h"

using namespace platform;

namespace {

// Every triangle's stored normal is a unit vector pointing away from the solid's centre, and
// its corners run counter-clockwise around it.
void ExpectOutward(const std::vector<MeshVertex>& mesh, Vec3 solidCentre, bool checkWinding) {
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.size() % 3, 0u);
  for (size_t i = 0; i < mesh.size(); i += 3) {
    const Vec3 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
    const Vec3 centre = (a + b + c) * (1.0f / 3);
    const Vec3 n = mesh[i].normal;
    EXPECT_NEAR(n.Length(), 1, 1e-3) << "triangle " << i / 3;
    EXPECT_GT(Dot(n, centre - solidCentre), 0) << "triangle " << i / 3;
    const Vec3 wound = Cross(b - a, c - a);
    if (checkWinding && wound.Length() > 1e-6f) {
      EXPECT_GT(Dot(wound, n), 0) << "triangle " << i / 3;
    }
  }
}

Vec3 Extent(const std::vector<MeshVertex>& mesh) {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : mesh) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  return hi - lo;
}

TEST(Mesh, UnitShapesAreUnitSizedAndFaceOutwards) {
  for (const auto& mesh : {BuildUnitBox(), BuildUnitCylinder(), BuildUnitSphere()}) {
    ExpectOutward(mesh, {}, false);
    const Vec3 e = Extent(mesh);
    EXPECT_NEAR(e.x, 1, 1e-3);
    EXPECT_NEAR(e.y, 1, 1e-3);
    EXPECT_NEAR(e.z, 1, 1e-3);
  }
  const auto plane = BuildUnitPlane();
  for (const MeshVertex& v : plane) EXPECT_NEAR(v.normal.y, 1, 1e-5);
  EXPECT_NEAR(Extent(plane).x, 1, 1e-3);
}

TEST(Mesh, BuilderPiecesFaceOutwardsAndWindCounterClockwise) {
  std::vector<MeshVertex> box, body, wheel, post, cone;
  MeshBuilder(box).Box({1, 2, 3}, {3, 3, 7});
  ExpectOutward(box, {2, 2.5f, 5}, true);
  // A car-like side outline: a wedge with a sloping nose.
  const std::array<Vec2, 5> outline{Vec2{-2, 0}, Vec2{2, 0}, Vec2{2.2f, 0.4f}, Vec2{1, 1},
                                    Vec2{-2, 1}};
  MeshBuilder(body).Extrude(outline, 0.9f, 0.2f);
  ExpectOutward(body, {0, 0.5f, 0}, true);
  MeshBuilder(wheel).CylinderX({0, 1, 0}, 0.4f, -0.1f, 0.1f, 12);
  ExpectOutward(wheel, {0, 1, 0}, true);
  MeshBuilder(post).CylinderY({0, 0, 0}, 0.1f, 3, 8);
  for (size_t i = 0; i < post.size(); i += 3) {  // no bottom: test against the axis
    const Vec3 c = (post[i].position + post[i + 1].position + post[i + 2].position) * (1.0f / 3);
    EXPECT_GT(Dot(post[i].normal, c - Vec3{0, c.y < 2.99f ? c.y : 0, 0}), -1e-4f);
  }
  MeshBuilder(cone).ConeY({0, 0, 0}, 1, 2, 8);
  ExpectOutward(cone, {0, 0.3f, 0}, true);
}

TEST(Mesh, PaintColoursWhatFollows) {
  std::vector<MeshVertex> out;
  MeshBuilder b(out);
  b.Paint(Color::Red()).Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  b.Paint(Color::Green()).Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].color, Color::Red());
  EXPECT_EQ(out[5].color, Color::Green());
}

// A mesh made on demand makes its corners once, when they are first read.
TEST(Mesh, OnDemandCornersAreMadeOnceWhenFirstRead) {
  Mesh mesh("box");
  int made = 0;
  mesh.MakeOnDemand([&made] {
    ++made;
    return BuildUnitBox();
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(mesh.vertices().size(), BuildUnitBox().size());
  EXPECT_EQ(mesh.editVertices().size(), BuildUnitBox().size());
  EXPECT_EQ(made, 1);
}

}  // namespace
