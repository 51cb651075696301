#include "platform/backend/desktop/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/Camera.h"
#include "platform/view/Light.h"
#include "platform/view/ParticleSystem.h"

namespace platform {

namespace {

// Hemisphere ambient, then each lamp: diffuse and a little shine, all at the corners; distant
// corners fade into the sky colour so the road runs out into a horizon instead of stopping
// at a clip plane.
constexpr const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iNormal0;
layout(location = 7) in vec4 iNormal1;
layout(location = 8) in vec4 iNormal2;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w kind (0 point, 1 directional, 2 spot)
uniform vec4 uLightDir[8];    // xyz direction the light travels, w cosine of the cone's half
uniform vec4 uLightColor[8];  // rgb colour times intensity, w range
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 vColor;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  gl_Position = uViewProj * vec4(world, 1.0);
  vec4 base = aColor * iColor;
  vec3 lit = base.rgb;
  if (iNormal0.w < 0.5) {
    vec3 n = normalize(vec3(dot(iNormal0.xyz, aNormal), dot(iNormal1.xyz, aNormal),
                            dot(iNormal2.xyz, aNormal)));
    vec3 toEye = normalize(uCameraPos - world);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l;
      float fall = 1.0;
      if (uLightPos[i].w == 1.0) {
        l = -normalize(uLightDir[i].xyz);
      } else {
        vec3 d = uLightPos[i].xyz - world;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        float r = clamp(dist / max(uLightColor[i].w, 1e-4), 0.0, 1.0);
        fall = (1.0 - r * r) * (1.0 - r * r);
        if (uLightPos[i].w == 2.0) {
          float c = dot(-l, normalize(uLightDir[i].xyz));
          fall *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.2), c);
        }
      }
      float diffuse = max(dot(n, l), 0.0);
      light += uLightColor[i].rgb * diffuse * fall;
      vec3 h = normalize(l + toEye);
      shine += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 24.0) * 0.3 * fall * step(0.0, diffuse);
    }
    lit = base.rgb * light + shine;
  }
  float dist = length(world - uCameraPos);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  vColor = vec4(mix(lit, uFogColor, fog * (2.0 - fog)), base.a);
}
)";

// Baked scenery and glowing lamps carry their light in their colours: only placement and fog,
// which matters on a software renderer, where corners are worked out one by one.
constexpr const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 vColor;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  gl_Position = uViewProj * vec4(world, 1.0);
  vec4 base = aColor * iColor;
  float dist = length(world - uCameraPos);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  vColor = vec4(mix(base.rgb, uFogColor, fog * (2.0 - fog)), base.a);
}
)";

constexpr const char* kShapeFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The sky, drawn behind everything (at the far plane, where no solid stands): for each pixel
// the direction it looks in; above the horizon a gradient from the haze at the horizon to the
// camera's colour overhead, below it the ground fading into the haze.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform vec3 uTop;
uniform vec3 uHaze;
uniform vec3 uGround;
uniform int uHasHorizon;
uniform float uBands;
out vec3 vColor;
// A strip of bands across the screen, bottom to top; the gradient is worked out at its
// corners, so each pixel only takes the colour between them.
void main() {
  float row = float(gl_VertexID / 2) / uBands;
  vec2 p = vec2((gl_VertexID & 1) * 2.0 - 1.0, row * 2.0 - 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
  if (uHasHorizon == 0) {  // no camera: a plain backdrop
    vColor = mix(uHaze, uTop, row);
    return;
  }
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec3 d = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vColor = d.y >= 0.0 ? mix(uHaze, uTop, sqrt(clamp(d.y * 1.4, 0.0, 1.0)))
                      : mix(uHaze, uGround, clamp(-d.y * 5.0, 0.0, 1.0));
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Bands of the sky's strip: enough for the gradient to look smooth.
constexpr int kSkyBands = 24;
// How far below the horizon (the downward part of a unit direction) the ground has faded in
// fully: the sky shader's ground blend reaches 1 there.
constexpr float kGroundFull = 0.2f;

// The upward part of the unit direction the view looks in through a point of the screen
// (x, y in -1..1), as the sky shader works it out.
float ViewRise(const Mat4& inverseViewProj, float x, float y) {
  auto unproject = [&](float z) {
    const Mat4& m = inverseViewProj;
    const float w = m.at(3, 0) * x + m.at(3, 1) * y + m.at(3, 2) * z + m.at(3, 3);
    const Vec3 p{m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z + m.at(0, 3),
                 m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z + m.at(1, 3),
                 m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) * z + m.at(2, 3)};
    return p * (1.0f / w);
  };
  const Vec3 d = unproject(1) - unproject(-1);
  const float length = d.Length();
  return length > 0 ? d.y / length : 0;
}

// Particles: sprites facing the camera, round and soft (smoke, flames) or stretched along
// their flight (speed lines, sparks); they fade out over their life.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iStretch;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = iColor;
  vec3 centre = iCentreSize.xyz;
  float size = iCentreSize.w;
  vec3 p;
  if (iStretch.w > 0.0) {
    vec3 along = iStretch.xyz;
    vec3 across = normalize(cross(along, centre - uCameraPos)) * size * 0.5;
    p = centre + along * (aCorner.x * iStretch.w * 0.5) + across * aCorner.y;
  } else {
    p = centre + (uRight * aCorner.x + uUp * aCorner.y) * size * 0.5;
  }
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r2 = dot(vCorner, vCorner);
  if (r2 > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r2));
}
)";

