#include "app/scenes/StripScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/view/Light.h"
#include "platform/view/Mesh.h"
#include "platform/view/MeshShape.h"

namespace app {

namespace {

using platform::Color;
using platform::MeshBuilder;
using platform::MeshVertex;
using platform::Vec2;
using platform::Vec3;

constexpr int kVariants = 4;
constexpr float kShoulder = 7.4f;  // the concrete beyond the road's edge
constexpr float kBarrierX = 7.1f;
constexpr float kGroundReach = 160;
constexpr float kLightTreeX = 4.4f;  // across the road from its middle, beyond the far lane
// The sun over the strip: high, from behind the start and the left.
const Vec3 kSunTowards = Vec3{0.45f, -0.8f, 0.4f}.Normalized();

// The roadside's own numbers, so the scenery is the same on every run and never draws from
// the game's random generator.
class Seeded {
 public:
  explicit Seeded(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  float Unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  template <class T, size_t N>
  const T& Pick(const std::array<T, N>& a) {
    return a[std::min(N - 1, static_cast<size_t>(Unit() * static_cast<float>(N)))];
  }

 private:
  uint32_t state_;
};

constexpr std::array<Color, 8> kCrowd{Color{0.9f, 0.2f, 0.2f, 1},  Color{0.2f, 0.4f, 0.9f, 1},
                                      Color{0.95f, 0.8f, 0.2f, 1}, Color{0.95f, 0.95f, 0.95f, 1},
                                      Color{0.2f, 0.7f, 0.3f, 1},  Color{0.95f, 0.5f, 0.1f, 1},
                                      Color{0.6f, 0.3f, 0.7f, 1},  Color{0.15f, 0.15f, 0.18f, 1}};
constexpr std::array<Color, 6> kFacades{
    Color{0.82f, 0.78f, 0.7f, 1}, Color{0.6f, 0.64f, 0.7f, 1},  Color{0.75f, 0.55f, 0.45f, 1},
    Color{0.9f, 0.88f, 0.84f, 1}, Color{0.45f, 0.5f, 0.58f, 1}, Color{0.7f, 0.72f, 0.62f, 1}};
constexpr std::array<Color, 4> kBoards{Color{0.95f, 0.45f, 0.1f, 1}, Color{0.15f, 0.45f, 0.9f, 1},
                                       Color{0.9f, 0.15f, 0.2f, 1}, Color{0.98f, 0.8f, 0.15f, 1}};

// How much of the roadside a piece shows: everything near the camera; further off, where a
// spectator or a window is a few pixels across and half lost in the haze, the small parts go
// and neighbours merge. The levels draw the same random numbers, so they show the same things.
enum class Level { Near, Middle, Distant };
constexpr std::array<Level, 3> kLevels{Level::Near, Level::Middle, Level::Distant};
// Where each level takes over from the one before (world units from the camera).
constexpr float kMiddleFrom = 80;
constexpr float kDistantFrom = 150;

MeshBuilder Baked(std::vector<MeshVertex>& out) {
  MeshBuilder b(out);
  b.BakeSun(kSunTowards, 0.62f, 0.55f);
  return b;
}

platform::MeshShape& Show(platform::SceneObject& node, platform::Mesh& mesh, int minQuality,
                          bool unlit = true) {
  auto& shape = node.AddComponent<platform::MeshShape>();
  shape.shape = platform::ShapeKind::Mesh;
  shape.mesh = &mesh;
  shape.unlit = unlit;
  shape.minQuality = minQuality;
  return shape;
}

// One level of a detail on node: drawn only over that level's distances.
void ShowLevel(platform::SceneObject& node, platform::Mesh& mesh, int minQuality, Level level) {
  platform::MeshShape& shape = Show(node, mesh, minQuality);
  shape.minDistance = level == Level::Near     ? 0
                      : level == Level::Middle ? kMiddleFrom
                                               : kDistantFrom;
  shape.maxDistance = level == Level::Near     ? kMiddleFrom
                      : level == Level::Middle ? kDistantFrom
                                               : 0;
}

const char* LevelSuffix(Level level) {
  return level == Level::Near ? "" : level == Level::Middle ? " middle" : " distant";
}

// A flat face lying on the ground (y up) between two corners.
void Flat(MeshBuilder& b, float x0, float z0, float x1, float z1, float y) {
  b.Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
}

// The road, its markings, the shoulders and the mown grass beside it: the colours change in
// bands across the road so the eye feels the speed.
std::vector<MeshVertex> RoadMesh(float length, int variant) {
  std::vector<MeshVertex> v;
  MeshBuilder b = Baked(v);
  const float half = length * 0.5f;
  constexpr float kBand = 3.0f;
  const int bands = std::max(1, static_cast<int>(std::lround(length / kBand)));
  const float band = length / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    const float z0 = -half + band * static_cast<float>(i), z1 = z0 + band;
    const float tone = (i + variant) % 2 == 0 ? 0.0f : 0.025f;
    b.Paint({0.25f + tone, 0.26f + tone, 0.29f + tone, 1});
    Flat(b, -kRoadWidth * 0.5f, z0, kRoadWidth * 0.5f, z1, 0);
    // The centre line: dashes half a band long.
    b.Paint({0.95f, 0.95f, 0.92f, 1});
    Flat(b, -0.1f, z0 + band * 0.25f, 0.1f, z0 + band * 0.75f, 0.008f);
    // Mown grass in bands, then the shoulder's concrete.
    for (float side : {-1.0f, 1.0f}) {
      const float g = (i + variant) % 2 == 0 ? 0.0f : 0.05f;
      b.Paint({0.36f + g, 0.56f + g, 0.26f + g * 0.5f, 1});
      Flat(b, side < 0 ? -kGroundReach : kShoulder, z0, side < 0 ? -kShoulder : kGroundReach, z1,
           -0.02f);
    }
  }
  // Rubber laid down by the tyres in each lane.
  b.Paint({0.16f, 0.16f, 0.18f, 1});
  for (float lane : {-kLaneOffset, kLaneOffset})
    for (float track : {-0.82f, 0.82f})
      Flat(b, lane + track - 0.28f, -half, lane + track + 0.28f, half, 0.004f);
  for (float side : {-1.0f, 1.0f}) {
    b.Paint({0.95f, 0.95f, 0.92f, 1});
    const float edge = side * (kRoadWidth * 0.5f - 0.35f);
    Flat(b, edge - 0.09f, -half, edge + 0.09f, half, 0.008f);
    b.Paint({0.62f, 0.62f, 0.6f, 1});
    const float inner = side * kRoadWidth * 0.5f, outer = side * kShoulder;
    Flat(b, std::min(inner, outer), -half, std::max(inner, outer), half, -0.005f);
  }
  return v;
}

// Concrete barriers with painted panels, and a lamp post on each side.
std::vector<MeshVertex> BarrierMesh(float length, int variant) {
  std::vector<MeshVertex> v;
  MeshBuilder b = Baked(v);
  const float half = length * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * kBarrierX;
    b.Paint({0.78f, 0.78f, 0.76f, 1}).Box({x - 0.25f, 0, -half}, {x + 0.25f, 0.85f, half});
    // Red and white panels on the face towards the road.
    const int panels = std::max(1, static_cast<int>(length / 3.0f));
    const float w = length / static_cast<float>(panels);
    for (int i = 0; i < panels; ++i) {
      b.Paint((i + variant) % 2 == 0 ? Color{0.85f, 0.12f, 0.12f, 1}
                                     : Color{0.96f, 0.96f, 0.96f, 1});
      // A painted face just off the concrete, towards the road.
      const float face = x - side * 0.26f;
      const float z0 = -half + w * static_cast<float>(i) + 0.05f, z1 = z0 + w - 0.1f;
      b.QuadFacing({face, 0.25f, z0}, {face, 0.25f, z1}, {face, 0.75f, z1}, {face, 0.75f, z0},
                   {-side, 0, 0});
    }
    // The lamp post: pole, arm over the road, the lamp.
    const float postX = side * (kBarrierX + 0.7f);
    const float z = side < 0 ? -half * 0.5f : half * 0.5f;
    b.Paint({0.55f, 0.57f, 0.6f, 1}).CylinderY({postX, 0, z}, 0.09f, 7.5f, 6);
    b.Box({std::min(postX, postX - side * 2.2f), 7.3f, z - 0.07f},
          {std::max(postX, postX - side * 2.2f), 7.45f, z + 0.07f});
    b.Paint({1, 0.97f, 0.85f, 1});
    const float lampX = postX - side * 2.0f;
    b.Box({lampX - 0.35f, 7.12f, z - 0.16f}, {lampX + 0.35f, 7.3f, z + 0.16f});
  }
  return v;
}

void Tree(MeshBuilder& b, Seeded& r, float x, float z, Level level) {
  const float s = r.Range(0.8f, 1.5f);
  const int sides = level == Level::Distant ? 5 : 7;
  b.Paint({0.42f, 0.3f, 0.2f, 1}).CylinderY({x, 0, z}, 0.22f * s, 1.6f * s, sides - 2);
  const float g = r.Range(0, 0.1f);
  b.Paint({0.16f + g, 0.42f + g, 0.2f, 1}).ConeY({x, 1.2f * s, z}, 1.7f * s, 3.2f * s, sides);
  b.Paint({0.2f + g, 0.5f + g, 0.22f, 1}).ConeY({x, 2.8f * s, z}, 1.2f * s, 2.6f * s, sides);
}

void Building(MeshBuilder& b, MeshBuilder* windows, Seeded& r, float side, float x, float z,
              float depth, Level level) {
  const float w = r.Range(7, 14), h = r.Range(8, 26);
  const float near = side < 0 ? x + depth * 0.5f : x - depth * 0.5f;
  b.Paint(r.Pick(kFacades))
      .Box({x - depth * 0.5f, 0, z - w * 0.5f}, {x + depth * 0.5f, h, z + w * 0.5f});
  b.Paint({0.3f, 0.3f, 0.33f, 1});
  b.Box({x - depth * 0.5f - 0.2f, h, z - w * 0.5f - 0.2f},
        {x + depth * 0.5f + 0.2f, h + 0.5f, z + w * 0.5f + 0.2f});
  if (windows == nullptr) return;
  // Rows of windows on the face towards the road; in the distance each row one band.
  windows->Paint({0.32f, 0.45f, 0.62f, 1});
  const float face = near - side * 0.02f;
  const Vec3 out{-side, 0, 0};
  for (float y = 2; y + 1.4f < h; y += 3) {
    float first = 0, last = 0;
    for (float wz = z - w * 0.5f + 1; wz + 1.2f < z + w * 0.5f; wz += 2.2f) {
      if (first == 0) first = wz;
      last = wz + 1.2f;
      if (level == Level::Distant) continue;
      windows->QuadFacing({face, y, wz}, {face, y, wz + 1.2f}, {face, y + 1.5f, wz + 1.2f},
                          {face, y + 1.5f, wz}, out);
    }
    if (level == Level::Distant && last > first)
      windows->QuadFacing({face, y, first}, {face, y, last}, {face, y + 1.5f, last},
                          {face, y + 1.5f, first}, out);
  }
}

// One row of a stand as the faces of a box from the ground to its seat at y that can be seen:
// its front only above the row before it (below, that row stands in front of it), no floor,
// the back wall for the last row alone. A stand's rows cover much of the screen, where every
// hidden face still costs a software renderer its pixels.
void StandRow(MeshBuilder& b, float side, float x0, float x1, float below, float y, float z0,
              float z1, bool last) {
  const float lo = std::min(x0, x1), hi = std::max(x0, x1);
  b.QuadFacing({lo, y, z0}, {hi, y, z0}, {hi, y, z1}, {lo, y, z1}, {0, 1, 0});
  b.QuadFacing({x0, below, z0}, {x0, y, z0}, {x0, y, z1}, {x0, below, z1}, {-side, 0, 0});
  b.QuadFacing({lo, 0, z0}, {hi, 0, z0}, {hi, y, z0}, {lo, y, z0}, {0, 0, -1});
  b.QuadFacing({lo, 0, z1}, {hi, 0, z1}, {hi, y, z1}, {lo, y, z1}, {0, 0, 1});
  if (last) b.QuadFacing({x1, 0, z0}, {x1, y, z0}, {x1, y, z1}, {x1, 0, z1}, {side, 0, 0});
}

// A stand of stepped rows facing the road, under a roof; the crowd is a detail of its own.
void Grandstand(MeshBuilder& b, MeshBuilder* crowd, Seeded& r, float side, float z0, float z1,
                Level level) {
  constexpr int kRows = 6;
  const float front = side * 9.5f;
  for (int i = 0; i < kRows; ++i) {
    const float x0 = front + side * 1.2f * static_cast<float>(i);
    const float x1 = x0 + side * 1.2f;
    const float y = 0.6f + 0.7f * static_cast<float>(i);
    b.Paint(i % 2 == 0 ? Color{0.75f, 0.76f, 0.8f, 1} : Color{0.65f, 0.66f, 0.7f, 1});
    StandRow(b, side, x0, x1, i == 0 ? 0 : y - 0.7f, y, z0, z1, i == kRows - 1);
    if (crowd == nullptr) continue;
    // Each spectator a flat figure facing the road: few corners for a full stand. A little
    // way off the heads go; in the distance three neighbours stand as one.
    const float cx = (x0 + x1) * 0.5f;
    const Vec3 n{-side, 0, 0};
    int inGroup = 0;
    float groupFrom = 0;
    for (float z = z0 + 0.4f; z < z1 - 0.4f; z += r.Range(0.55f, 0.9f)) {
      if (r.Unit() < 0.15f) continue;
      const Color shirt = r.Pick(kCrowd);
      if (level == Level::Distant) {
        if (inGroup++ == 0) {
          groupFrom = z - 0.21f;
          crowd->Paint(shirt);
        }
        if (inGroup < 3) continue;
        inGroup = 0;
        crowd->QuadFacing({cx, y, groupFrom}, {cx, y, z + 0.21f}, {cx, y + 0.9f, z + 0.21f},
                          {cx, y + 0.9f, groupFrom}, n);
        continue;
      }
      crowd->Paint(shirt);
      crowd->QuadFacing({cx, y, z - 0.21f}, {cx, y, z + 0.21f}, {cx, y + 0.75f, z + 0.21f},
                        {cx, y + 0.75f, z - 0.21f}, n);
      if (level != Level::Near) continue;
      crowd->Paint({0.93f, 0.78f, 0.62f, 1});
      crowd->QuadFacing({cx, y + 0.75f, z - 0.13f}, {cx, y + 0.75f, z + 0.13f},
                        {cx, y + 1.02f, z + 0.13f}, {cx, y + 1.02f, z - 0.13f}, n);
    }
  }
  const float back = front + side * 1.2f * kRows;
  b.Paint({0.55f, 0.57f, 0.62f, 1});
  for (float z : {z0 + 0.3f, z1 - 0.3f}) {
    b.Box({std::min(back, back + side * 0.3f), 0, z - 0.15f},
          {std::max(back, back + side * 0.3f), 7.6f, z + 0.15f});
  }
  b.Paint({0.9f, 0.32f, 0.12f, 1});
  b.Box({std::min(front - side * 0.5f, back + side * 0.3f), 7.5f, z0 - 0.3f},
        {std::max(front - side * 0.5f, back + side * 0.3f), 7.9f, z1 + 0.3f});
}

void Billboard(MeshBuilder& b, Seeded& r, float side, float z) {
  const float x = side * 12;
  b.Paint({0.4f, 0.4f, 0.42f, 1});
  for (float dz : {-2.5f, 2.5f})
    b.Box({x - 0.12f, 0, z + dz - 0.12f}, {x + 0.12f, 4, z + dz + 0.12f});
  b.Paint(r.Pick(kBoards)).Box({x - 0.15f, 3.5f, z - 3.5f}, {x + 0.15f, 6.5f, z + 3.5f});
  b.Paint({0.98f, 0.98f, 0.96f, 1});
  b.Box({x - side * 0.17f - 0.02f, 4.4f, z - 2.4f}, {x - side * 0.17f + 0.02f, 5.6f, z + 2.4f});
}

struct Roadside {
  std::vector<MeshVertex> base, detail, far;
};

// What stands beside one variant of the road: a stand or a billboard near the barrier,
// buildings further out and trees between, from the variant's seed.
Roadside RoadsideMeshes(float length, int variant, Level level) {
  Roadside out;
  MeshBuilder base = Baked(out.base), detail = Baked(out.detail), far = Baked(out.far);
  Seeded r(static_cast<uint32_t>(variant + 1));
  const float half = length * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const bool stand = (variant == 0 && side < 0) || (variant == 3 && side > 0);
    if (stand) {
      Grandstand(base, &detail, r, side, -half + 0.5f, half - 0.5f, level);
    } else if (variant == 2 && side > 0) {
      Billboard(base, r, side, 0);
    } else {
      for (int i = 0; i < 2; ++i)
        Tree(detail, r, side * r.Range(10.5f, 15), r.Range(-half, half), level);
    }
    // Buildings past the stands and trees.
    if (variant != 2 || side < 0) {
      const float depth = r.Range(8, 14);
      Building(base, &detail, r, side, side * r.Range(26, 34), r.Range(-half * 0.4f, half * 0.4f),
               depth, level);
    }
    for (int i = 0; i < 3; ++i)
      Tree(detail, r, side * r.Range(18, 45), r.Range(-half, half), level);
    for (int i = 0; i < 4; ++i) Tree(far, r, side * r.Range(40, 90), r.Range(-half, half), level);
  }
  return out;
}

