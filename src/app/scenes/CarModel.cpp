#include "app/scenes/CarModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/view/Mesh.h"

namespace app {

namespace {

using platform::Color;
using platform::MeshBuilder;
using platform::MeshVertex;
using platform::Vec2;
using platform::Vec3;

constexpr int kWheelSegments = 14;

Color Darker(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

platform::SceneObject& Piece(platform::SceneObject& parent, const char* name, Vec3 position) {
  platform::SceneObject& child = parent.scene().CreateObject(name, &parent);
  child.transform().SetLocalPosition(position);
  return child;
}

platform::MeshShape& ShowMesh(platform::SceneObject& node, platform::Mesh& mesh) {
  auto& shape = node.AddComponent<platform::MeshShape>();
  shape.shape = platform::ShapeKind::Mesh;
  shape.mesh = &mesh;
  return shape;
}

// The body's side outline (z forwards, y up, from the body node at axle height), counter-
// clockwise: underside, nose, bonnet, boot lid, tail.
std::vector<Vec2> BodyOutline(const CarModel& m, float bottom) {
  const float top = bottom + m.height;
  const float front = m.length * 0.5f, back = -m.length * 0.5f;
  const float noseDrop = m.height * (0.15f + 0.45f * m.noseSlope);
  const float noseRun = 0.12f + 0.55f * m.noseSlope;
  const float tailDrop = m.height * (0.08f + 0.3f * m.tailSlope);
  const float tailRun = 0.08f + 0.35f * m.tailSlope;
  return {{back + 0.06f, bottom},
          {front - 0.1f, bottom},
          {front, bottom + m.height * 0.35f},
          {front - noseRun * 0.35f, top - noseDrop},
          {front - noseRun, top - noseDrop * 0.25f},
          {back + tailRun, top},
          {back, top - tailDrop}};
}

// The cabin's side outline on the bonnet line: the windscreen and the rear window lean in by
// the rake.
std::vector<Vec2> CabinOutline(const CarModel& m, float base, float shrink) {
  const float front = m.cabinOffset + m.cabinLength * 0.5f - shrink;
  const float back = m.cabinOffset - m.cabinLength * 0.5f + shrink;
  const float h = m.cabinHeight - shrink;
  const float lean = m.cabinLength * 0.36f * m.cabinRake;
  return {{back, base}, {front, base}, {front - lean, base + h}, {back + lean * 0.7f, base + h}};
}

std::vector<MeshVertex> BodyMesh(const CarModel& m, Color paint, float bottom) {
  std::vector<MeshVertex> v;
  MeshBuilder b(v);
  const float halfWidth = m.width * 0.5f;
  const float top = bottom + m.height;
  const std::vector<Vec2> body = BodyOutline(m, bottom);
  b.Paint(paint).Extrude(body, halfWidth, m.width * 0.04f);
  // The cabin: glass all round, then the roof slab in the paint, a little wider than the
  // glass at its edge.
  const float roofInset = m.cabinTaper * m.width;
  const std::vector<Vec2> glass = CabinOutline(m, top - 0.02f, 0);
  b.Paint(m.glassColor).Extrude(glass, halfWidth - 0.06f, roofInset);
  const float roofY = top - 0.02f + m.cabinHeight;
  const float lean = m.cabinLength * 0.36f * m.cabinRake;
  const float roofFront = m.cabinOffset + m.cabinLength * 0.5f - lean;
  const float roofBack = m.cabinOffset - m.cabinLength * 0.5f + lean * 0.7f;
  const std::array<Vec2, 4> roof{
      Vec2{roofBack - 0.02f, roofY - 0.05f}, Vec2{roofFront + 0.02f, roofY - 0.05f},
      Vec2{roofFront - 0.04f, roofY + 0.015f}, Vec2{roofBack + 0.04f, roofY + 0.015f}};
  b.Paint(paint).Extrude(roof, halfWidth - 0.06f - roofInset + 0.03f, 0.02f);
  // Bumpers, sills and the grille in the trim colour.
  const float front = m.length * 0.5f, back = -m.length * 0.5f;
  b.Paint(m.trimColor);
  b.Box({-halfWidth + 0.02f, bottom - 0.02f, front - 0.16f},
        {halfWidth - 0.02f, bottom + 0.16f, front + 0.03f});
  b.Box({-halfWidth + 0.02f, bottom - 0.02f, back - 0.03f},
        {halfWidth - 0.02f, bottom + 0.18f, back + 0.2f});
  for (float side : {-1.0f, 1.0f})
    b.Box({side * halfWidth - 0.03f, bottom - 0.01f, back + 0.5f},
          {side * halfWidth + 0.03f, bottom + 0.09f, front - 0.5f});
  b.Box({-halfWidth * 0.45f, bottom + 0.17f, front - 0.05f},
        {halfWidth * 0.45f, bottom + m.height * 0.33f, front + 0.01f});
  // Racing stripes over the bonnet, the roof and the boot.
  if (m.stripeColor.a > 0.01f) {
    b.Paint({m.stripeColor.r, m.stripeColor.g, m.stripeColor.b, 1});
    for (float x : {-0.22f, 0.1f}) {
      b.Box({x, top - 0.005f, m.cabinOffset + m.cabinLength * 0.5f},
            {x + 0.12f, top + 0.012f, front - 0.3f - 0.4f * m.noseSlope});
      b.Box({x, roofY + 0.012f, roofBack + 0.05f}, {x + 0.12f, roofY + 0.025f, roofFront - 0.05f});
    }
  }
  // The rear wing on two posts.
  if (m.spoilerHeight > 0.01f) {
    const float z = back + 0.22f;
    b.Paint(m.trimColor);
    for (float side : {-0.55f, 0.55f})
      b.Box({side * halfWidth - 0.04f, top - 0.05f, z - 0.05f},
            {side * halfWidth + 0.04f, top + m.spoilerHeight, z + 0.05f});
    b.Paint(paint);
    const std::array<Vec2, 4> wing{Vec2{z - 0.2f, top + m.spoilerHeight},
                                   Vec2{z + 0.18f, top + m.spoilerHeight - 0.01f},
                                   Vec2{z + 0.18f, top + m.spoilerHeight + 0.04f},
                                   Vec2{z - 0.2f, top + m.spoilerHeight + 0.07f}};
    b.Extrude(wing, halfWidth * 0.92f);
  }
  // Mirrors.
  b.Paint(paint);
  const float mirrorZ = m.cabinOffset + m.cabinLength * 0.5f - 0.15f;
  for (float side : {-1.0f, 1.0f})
    b.Box({side * (halfWidth + 0.1f) - 0.06f, top + 0.05f, mirrorZ - 0.08f},
          {side * (halfWidth + 0.1f) + 0.06f, top + 0.15f, mirrorZ + 0.04f});
  return v;
}

// A tyre with its rim on the outer side (+x when outward is +x), and five spokes.
std::vector<MeshVertex> WheelMesh(const CarModel& m, float outward) {
  std::vector<MeshVertex> v;
  MeshBuilder b(v);
  const float r = m.wheelRadius, half = m.wheelWidth * 0.5f;
  b.Paint(Color::Bytes(24, 24, 26)).CylinderX({}, r, -half, half, kWheelSegments);
  // The rim's dish just proud of the tyre's face (its thin edge and back are never seen).
  const float face = outward * (half + 0.006f);
  b.Paint(Darker(m.rimColor, 0.55f)).DiscX({}, r * 0.68f, face, outward, kWheelSegments);
  b.Paint(m.rimColor);
  const float sx0 = std::min(face, face + outward * 0.025f),
              sx1 = std::max(face, face + outward * 0.025f);
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 2.0f * 3.14159265f / 5.0f;
    const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
    const float w = r * 0.11f, reach = r * 0.66f;
    // A spoke as a thin slab from the hub to the rim.
    const Vec3 p0{sx1, dir.y * 0.05f + side.y * w, dir.x * 0.05f + side.x * w};
    const Vec3 p1{sx1, dir.y * reach + side.y * w, dir.x * reach + side.x * w};
    const Vec3 p2{sx1, dir.y * reach - side.y * w, dir.x * reach - side.x * w};
    const Vec3 p3{sx1, dir.y * 0.05f - side.y * w, dir.x * 0.05f - side.x * w};
    const float x = outward > 0 ? sx1 : sx0;
    b.QuadFacing({x, p0.y, p0.z}, {x, p1.y, p1.z}, {x, p2.y, p2.z}, {x, p3.y, p3.z},
                 {outward, 0, 0});
  }
  b.Paint(Darker(m.rimColor, 0.8f))
      .CylinderX({}, r * 0.14f, std::min(face, face + outward * 0.04f),
                 std::max(face, face + outward * 0.04f), 8);
  return v;
}

std::vector<MeshVertex> ShadowMesh(const CarModel& m) {
  std::vector<MeshVertex> v;
  MeshBuilder(v).FadedDiscY({0, 0, 0}, {m.width * 0.72f, m.length * 0.62f}, {0, 0, 0, 0.55f},
                            {0, 0, 0, 0}, 20);
  return v;
}

platform::MeshShape& Lamp(platform::SceneObject& parent, const char* name, Vec3 at, Vec3 size,
                          Color color, bool unlit) {
  platform::SceneObject& node = Piece(parent, name, at);
  auto& shape = node.AddComponent<platform::MeshShape>();
  shape.size = size;
  shape.color = color;
  shape.unlit = unlit;
  return shape;
}

}  // namespace

std::vector<std::string> ClampCarModel(CarModel& m) {
  std::vector<std::string> changed;
  auto hold = [&](const char* name, float& value, float lo, float hi) {
    const float held = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    if (held != value) changed.push_back(std::string(name) + " held to " + std::to_string(held));
    value = held;
  };
  hold("length", m.length, 2.5f, 8);
  hold("width", m.width, 1.2f, 3);
  hold("height", m.height, 0.3f, 2);
  hold("rideHeight", m.rideHeight, 0.05f, 1);
  hold("cabinLength", m.cabinLength, 0.6f, m.length - 0.4f);
  hold("cabinHeight", m.cabinHeight, 0.2f, 1.5f);
  const float room = (m.length - m.cabinLength) * 0.5f - 0.1f;
  hold("cabinOffset", m.cabinOffset, -room, room);
  hold("cabinRake", m.cabinRake, 0, 1);
  hold("cabinTaper", m.cabinTaper, 0, 0.3f);
  hold("noseSlope", m.noseSlope, 0, 1);
  hold("tailSlope", m.tailSlope, 0, 1);
  hold("spoilerHeight", m.spoilerHeight, 0, 1);
  hold("wheelRadius", m.wheelRadius, 0.2f, 0.8f);
  hold("wheelWidth", m.wheelWidth, 0.1f, 0.6f);
  hold("track", m.track, 0.8f, m.width + 0.3f);
  hold("wheelBase", m.wheelBase, 1.2f, m.length - 0.4f);
  return changed;
}

CarModelParts BuildCarModel(platform::Runtime& runtime, platform::SceneObject& root,
                            const CarModel& m, Color paint, const std::string& name) {
  CarModelParts parts;
  const std::string prefix = "model/" + name + "/";
  const float axle = m.wheelRadius;
  // The body node sits at axle height, so it tilts about the axles' line.
  platform::SceneObject& body = Piece(root, "Body", {0, axle, 0});
  parts.body = &body;
  const float bottom = m.rideHeight - axle;
  // The meshes are made when first read where nothing draws (StoreMesh).
  ShowMesh(body, platform::StoreMesh(runtime, prefix + "body",
                                     [m, paint, bottom] { return BodyMesh(m, paint, bottom); }));

  // Lamps: glass that glows. Head lamps are always on; the tail lamps are dim red until the
  // car brakes (or its nitro burns), when the car's effects light them.
  const float back = -m.length * 0.5f;
  const float lampY = bottom + m.height * 0.5f;
  const float lampX = m.width * 0.5f - 0.28f;
  // Where the nose's face passes the lamps' height.
  const std::vector<Vec2> outline = BodyOutline(m, bottom);
  const float t = std::clamp((lampY - outline[2].y) / (outline[3].y - outline[2].y), 0.0f, 1.0f);
  const float lampZ = outline[2].x + (outline[3].x - outline[2].x) * t;
  for (float side : {-1.0f, 1.0f}) {
    parts.headLamps.emplace_back(&Lamp(body, side < 0 ? "Head Lamp L" : "Head Lamp R",
                                       {side * lampX, lampY, lampZ - 0.02f}, {0.36f, 0.09f, 0.08f},
                                       Color::Bytes(255, 248, 220), true));
    parts.tailLamps.emplace_back(&Lamp(body, side < 0 ? "Tail Lamp L" : "Tail Lamp R",
                                       {side * lampX, bottom + m.height * 0.62f, back + 0.01f},
                                       {0.42f, 0.1f, 0.06f}, Color::Bytes(110, 10, 12), false));
  }

  // Exhaust pipes under the back bumper.
  const float pipeX = m.width * 0.28f, pipeY = bottom + 0.06f;
  auto pipes = [pipeX, pipeY, back] {
    std::vector<MeshVertex> both;
    for (float side : {-1.0f, 1.0f}) {
      std::vector<MeshVertex> one;
      MeshBuilder(one).Paint(Color::Bytes(150, 150, 155)).CylinderX({}, 0.05f, -0.14f, 0.14f, 8);
      // Along z: turn the cylinder's x axis onto z.
      for (MeshVertex& mv : one) {
        mv.position = {mv.position.z + side * pipeX, mv.position.y + pipeY, mv.position.x + back};
        mv.normal = {mv.normal.z, mv.normal.y, mv.normal.x};
      }
      both.insert(both.end(), one.begin(), one.end());
    }
    return both;
  };
  ShowMesh(Piece(body, "Exhaust Pipes", {}), platform::StoreMesh(runtime, prefix + "pipes", pipes));
  parts.exhaustLeft = {-pipeX, axle + pipeY, back - 0.16f};
  parts.exhaustRight = {pipeX, axle + pipeY, back - 0.16f};

  // The wheels turn about the car's right axis; each node holds its tyre and rim.
  platform::Mesh& left =
      platform::StoreMesh(runtime, prefix + "wheel left", [m] { return WheelMesh(m, -1); });
  platform::Mesh& right =
      platform::StoreMesh(runtime, prefix + "wheel right", [m] { return WheelMesh(m, 1); });
  static constexpr const char* kWheelNames[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int i = 0; i < 4; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float z = i < 2 ? m.wheelBase * 0.5f : -m.wheelBase * 0.5f;
    platform::SceneObject& wheel = Piece(root, kWheelNames[i], {side * m.track * 0.5f, axle, z});
    ShowMesh(wheel, side < 0 ? left : right);
    parts.wheels.emplace_back(&wheel.transform());
  }

  // A soft shadow just above the road; not drawn on the lowest quality.
  platform::SceneObject& shadow = Piece(root, "Shadow", {0, 0.03f, 0});
  ShowMesh(shadow, platform::StoreMesh(runtime, prefix + "shadow", [m] { return ShadowMesh(m); }))
      .minQuality = 1;

  parts.roofHeight = m.rideHeight + m.height + m.cabinHeight;
  return parts;
}

}  // namespace app