// The sort key of a drawn shape: blended after solid, lit before unlit, then by mesh (its first
// corner in the shared buffer); mirrored placements in runs of their own.
constexpr uint32_t kBlendedBit = 1u << 31;
constexpr uint32_t kUnlitBit = 1u << 30;
constexpr uint32_t kMirroredBit = 1u << 29;

// Room in the streamed buffers for one frame.
constexpr size_t kMaxInstances = 4096;
constexpr size_t kMaxParticles = 8192;

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Opaque, whatever the two colours' alpha.
Color Mixed(Color a, Color b, float t) {
  Color c = LerpColor(a, b, t);
  c.a = 1;
  return c;
}

// The pale band at the horizon, which distant things fade into.
Color Haze(Color background) { return Mixed(background, Color::White(), 0.45f); }

// The colour the sky shows well below the horizon, where no solid stands.
Color SkyGround(Color background) {
  return Mixed(Scaled(background, 0.5f), Color{0.36f, 0.38f, 0.3f, 1}, 0.7f);
}

void SetInstanceAttributes(GLuint firstLocation, int vec4s, size_t stride, size_t offset) {
  for (int i = 0; i < vec4s; ++i) {
    const GLuint loc = firstLocation + static_cast<GLuint>(i);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset + static_cast<size_t>(i) * 16));
  }
}

// A corner's bytes, as the key that finds its twins within a mesh (alike to the bit: a
// corner is shared only where nothing of it differs).
std::string_view CornerKey(const MeshVertex& v) {
  static_assert(sizeof(MeshVertex) == 10 * sizeof(float), "a corner is ten floats, no padding");
  return {reinterpret_cast<const char*>(&v), sizeof(MeshVertex)};
}

// Moves the elements that pass to the front, each group keeping its order, without taking
// memory as std::stable_partition does (the lists are short).
template <class T, class Pass>
void StableToFront(std::vector<T>& v, Pass pass) {
  auto front = v.begin();
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!pass(*it)) continue;
    std::rotate(front, it, it + 1);
    ++front;
  }
}

}  // namespace