// Made by its maker on the first request, then kept: meshes that come from one making.
template <class T>
class MadeOnce {
 public:
  explicit MadeOnce(std::function<T()> make) : make_(std::move(make)) {}
  T& Get() {
    if (!made_) made_ = make_();
    return *made_;
  }

 private:
  std::function<T()> make_;
  std::optional<T> made_;
};

// A chequered band across the road (the finish line) or a banner: rows of squares.
void Chequer(MeshBuilder& b, Vec3 origin, Vec3 across, Vec3 up, int columns, int rows,
             Vec3 normal) {
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      b.Paint((i + j) % 2 == 0 ? Color{0.08f, 0.08f, 0.1f, 1} : Color{0.97f, 0.97f, 0.97f, 1});
      const Vec3 p = origin + across * static_cast<float>(i) + up * static_cast<float>(j);
      b.QuadFacing(p, p + across, p + across + up, p + up, normal);
    }
}

// Two pillars and a beam across the road at height.
void Gantry(MeshBuilder& b, float height, Color pillars, Color beam) {
  const float x = kRoadWidth * 0.5f + 0.9f;
  b.Paint(pillars);
  for (float side : {-1.0f, 1.0f})
    b.Box({side * x - 0.3f, 0, -0.3f}, {side * x + 0.3f, height + 0.6f, 0.3f});
  b.Paint(beam).Box({-x - 0.3f, height, -0.35f}, {x + 0.3f, height + 0.6f, 0.35f});
}

