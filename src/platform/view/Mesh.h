#pragma once
// A solid made of triangles, built in code: each corner carries its place, its outward normal
// and its colour (which the drawing shape's colour tints). The simple shapes and the models
// the content describes (cars, scenery) are all meshes; a shape names the mesh it draws.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace platform {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Color color = Color::White();
};

class Mesh : public Asset {
 public:
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  std::span<const MeshVertex> vertices() const {
    if (make_) MakeVertices();
    return vertices_;
  }
  std::vector<MeshVertex>& editVertices() {
    if (make_) MakeVertices();
    return vertices_;
  }
  // The corners are made by make when they are first asked for: a run that draws nothing
  // (headless) never spends the time.
  void MakeOnDemand(std::function<std::vector<MeshVertex>()> make) {
    vertices_.clear();
    make_ = std::move(make);
  }
  // A number of its own for as long as the program runs, so a drawer can keep its copy.
  uint64_t id() const { return id_; }

 private:
  static uint64_t NextId();
  void MakeVertices() const;
  std::string name_;
  mutable std::vector<MeshVertex> vertices_;
  mutable std::function<std::vector<MeshVertex>()> make_;
  uint64_t id_ = NextId();
};

// Appends triangles to a vertex list. Every face is flat (its own normal), which gives the
// faceted look of a low-poly model and lights evenly across a face.
class MeshBuilder {
 public:
  explicit MeshBuilder(std::vector<MeshVertex>& out) : out_(out) {}

  // The colour of what is added next.
  MeshBuilder& Paint(Color c) {
    color_ = c;
    return *this;
  }
  // From now on each face's colour carries the light of a sun shining towards `towards`
  // (faces turned away get the ambient share only): for scenery drawn unlit, which then
  // costs the drawer no lighting at all.
  MeshBuilder& BakeSun(Vec3 towards, float ambient, float sun) {
    bakeTowards_ = towards.Normalized();
    bakeAmbient_ = ambient;
    bakeSun_ = sun;
    baking_ = true;
    return *this;
  }
  // A triangle, corners counter-clockwise seen from outside.
  void Triangle(Vec3 a, Vec3 b, Vec3 c);
  // A flat four-cornered face, corners counter-clockwise seen from outside.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  // A flat face whose front is towards normal, whichever way its corners run.
  void QuadFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);
  // An axis-aligned box between two corners.
  void Box(Vec3 min, Vec3 max);
  // A solid drawn as a side outline (points in the y-z plane, counter-clockwise seen from +x,
  // convex) pushed out across x from -halfWidth to +halfWidth; topInset narrows the top
  // edges inward (the roof of a cabin leaning in).
  void Extrude(std::span<const Vec2> outline, float halfWidth, float topInset = 0);
  // A cylinder along x (a wheel) of the radius, from x0 to x1, with segments sides.
  void CylinderX(Vec3 centre, float radius, float x0, float x1, int segments);
  // A flat disc about c's y and z lying across x at x, facing +x (facing > 0) or -x: the
  // face of a cylinder along x whose sides and other end are never seen.
  void DiscX(Vec3 c, float radius, float x, float facing, int segments);
  // An upright cylinder (a post, a trunk) with its base at base.
  void CylinderY(Vec3 base, float radius, float height, int segments);
  // A cone standing on base (a tree's crown).
  void ConeY(Vec3 base, float radius, float height, int segments);
  // A flat disc facing up whose colour fades from the centre's to the rim's (a soft shadow).
  void FadedDiscY(Vec3 centre, Vec2 radii, Color centreColor, Color rimColor, int segments);
  // A flat ring facing up between two radii whose colour fades from the inner edge's to the
  // outer's; rings and a disc of the same segments meet corner to corner.
  void FadedRingY(Vec3 centre, float innerRadius, float outerRadius, Color innerColor,
                  Color outerColor, int segments);

 private:
  Color Shaded(Vec3 normal) const;

  std::vector<MeshVertex>& out_;
  Color color_ = Color::White();
  bool baking_ = false;
  Vec3 bakeTowards_;
  float bakeAmbient_ = 1, bakeSun_ = 0;
};

// The mesh kept among the runtime's resources under name (replacing one of that name).
Mesh& StoreMesh(Runtime& runtime, std::string name, std::vector<MeshVertex> vertices);
// The same with the corners from make: made at once where the scene is drawn, when first
// asked for (Mesh::MakeOnDemand) where nothing draws.
Mesh& StoreMesh(Runtime& runtime, std::string name, std::function<std::vector<MeshVertex>()> make);

// The simple shapes of unit size centred on their origin: a box with edges of 1, an upright
// cylinder of diameter and height 1, a plane of 1 x 1 facing up, a sphere of diameter 1.
std::vector<MeshVertex> BuildUnitBox();
std::vector<MeshVertex> BuildUnitCylinder();
std::vector<MeshVertex> BuildUnitPlane();
std::vector<MeshVertex> BuildUnitSphere();

}  // namespace platform