bool SceneDrawer::Init(std::string& error) {
  shapes_ = BuildProgram(kShapeVertex, kShapeFragment, error);
  if (!shapes_) return false;
  unlit_ = BuildProgram(kUnlitVertex, kShapeFragment, error);
  if (!unlit_) return false;
  unlitU_ = {glGetUniformLocation(unlit_.get(), "uViewProj"),
             glGetUniformLocation(unlit_.get(), "uCameraPos"),
             glGetUniformLocation(unlit_.get(), "uFogColor"),
             glGetUniformLocation(unlit_.get(), "uFogRange")};
  sky_ = BuildProgram(kSkyVertex, kSkyFragment, error);
  if (!sky_) return false;
  particles_ = BuildProgram(kParticleVertex, kParticleFragment, error);
  if (!particles_) return false;

  const GLuint p = shapes_.get();
  u_ = {glGetUniformLocation(p, "uViewProj"),      glGetUniformLocation(p, "uAmbientSky"),
        glGetUniformLocation(p, "uAmbientGround"), glGetUniformLocation(p, "uLightCount"),
        glGetUniformLocation(p, "uLightPos"),      glGetUniformLocation(p, "uLightDir"),
        glGetUniformLocation(p, "uLightColor"),    glGetUniformLocation(p, "uCameraPos"),
        glGetUniformLocation(p, "uFogColor"),      glGetUniformLocation(p, "uFogRange")};
  skyU_ = {glGetUniformLocation(sky_.get(), "uInverseViewProj"),
           glGetUniformLocation(sky_.get(), "uTop"),
           glGetUniformLocation(sky_.get(), "uHaze"),
           glGetUniformLocation(sky_.get(), "uGround"),
           glGetUniformLocation(sky_.get(), "uHasHorizon"),
           glGetUniformLocation(sky_.get(), "uBands")};
  pu_ = {glGetUniformLocation(particles_.get(), "uViewProj"),
         glGetUniformLocation(particles_.get(), "uRight"),
         glGetUniformLocation(particles_.get(), "uUp"),
         glGetUniformLocation(particles_.get(), "uCameraPos")};

  unitMeshes_[0].editVertices() = BuildUnitBox();
  unitMeshes_[1].editVertices() = BuildUnitCylinder();
  unitMeshes_[2].editVertices() = BuildUnitPlane();
  unitMeshes_[3].editVertices() = BuildUnitSphere();

  instanceStream_.Init(kMaxInstances * sizeof(Instance));
  particleStream_.Init(kMaxParticles * sizeof(ParticleInstance));

  shapeVao_ = MakeVertexArray();
  meshVbo_ = MakeBuffer();
  meshIndices_ = MakeBuffer();
  glBindVertexArray(shapeVao_.get());
  for (GLuint i = 0; i < 10; ++i) glEnableVertexAttribArray(i);
  for (GLuint i = 3; i < 10; ++i) glVertexAttribDivisor(i, 1);
  for (const Mesh& m : unitMeshes_) meshOrder_.push_back(&m);
  RebuildMeshBuffer();

  skyVao_ = MakeVertexArray();

  particleVao_ = MakeVertexArray();
  particleCorners_ = MakeBuffer();
  glBindVertexArray(particleVao_.get());
  static constexpr float kCorners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_.get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  for (GLuint i = 1; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);

  shapeList_.reserve(kMaxInstances);
  instances_.reserve(kMaxInstances);
  items_.reserve(kMaxInstances);
  lightList_.reserve(64);
  systems_.reserve(64);
  return true;
}