platform::SceneObject& Prop(platform::Scene& scene, const char* name, Vec3 at,
                            platform::SceneObject* parent = nullptr) {
  platform::SceneObject& node = scene.CreateObject(name, parent);
  if (parent != nullptr) {
    node.transform().SetLocalPosition(at);
  } else {
    node.transform().SetPosition(at);
  }
  return node;
}

}  // namespace

std::vector<platform::Handle<platform::SceneObject>> RoadPieceTemplates(platform::Runtime& runtime,
                                                                        float length) {
  std::vector<platform::Handle<platform::SceneObject>> pieces;
  for (int v = 0; v < kVariants; ++v) {
    const std::string name = "race/Road Piece " + std::to_string(v + 1);
    if (platform::SceneObject* existing = runtime.LoadTemplate(name)) {
      const auto* box = existing->GetComponent<platform::BoxCollider>();
      if (box != nullptr && box->size.z == length) {
        pieces.emplace_back(existing);
        continue;
      }
    }
    platform::SceneObject& piece = runtime.templates().CreateObject("Road Piece");
    // The cars stand on it: the spawn rays land on this box.
    auto& collider = piece.AddComponent<platform::BoxCollider>();
    collider.size = {kRoadWidth, 0.2f, length};
    collider.center = {0, -0.1f, 0};
    const std::string prefix = "strip/piece " + std::to_string(v + 1) + "/";
    // The meshes are made when first drawn.
    Show(piece,
         platform::StoreMesh(runtime, prefix + "road", [length, v] { return RoadMesh(length, v); }),
         0);
    Show(piece.scene().CreateObject("Barriers", &piece),
         platform::StoreMesh(runtime, prefix + "barriers",
                             [length, v] { return BarrierMesh(length, v); }),
         0);
    platform::SceneObject& detail = piece.scene().CreateObject("Roadside Detail", &piece);
    platform::SceneObject& far = piece.scene().CreateObject("Roadside Far", &piece);
    for (Level level : kLevels) {
      // The three meshes of a level come from one making, done for the first one drawn.
      auto side = std::make_shared<MadeOnce<Roadside>>(
          [length, v, level] { return RoadsideMeshes(length, v, level); });
      const std::string suffix = LevelSuffix(level);
      if (level == Level::Near)
        Show(piece.scene().CreateObject("Roadside", &piece),
             platform::StoreMesh(runtime, prefix + "roadside",
                                 [side] { return std::move(side->Get().base); }),
             0);
      ShowLevel(detail,
                platform::StoreMesh(runtime, prefix + "roadside detail" + suffix,
                                    [side] { return std::move(side->Get().detail); }),
                1, level);
      ShowLevel(far,
                platform::StoreMesh(runtime, prefix + "roadside far" + suffix,
                                    [side] { return std::move(side->Get().far); }),
                2, level);
    }
    runtime.AddTemplateResource(name, piece);
    pieces.emplace_back(&piece);
  }
  return pieces;
}

