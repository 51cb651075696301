#include "app/scenes/GarageSet.h"

#include <cmath>
#include <vector>

#include "cameras/CameraMovement.h"
#include "cameras/Turntable.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/Camera.h"
#include "platform/view/Light.h"
#include "platform/view/Mesh.h"
#include "platform/view/MeshShape.h"

namespace app {

namespace {

using platform::Color;
using platform::LerpColor;
using platform::MeshBuilder;
using platform::MeshVertex;
using platform::Vec2;
using platform::Vec3;

constexpr float kTableRadius = 3.1f;
const Color kOrange = Color::Bytes(255, 138, 31);

platform::SceneObject& Node(platform::Scene& scene, const char* name, Vec3 at,
                            platform::SceneObject* parent = nullptr) {
  platform::SceneObject& node = scene.CreateObject(name, parent);
  node.transform().SetLocalPosition(at);
  return node;
}

platform::MeshShape& Show(platform::SceneObject& node, platform::Mesh& mesh, bool unlit) {
  auto& shape = node.AddComponent<platform::MeshShape>();
  shape.shape = platform::ShapeKind::Mesh;
  shape.mesh = &mesh;
  shape.unlit = unlit;
  return shape;
}

// The floor: dark, fading out from the table, with a pool of light round it (colours carry
// the light). The pool is worked into the floor's own colours, ring by ring, rather than
// laid over it see-through: a software renderer pays for every blended pixel twice.
std::vector<MeshVertex> FloorMesh() {
  constexpr float kReach = 40, kPool = 8;
  constexpr int kSegments = 40;
  const Color floorCentre = Color::Bytes(58, 62, 74), floorRim = Color::Bytes(14, 16, 22);
  const Color poolCentre = Color::Bytes(96, 100, 114, 140), poolRim = Color::Bytes(60, 64, 76, 0);
  auto at = [&](float r) {
    const Color floor = LerpColor(floorCentre, floorRim, r / kReach);
    if (r >= kPool) return floor;
    const Color pool = LerpColor(poolCentre, poolRim, r / kPool);
    Color c = LerpColor(floor, pool, pool.a);
    c.a = 1;
    return c;
  };
  std::vector<MeshVertex> v;
  MeshBuilder b(v);
  // Rings 2 apart follow the pool's fade to within a level of colour.
  constexpr float kStep = 2;
  b.FadedDiscY({0, -0.07f, 0}, {kStep, kStep}, at(0), at(kStep), kSegments);
  for (float r = kStep; r < kPool; r += kStep)
    b.FadedRingY({0, -0.07f, 0}, r, r + kStep, at(r), at(r + kStep), kSegments);
  b.FadedRingY({0, -0.07f, 0}, kPool, kReach, at(kPool), at(kReach), kSegments);
  return v;
}

// The table: a low drum with a lit ring round its edge and spokes that show it turning.
std::vector<MeshVertex> TableMesh() {
  std::vector<MeshVertex> v;
  MeshBuilder b(v);
  b.Paint(Color::Bytes(44, 47, 56)).CylinderY({0, -0.065f, 0}, kTableRadius, 0.06f, 40);
  b.Paint(Color::Bytes(70, 74, 86));
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
    const Vec2 d{std::cos(a), std::sin(a)}, s{-d.y * 0.03f, d.x * 0.03f};
    const float r0 = 0.4f, r1 = kTableRadius - 0.25f;
    b.QuadFacing({d.x * r0 - s.x, 0.001f, d.y * r0 - s.y}, {d.x * r1 - s.x, 0.001f, d.y * r1 - s.y},
                 {d.x * r1 + s.x, 0.001f, d.y * r1 + s.y}, {d.x * r0 + s.x, 0.001f, d.y * r0 + s.y},
                 Vec3::Up());
  }
  return v;
}

std::vector<MeshVertex> RingMesh() {
  std::vector<MeshVertex> v;
  MeshBuilder b(v);
  b.Paint(kOrange);
  constexpr int kSegments = 48;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = static_cast<float>(i) * 6.2831853f / kSegments;
    const float a1 = static_cast<float>(i + 1) * 6.2831853f / kSegments;
    const float r0 = kTableRadius + 0.02f, r1 = kTableRadius + 0.14f;
    b.QuadFacing({std::cos(a0) * r0, -0.03f, std::sin(a0) * r0},
                 {std::cos(a0) * r1, -0.03f, std::sin(a0) * r1},
                 {std::cos(a1) * r1, -0.03f, std::sin(a1) * r1},
                 {std::cos(a1) * r0, -0.03f, std::sin(a1) * r0}, Vec3::Up());
  }
  return v;
}