void SceneDrawer::RebuildMeshBuffer() {
  // Meshes that are gone leave the buffer; the rest are laid out afresh.
  std::vector<const Mesh*> live;
  for (const Mesh& m : unitMeshes_) live.push_back(&m);
  std::erase_if(meshHandles_, [](const Handle<Mesh>& h) { return !h; });
  for (const Handle<Mesh>& h : meshHandles_) live.push_back(h.Get());
  size_t total = 0;
  for (const Mesh* m : live) total += m->vertices().size();
  std::vector<MeshVertex> all;
  std::vector<GLuint> indices;
  all.reserve(total);
  indices.reserve(total);
  std::unordered_map<std::string_view, GLuint> shared;
  ranges_.clear();
  for (const Mesh* m : live) {
    MeshRange r;
    r.first = static_cast<GLint>(indices.size());
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : m->vertices()) {
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
            std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
            std::max(hi.z, v.position.z)};
    }
    if (!m->vertices().empty()) {
      r.centre = (lo + hi) * 0.5f;
      r.radius = (hi - lo).Length() * 0.5f;
      r.halfExtent = (hi - lo) * 0.5f;
    }
    // The solid triangles first, the see-through ones after them: only those need blending.
    // Corners alike in place, normal and colour are stored once and shared by index, so the
    // renderer works each out once per draw (a box has 24 distinct corners of its 36; a flat
    // face keeps its own, since its normal differs from its neighbours').
    const std::span<const MeshVertex> corners = m->vertices();
    const size_t triangles = corners.size() / 3;
    auto seeThrough = [&](size_t t) {
      return corners[t * 3].color.a < 0.999f || corners[t * 3 + 1].color.a < 0.999f ||
             corners[t * 3 + 2].color.a < 0.999f;
    };
    shared.clear();
    for (bool blended : {false, true})
      for (size_t t = 0; t < triangles; ++t) {
        if (seeThrough(t) != blended) continue;
        for (size_t c = t * 3; c < t * 3 + 3; ++c) {
          const auto [it, added] =
              shared.try_emplace(CornerKey(corners[c]), static_cast<GLuint>(all.size()));
          if (added) all.push_back(corners[c]);
          indices.push_back(it->second);
        }
      }
    const auto count = static_cast<GLsizei>(indices.size()) - r.first;
    for (size_t t = 0; t < triangles; ++t) r.seeThroughCount += seeThrough(t) ? 3 : 0;
    r.solidCount = count - r.seeThroughCount;
    ranges_[m->id()] = r;
  }
  meshOrder_ = std::move(live);
  glBindVertexArray(shapeVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)),
               all.data(), GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
  // The index buffer is part of the vertex array's state: bound with it, drawn from by offset.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
               indices.data(), GL_STATIC_DRAW);
  meshesChanged_ = false;
}

const SceneDrawer::MeshRange* SceneDrawer::RangeOf(const MeshShape& shape) {
  const Mesh* mesh = shape.shape == ShapeKind::Mesh
                         ? shape.mesh.Get()
                         : &unitMeshes_[static_cast<size_t>(shape.shape)];
  if (mesh == nullptr) return nullptr;
  auto [it, added] = ranges_.try_emplace(mesh->id());
  if (added) {
    // A mesh not seen before goes into the shared buffer when this gathering is over (meshes
    // are made once, when the content is read, so this happens on the first frames only);
    // until then it has no corners.
    meshHandles_.emplace_back(const_cast<Mesh*>(mesh));
    meshesChanged_ = true;
  }
  return it->second.solidCount + it->second.seeThroughCount > 0 ? &it->second : nullptr;
}

void SceneDrawer::GatherLights(Runtime& runtime) {
  lightList_.clear();
  runtime.FindComponents<Light>(lightList_);
  std::erase_if(lightList_, [](Light* l) { return !l->isOn() || l->intensity <= 0; });
  // The sun first: with more lamps than slots, the far-reaching ones matter most.
  StableToFront(lightList_, [](Light* l) { return l->kind == LightKind::Directional; });
  lightCount_ = 0;
  const bool hasSun = !lightList_.empty() && lightList_.front()->kind == LightKind::Directional;
  if (!hasSun) {
    // A scene without a sun still shows its shapes: a soft one from above and behind, so that
    // lamps switching on and off (the start lights) light the scene up rather than decide
    // whether it can be seen at all.
    const Vec3 d = Vec3{0.3f, -1.0f, 0.5f}.Normalized();
    lightPos_[0] = lightPos_[1] = lightPos_[2] = 0;
    lightPos_[3] = 1;
    lightDir_[0] = d.x, lightDir_[1] = d.y, lightDir_[2] = d.z, lightDir_[3] = 0;
    lightColor_[0] = lightColor_[1] = lightColor_[2] = 0.8f;
    lightColor_[3] = 0;
    lightCount_ = 1;
  }
  for (Light* l : lightList_) {
    if (lightCount_ == kMaxLights) break;
    const auto i = static_cast<size_t>(lightCount_) * 4;
    const Vec3 p = l->transform().position();
    const Vec3 d = l->transform().forward();
    const float kind = l->kind == LightKind::Point         ? 0.0f
                       : l->kind == LightKind::Directional ? 1.0f
                                                           : 2.0f;
    lightPos_[i] = p.x, lightPos_[i + 1] = p.y, lightPos_[i + 2] = p.z, lightPos_[i + 3] = kind;
    lightDir_[i] = d.x, lightDir_[i + 1] = d.y, lightDir_[i + 2] = d.z;
    lightDir_[i + 3] = std::cos(mathf::Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDegToRad);
    lightColor_[i] = l->color.r * l->intensity;
    lightColor_[i + 1] = l->color.g * l->intensity;
    lightColor_[i + 2] = l->color.b * l->intensity;
    lightColor_[i + 3] = l->range;
    ++lightCount_;
  }
}