StartLights BuildStart(platform::Scene& scene) {
  platform::Runtime& runtime = scene.runtime();
  platform::SceneObject& start = Prop(scene, "Start Line", {0, 0, 0});
  std::vector<MeshVertex> v;
  MeshBuilder b = Baked(v);
  b.Paint({0.97f, 0.97f, 0.95f, 1});
  Flat(b, -kRoadWidth * 0.5f + 0.3f, -0.3f, kRoadWidth * 0.5f - 0.3f, 0.3f, 0.012f);
  // The staging boxes behind the line, one per lane.
  for (float lane : {-kLaneOffset, kLaneOffset}) {
    Flat(b, lane - 1.3f, -5.2f, lane - 1.15f, -0.3f, 0.012f);
    Flat(b, lane + 1.15f, -5.2f, lane + 1.3f, -0.3f, 0.012f);
  }
  // The gantry over the road a little ahead of the line, the banner on its beam.
  std::vector<MeshVertex> g;
  MeshBuilder gb = Baked(g);
  Gantry(gb, 6.2f, {0.25f, 0.26f, 0.3f, 1}, {0.25f, 0.26f, 0.3f, 1});
  gb.Paint({0.95f, 0.45f, 0.1f, 1}).Box({-4.2f, 6.25f, -0.5f}, {4.2f, 6.75f, -0.36f});
  Chequer(gb, {-6.9f, 6.25f, -0.52f}, {0.45f, 0, 0}, {0, 0.25f, 0}, 6, 2, {0, 0, -1});
  Chequer(gb, {4.2f, 6.25f, -0.52f}, {0.45f, 0, 0}, {0, 0.25f, 0}, 6, 2, {0, 0, -1});
  // The light tree hangs from the beam over the far shoulder, clear of the chase cameras,
  // which follow the cars at its height down the middle of the road.
  gb.Paint({0.12f, 0.12f, 0.14f, 1})
      .Box({kLightTreeX - 0.75f, 2.9f, -0.3f}, {kLightTreeX + 0.75f, 6.2f, 0.3f});
  Show(start, platform::StoreMesh(runtime, "strip/start line", std::move(v)), 0);
  platform::SceneObject& gantry = Prop(scene, "Start Gantry", {0, 0, 9});
  Show(gantry, platform::StoreMesh(runtime, "strip/start gantry", std::move(g)), 0);

  StartLights lights;
  auto colour = [&](const char* name, Color color, float y) {
    platform::SceneObject& lamp = Prop(scene, name, {kLightTreeX, y, 8.4f});
    auto& light = lamp.AddComponent<platform::Light>();
    light.color = color;
    // A glow on the cars at the line and under the tree; brighter or wider, it paints the
    // near car's roof in the lamp's colour for the first seconds of the race.
    light.intensity = 1.0f;
    light.range = 8;
    lamp.SetActive(false);
    for (float x : {-0.38f, 0.38f}) {
      platform::SceneObject& glass =
          Prop(scene, "Lamp Glass", {kLightTreeX + x, y, -0.38f}, &gantry);
      auto& shape = glass.AddComponent<platform::MeshShape>();
      shape.shape = platform::ShapeKind::Sphere;
      shape.size = {0.52f, 0.52f, 0.52f};
      shape.color = {color.r * 0.22f + 0.05f, color.g * 0.22f + 0.05f, color.b * 0.22f + 0.05f, 1};
      shape.glowWith = &light;
      shape.glowColor = {std::min(1.0f, color.r + 0.15f), std::min(1.0f, color.g + 0.15f),
                         std::min(1.0f, color.b + 0.15f), 1};
    }
    return &lamp;
  };
  lights.red = colour("Red Light", Color::Red(), 5.5f);
  lights.yellow = colour("Yellow Light", Color::Bytes(255, 190, 0), 4.55f);
  lights.green = colour("Green Light", Color::Bytes(30, 255, 60), 3.6f);

  // Stands on both sides of the start, full of people.
  platform::SceneObject& standNode = Prop(scene, "Start Stands", {0, 0, 0});
  platform::SceneObject& crowdNode = Prop(scene, "Start Crowd", {}, &standNode);
  for (Level level : kLevels) {
    struct Stands {
      std::vector<MeshVertex> stands, crowd;
    };
    auto made = std::make_shared<MadeOnce<Stands>>([level] {
      Stands out;
      MeshBuilder sb = Baked(out.stands), cb = Baked(out.crowd);
      Seeded r(99);
      Grandstand(sb, &cb, r, -1, -22, 16, level);
      Grandstand(sb, &cb, r, 1, -14, 20, level);
      return out;
    });
    if (level == Level::Near)
      Show(standNode,
           platform::StoreMesh(runtime, "strip/start stands",
                               [made] { return std::move(made->Get().stands); }),
           0);
    ShowLevel(crowdNode,
              platform::StoreMesh(runtime, std::string("strip/start crowd") + LevelSuffix(level),
                                  [made] { return std::move(made->Get().crowd); }),
              1, level);
  }

  platform::SceneObject& sun = Prop(scene, "Sun", {0, 50, 0});
  sun.transform().SetRotation(platform::Quat::LookRotation(kSunTowards));
  auto& light = sun.AddComponent<platform::Light>();
  light.kind = platform::LightKind::Directional;
  light.color = Color::Bytes(255, 246, 230);
  light.intensity = 0.95f;
  return lights;
}