// The backdrop: a curved wall behind the car in bands from the floor's dark to a deep blue,
// with a line of light along it.
std::vector<MeshVertex> BackdropMesh() {
  std::vector<MeshVertex> v;
  MeshBuilder b(v);
  constexpr int kSegments = 24;
  constexpr float kRadius = 14;
  const float heights[] = {0, 1.2f, 2.6f, 4.5f, 9};
  const Color bands[] = {Color::Bytes(22, 24, 32), Color::Bytes(28, 32, 46),
                         Color::Bytes(34, 40, 60), Color::Bytes(26, 30, 44)};
  for (int i = 0; i < kSegments; ++i) {
    // Round the back half, from the left through behind the car to the right.
    const float a0 = 3.14159265f * (0.05f + 0.9f * static_cast<float>(i) / kSegments);
    const float a1 = 3.14159265f * (0.05f + 0.9f * static_cast<float>(i + 1) / kSegments);
    const Vec3 p0{std::cos(a0) * kRadius, 0, std::sin(a0) * kRadius};
    const Vec3 p1{std::cos(a1) * kRadius, 0, std::sin(a1) * kRadius};
    for (int band = 0; band < 4; ++band) {
      b.Paint(bands[band]);
      const float y0 = heights[band] - 0.07f, y1 = heights[band + 1];
      b.QuadFacing({p0.x, y0, p0.z}, {p1.x, y0, p1.z}, {p1.x, y1, p1.z}, {p0.x, y1, p0.z},
                   {-(p0.x + p1.x), 0, -(p0.z + p1.z)});
    }
    b.Paint(Color::Bytes(120, 170, 255));
    const float y = 2.6f;
    const float in = 0.98f;
    b.QuadFacing({p0.x * in, y - 0.04f, p0.z * in}, {p1.x * in, y - 0.04f, p1.z * in},
                 {p1.x * in, y + 0.04f, p1.z * in}, {p0.x * in, y + 0.04f, p0.z * in},
                 {-(p0.x + p1.x), 0, -(p0.z + p1.z)});
  }
  return v;
}

// A soft box on a stand, its face glowing towards the car.
std::vector<MeshVertex> SoftBoxMesh() {
  std::vector<MeshVertex> v;
  MeshBuilder b(v);
  b.Paint(Color::Bytes(40, 42, 48)).CylinderY({0, 0, 0}, 0.05f, 2.6f, 6);
  b.Box({-0.75f, 2.3f, -0.12f}, {0.75f, 3.5f, 0.12f});
  b.Paint(Color::Bytes(255, 250, 240));
  b.QuadFacing({-0.68f, 2.37f, -0.13f}, {0.68f, 2.37f, -0.13f}, {0.68f, 3.43f, -0.13f},
               {-0.68f, 3.43f, -0.13f}, {0, 0, -1});
  return v;
}

void Lamp(platform::Scene& scene, const char* name, platform::LightKind kind, Vec3 at, Vec3 lookAt,
          Color color, float intensity, float range) {
  platform::SceneObject& node = Node(scene, name, at);
  node.transform().LookAt(lookAt);
  auto& light = node.AddComponent<platform::Light>();
  light.kind = kind;
  light.color = color;
  light.intensity = intensity;
  light.range = range;
  light.spotAngle = 50;
}

}  // namespace