void SceneDrawer::GatherShapes(Runtime& runtime, const Mat4& viewProj, Vec3 eye,
                               const Detail& detail) {
  shapeList_.clear();
  runtime.FindComponents<MeshShape>(shapeList_);
  GatherVisible(viewProj, eye, detail);
  if (!meshesChanged_) return;
  // New meshes were met: the buffer is laid out anew, which moves every range, so the
  // gathering starts over with all of them in place.
  RebuildMeshBuffer();
  GatherVisible(viewProj, eye, detail);
}

void SceneDrawer::GatherVisible(const Mat4& viewProj, Vec3 eye, const Detail& detail) {
  instances_.clear();
  items_.clear();
  for (MeshShape* s : shapeList_) {
    if (items_.size() + 2 > kMaxInstances) break;  // a shape makes up to two items
    // Every shape's mesh joins the buffer, drawn now or not (a level of detail for further
    // off, a lamp not lit yet), so that none has to join it in the middle of a race.
    const MeshRange* range = RangeOf(*s);
    if (range == nullptr) continue;
    if (s->color.a <= 0.001f || s->minQuality > detail.level) continue;
    if (!s->isActiveAndEnabled() || s->object().destroyPending()) continue;
    if (s->minDistance > 0 || s->maxDistance > 0) {
      const float away = (s->transform().position() - eye).Length();
      if (away < s->minDistance || (s->maxDistance > 0 && away >= s->maxDistance)) continue;
    }
    const Vec3 scale = s->shape == ShapeKind::Plane    ? Vec3{s->size.x, 1, s->size.z}
                       : s->shape == ShapeKind::Sphere ? Vec3{s->size.x, s->size.x, s->size.x}
                                                       : s->size;
    const Mat4 model =
        WorldMatrix(s->transform()) * Mat4::Translation(s->center) * Mat4::Scaling(scale);
    // Left out when its bounding ball is wholly outside the view.
    const float stretch = std::max({Vec3{model.at(0, 0), model.at(1, 0), model.at(2, 0)}.Length(),
                                    Vec3{model.at(0, 1), model.at(1, 1), model.at(2, 1)}.Length(),
                                    Vec3{model.at(0, 2), model.at(1, 2), model.at(2, 2)}.Length()});
    const Vec3 middle = model.TransformPoint(range->centre);
    if (BoxOutsideView(viewProj, model, range->centre, range->halfExtent)) continue;
    if ((middle - eye).Length() - range->radius * stretch > detail.drawDistance) continue;
    const std::array<float, 9> n = NormalMatrix(model);
    Instance inst{};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) inst.row[r][c] = model.at(r, c);
      // NormalMatrix is column-major: row r is elements r, r + 3, r + 6.
      for (int c = 0; c < 3; ++c) inst.normal[r][c] = n[static_cast<size_t>(c * 3 + r)];
    }
    const Light* glow = s->glowWith.Get();
    const bool glowing = glow != nullptr && glow->isOn();
    const Color c = glowing ? s->glowColor : s->color;
    inst.normal[0][3] = s->unlit || glowing ? 1.0f : 0.0f;
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = s->color.a;
    const bool flat = inst.normal[0][3] > 0.5f;
    // A placement that mirrors (an odd number of negative scales) turns its faces inside out.
    const bool mirrored = Determinant3(model) < 0;
    const Vec3 toEye = middle - eye;
    const float depth = Dot(toEye, toEye);
    const auto index = static_cast<uint32_t>(instances_.size());
    auto add = [&](bool blended, GLint first, GLsizei count) {
      if (count == 0) return;
      items_.push_back({(blended ? kBlendedBit : 0u) | (flat ? kUnlitBit : 0u) |
                            (mirrored ? kMirroredBit : 0u) | static_cast<uint32_t>(first),
                        blended ? -depth : depth, index, first, count});
    };
    if (s->color.a < 0.999f) {  // a see-through shape: all of it blended
      add(true, range->first, range->solidCount + range->seeThroughCount);
    } else {
      add(false, range->first, range->solidCount);
      add(true, range->first + range->solidCount, range->seeThroughCount);
    }
    instances_.push_back(inst);
  }
  // Solid first, blended after; within each, one run per mesh, its solids nearest first (the
  // depth test then spares the pixels hidden behind them) and see-through ones farthest first.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.depth < b.depth;
  });
}