namespace {

std::vector<MeshVertex> FinishArchMesh() {
  std::vector<MeshVertex> v;
  MeshBuilder b = Baked(v);
  // The chequered line on the road.
  Chequer(b, {-kRoadWidth * 0.5f, 0.014f, -0.5f}, {0.5f, 0, 0}, {0, 0, 0.5f},
          static_cast<int>(kRoadWidth / 0.5f), 2, {0, 1, 0});
  // The arch: pillars, a beam and a chequered banner on both faces.
  Gantry(b, 6.5f, {0.9f, 0.9f, 0.92f, 1}, {0.18f, 0.18f, 0.2f, 1});
  for (float z : {-0.37f, 0.37f}) {
    const Vec3 n{0, 0, z < 0 ? -1.0f : 1.0f};
    Chequer(b, {-6, 6.5f, z}, {0.6f, 0, 0}, {0, 0.3f, 0}, 20, 2, n);
  }
  // Flags on poles beside the road.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 9;
    b.Paint({0.8f, 0.8f, 0.82f, 1}).CylinderY({x, 0, 1.5f}, 0.07f, 5.5f, 6);
    Chequer(b, {x, 3.9f, 1.5f}, {0, 0, 0.4f}, {0, 0.4f, 0}, 4, 4, {-side, 0, 0});
    Chequer(b, {x + side * 0.01f, 3.9f, 1.5f}, {0, 0, 0.4f}, {0, 0.4f, 0}, 4, 4, {side, 0, 0});
  }
  return v;
}

}  // namespace

void AddFinishArch(platform::Runtime& runtime, platform::SceneObject& node) {
  platform::Mesh* mesh = runtime.LoadResource<platform::Mesh>("strip/finish arch");
  if (mesh == nullptr) {
    // Made when first read where nothing draws (StoreMesh).
    mesh = &platform::StoreMesh(runtime, "strip/finish arch", [] { return FinishArchMesh(); });
  }
  Show(node, *mesh, 0);
}

}  // namespace app