GarageCameras BuildGarage(platform::Scene& scene, Vec3 carAt, Vec3 cameraAt) {
  platform::Runtime& rt = scene.runtime();
  // Made when first read where nothing draws (StoreMesh).
  auto mesh = [&](const char* name, std::vector<MeshVertex> (*make)()) -> platform::Mesh& {
    if (auto* kept = rt.LoadResource<platform::Mesh>(name)) return *kept;
    return platform::StoreMesh(rt, name, std::function<std::vector<MeshVertex>()>(make));
  };
  const Vec3 base{carAt.x, 0, carAt.z};
  Show(Node(scene, "Garage Floor Look", base), mesh("garage/floor", FloorMesh), true);
  platform::SceneObject& table = Node(scene, "Turntable", base);
  Show(table, mesh("garage/table", TableMesh), false);
  auto& turn = table.AddComponent<game::Turntable>();
  turn.radius = kTableRadius;
  Show(Node(scene, "Turntable Ring", base), mesh("garage/ring", RingMesh), true);
  Show(Node(scene, "Backdrop", base), mesh("garage/backdrop", BackdropMesh), true);
  platform::Mesh& softBox = mesh("garage/soft box", SoftBoxMesh);
  for (float side : {-1.0f, 1.0f}) {
    platform::SceneObject& stand = Node(scene, "Soft Box", base + Vec3{side * 5.5f, 0, 3.5f});
    stand.transform().LookAt(base + Vec3{0, 0, 0});
    stand.transform().Rotate({0, 180, 0});
    Show(stand, softBox, true);
  }

  // A warm key light from the front and above, a cool fill, and rim lights behind that draw
  // the car's outline.
  Lamp(scene, "Key Light", platform::LightKind::Directional, cameraAt + Vec3{-3, 5, 0}, carAt,
       Color::Bytes(255, 244, 228), 0.9f, 0);
  Lamp(scene, "Fill Light", platform::LightKind::Point, base + Vec3{5, 3, -2}, carAt,
       Color::Bytes(150, 180, 255), 1.2f, 12);
  Lamp(scene, "Rim Light L", platform::LightKind::Point, base + Vec3{-4, 3, 4}, carAt,
       Color::Bytes(255, 170, 110), 1.6f, 10);
  Lamp(scene, "Rim Light R", platform::LightKind::Point, base + Vec3{4, 3.5f, 4.5f}, carAt,
       Color::Bytes(140, 190, 255), 1.6f, 10);

  // The camera: the menu keeps the rig at its pose; the drawn camera below it turns round the
  // car while the player drags across the screen (not over the interface).
  GarageCameras out;
  platform::SceneObject& rig = Node(scene, "Garage Camera Rig", cameraAt);
  const Vec3 focus = carAt + Vec3{0, -0.45f, 0};
  rig.transform().LookAt(focus);
  platform::SceneObject& eye = scene.CreateObject("Main Camera", &rig);
  eye.SetTag(std::string(platform::Camera::kMainTag));
  auto& camera = eye.AddComponent<platform::Camera>();
  camera.backgroundColor = Color::Bytes(18, 20, 28);
  // The backdrop closes round the set.
  camera.showSky = false;
  camera.fieldOfView = 50;
  // A narrow or phone-shaped window shows the whole car as a wide one does.
  camera.keepWidthOfAspect = 16.0f / 9.0f;
  platform::SceneObject& target = Node(scene, "Garage Focus", focus);
  auto& drag = eye.AddComponent<game::CameraMovement>();
  drag.cam = &camera;
  drag.target = &target.transform();
  drag.distanceToTarget = (cameraAt - focus).Length();
  out.rig = &rig.transform();
  out.camera = &eye.transform();
  return out;
}

}  // namespace app