void SceneDrawer::SetFrameUniforms(const Mat4& viewProj, Vec3 cameraPos, Color fog,
                                   float farPlane) {
  glUseProgram(shapes_.get());
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, viewProj.m.data());
  glUniform3f(u_.ambientSky, 0.46f, 0.5f, 0.58f);
  glUniform3f(u_.ambientGround, 0.24f, 0.22f, 0.2f);
  glUniform1i(u_.lightCount, lightCount_);
  glUniform4fv(u_.lightPos, kMaxLights, lightPos_.data());
  glUniform4fv(u_.lightDir, kMaxLights, lightDir_.data());
  glUniform4fv(u_.lightColor, kMaxLights, lightColor_.data());
  glUniform3f(u_.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
  glUniform3f(u_.fogColor, fog.r, fog.g, fog.b);
  glUniform2f(u_.fogRange, farPlane * 0.2f, farPlane);
  glUseProgram(unlit_.get());
  glUniformMatrix4fv(unlitU_.viewProj, 1, GL_FALSE, viewProj.m.data());
  glUniform3f(unlitU_.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
  glUniform3f(unlitU_.fogColor, fog.r, fog.g, fog.b);
  glUniform2f(unlitU_.fogRange, farPlane * 0.2f, farPlane);
}

void SceneDrawer::DrawItems(size_t begin, size_t end) {
  if (begin >= end) return;
  size_t offset = 0;
  const std::span<std::byte> room =
      instanceStream_.Allocate((end - begin) * sizeof(Instance), sizeof(Instance), offset);
  if (room.empty()) return;
  auto* out = reinterpret_cast<Instance*>(room.data());
  for (size_t i = begin; i < end; ++i) out[i - begin] = instances_[items_[i].index];
  instanceStream_.Commit(offset, room.size());
  glBindVertexArray(shapeVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, instanceStream_.buffer());
  size_t run = begin;
  while (run < end) {
    size_t next = run + 1;
    while (next < end && items_[next].key == items_[run].key) ++next;
    const Item& r = items_[run];
    // Meshes wind their faces counter-clockwise seen from outside in the world's left-handed
    // frame, which is clockwise on the screen.
    glFrontFace((items_[run].key & kMirroredBit) != 0 ? GL_CCW : GL_CW);
    glUseProgram((items_[run].key & kUnlitBit) != 0 ? unlit_.get() : shapes_.get());
    SetInstanceAttributes(3, 7, sizeof(Instance), offset + (run - begin) * sizeof(Instance));
    glDrawElementsInstanced(
        GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<size_t>(r.first) * sizeof(GLuint)),
        static_cast<GLsizei>(next - run));
    ++drawCalls_;
    instancesDrawn_ += static_cast<int>(next - run);
    run = next;
  }
}

void SceneDrawer::DrawSky(Color background, const Mat4* inverseViewProj) {
  glUseProgram(sky_.get());
  const Color top = Scaled(background, 0.85f);
  const Color haze = Haze(background);
  const Color ground = SkyGround(background);
  glUniformMatrix4fv(skyU_.inverseViewProj, 1, GL_FALSE,
                     (inverseViewProj != nullptr ? *inverseViewProj : Mat4{}).m.data());
  glUniform3f(skyU_.top, top.r, top.g, top.b);
  glUniform3f(skyU_.haze, haze.r, haze.g, haze.b);
  glUniform3f(skyU_.ground, ground.r, ground.g, ground.b);
  glUniform1i(skyU_.hasHorizon, inverseViewProj != nullptr ? 1 : 0);
  glUniform1f(skyU_.bands, static_cast<float>(kSkyBands));
  glBindVertexArray(skyVao_.get());
  // A band whose four corners all look far enough down is the ground's plain colour, which
  // the frame was cleared to: only the bands that show a gradient are drawn (on a software
  // renderer each band costs its pixels, even those behind the road).
  int first = 0, last = kSkyBands;
  if (inverseViewProj != nullptr) {
    std::array<bool, kSkyBands + 1> groundRow{};
    for (int row = 0; row <= kSkyBands; ++row) {
      const float y = static_cast<float>(row) / kSkyBands * 2 - 1;
      groundRow[static_cast<size_t>(row)] = ViewRise(*inverseViewProj, -1, y) <= -kGroundFull &&
                                            ViewRise(*inverseViewProj, 1, y) <= -kGroundFull;
    }
    auto plainBand = [&](int band) {
      return groundRow[static_cast<size_t>(band)] && groundRow[static_cast<size_t>(band + 1)];
    };
    while (first < last && plainBand(first)) ++first;
    while (last > first && plainBand(last - 1)) --last;
  }
  if (first == last) return;
  glDrawArrays(GL_TRIANGLE_STRIP, 2 * first, 2 * (last - first + 1));
  ++drawCalls_;
}

void SceneDrawer::DrawParticles(Runtime& runtime, const Mat4& viewProj, Vec3 right, Vec3 up,
                                const Detail& detail) {
  systems_.clear();
  runtime.FindComponents<ParticleSystem>(systems_);
  std::erase_if(systems_, [](ParticleSystem* ps) {
    return !ps->isActiveAndEnabled() || ps->particleCount() == 0;
  });
  if (systems_.empty()) return;
  // Painted smoke first, then the added light of flames over it.
  StableToFront(systems_, [](ParticleSystem* ps) { return !ps->additive; });
  size_t total = 0;
  for (ParticleSystem* ps : systems_) total += static_cast<size_t>(ps->particleCount());
  total = std::min(total, kMaxParticles);
  size_t offset = 0;
  const std::span<std::byte> room =
      particleStream_.Allocate(total * sizeof(ParticleInstance), sizeof(ParticleInstance), offset);
  if (room.empty()) return;
  auto* out = reinterpret_cast<ParticleInstance*>(room.data());
  size_t written = 0;
  size_t additiveFrom = 0;
  bool additiveSeen = false;
  const float share = mathf::Clamp01(detail.particleShare);
  for (ParticleSystem* ps : systems_) {
    if (ps->additive && !additiveSeen) {
      additiveSeen = true;
      additiveFrom = written;
    }
    const Transform& t = ps->transform();
    float carry = 0;
    for (const Particle& p : ps->particles()) {
      if (written == total) break;
      // At lower quality only a share of each effect is drawn, spread evenly over it.
      carry += share;
      if (carry < 1.0f) continue;
      carry -= 1.0f;
      const float life = p.lifetime > 0 ? mathf::Clamp01(p.age / p.lifetime) : 1.0f;
      const float alpha = p.color.a * (1.0f - life);
      const float size = p.size * (1.0f + (ps->endSize - 1.0f) * life);
      if (alpha <= 0.002f || size <= 0) continue;
      const Vec3 at = ps->localSpace ? t.TransformPoint(p.position) : p.position;
      ParticleInstance& o = out[written++];
      o = {{at.x, at.y, at.z}, size, {p.color.r, p.color.g, p.color.b, alpha}, {0, 0, 0, 0}};
      if (ps->stretch > 0) {
        const Vec3 v = ps->localSpace ? t.TransformDirection(p.velocity) : p.velocity;
        const float speed = v.Length();
        if (speed > 1e-3f) {
          const Vec3 d = v * (1.0f / speed);
          o.stretch[0] = d.x, o.stretch[1] = d.y, o.stretch[2] = d.z;
          o.stretch[3] = std::max(size, speed * ps->stretch);
        }
      }
    }
  }
  if (!additiveSeen) additiveFrom = written;
  if (written == 0) return;
  particleStream_.Commit(offset, written * sizeof(ParticleInstance));
  glUseProgram(particles_.get());
  glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, viewProj.m.data());
  glUniform3f(pu_.right, right.x, right.y, right.z);
  glUniform3f(pu_.up, up.x, up.y, up.z);
  glBindVertexArray(particleVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, particleStream_.buffer());
  auto drawRange = [&](size_t from, size_t to) {
    if (from >= to) return;
    const size_t base = offset + from * sizeof(ParticleInstance);
    for (GLuint i = 0; i < 3; ++i)
      glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                            reinterpret_cast<const void*>(base + i * 16));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(to - from));
    ++drawCalls_;
  };
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawRange(0, additiveFrom);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  drawRange(additiveFrom, written);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneDrawer::Prepare(Runtime& runtime) {
  shapeList_.clear();
  runtime.FindComponents<MeshShape>(shapeList_, true);
  for (MeshShape* s : shapeList_) RangeOf(*s);
  if (meshesChanged_) RebuildMeshBuffer();
  shapeList_.clear();
}

void SceneDrawer::Draw(Runtime& runtime, int width, int height, const Detail& detail) {
  drawCalls_ = 0;
  instancesDrawn_ = 0;
  instanceStream_.BeginFrame();
  particleStream_.BeginFrame();
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  Camera* camera = Camera::Main(runtime);
  const Color background = camera != nullptr ? camera->backgroundColor : Color::Bytes(20, 22, 28);
  if (camera == nullptr) {
    glDisable(GL_DEPTH_TEST);
    DrawSky(background, nullptr);
    instanceStream_.EndFrame();
    particleStream_.EndFrame();
    return;
  }
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  // The colour too, to what the sky shows far below the horizon (it leaves those bands out),
  // or to the background where the camera shows no sky.
  const Color ground = camera->showSky ? SkyGround(background) : background;
  glClearColor(ground.r, ground.g, ground.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Transform& eye = camera->transform();
  const Vec3 cameraPos = eye.position();
  const Quat cameraRot = eye.rotation();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 projection = Mat4::Perspective(camera->VerticalFieldOfView(aspect), aspect,
                                            camera->nearClipPlane, camera->farClipPlane);
  const Mat4 viewProj = projection * Mat4::View(cameraPos, cameraRot);
  // The sky needs directions only: the view without its position, undone.
  const Mat4 skyInverse = Mat4::Rotation(cameraRot.Normalized()) * InversePerspective(projection);

  GatherShapes(runtime, viewProj, cameraPos, detail);
  GatherLights(runtime);
  const Color fog = Haze(background);
  // The haze is full where the drawing stops, so the road runs out into it.
  SetFrameUniforms(viewProj, cameraPos, fog, std::min(camera->farClipPlane, detail.drawDistance));

  size_t firstBlended = 0;
  while (firstBlended < items_.size() && (items_[firstBlended].key & kBlendedBit) == 0)
    ++firstBlended;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Solids show their outside only: the faces turned away are dropped before they cost a
  // pixel (on a software renderer that halves the work of the scene).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  DrawItems(0, firstBlended);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  // The sky fills what no solid covers: its pixels cost nothing where the road or a car is.
  if (camera->showSky) DrawSky(background, &skyInverse);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(shapes_.get());
  DrawItems(firstBlended, items_.size());
  DrawParticles(runtime, viewProj, cameraRot * Vec3::Right(), cameraRot * Vec3::Up(), detail);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  instanceStream_.EndFrame();
  particleStream_.EndFrame();
}

}  // namespace platform
