#include "platform/backend/desktop/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/ShapeMeshes.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/view/Camera.h"
#include "platform/view/Light.h"
#include "platform/view/ParticleSystem.h"

namespace platform {

namespace {

constexpr const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  gl_Position = uViewProj * world;
}
)";

// Hemisphere ambient, then each lamp: diffuse and a little shine; distant surfaces fade into
// the sky colour so the road runs out into a horizon instead of stopping at a clip plane.
constexpr const char* kShapeFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w kind (0 point, 1 directional, 2 spot)
uniform vec4 uLightDir[8];    // xyz direction the light travels, w cosine of the cone's half
uniform vec4 uLightColor[8];  // rgb colour times intensity, w range
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 base = uColor.rgb;
  vec3 lit = base;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing && dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
      vec3 l;
      float fall = 1.0;
      if (uLightPos[i].w == 1.0) {
        l = -normalize(uLightDir[i].xyz);
      } else {
        vec3 d = uLightPos[i].xyz - vWorld;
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
      shine += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 32.0) * 0.25 * fall * step(0.0, diffuse);
    }
    lit = base * light + shine;
  }
  float dist = length(vWorld - uCameraPos);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog * fog), uColor.a);
}
)";

// The sky: for each pixel the direction it looks in; above the horizon a gradient from the
// haze at the horizon to the camera's colour overhead, below it the ground fading into the haze.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vDirection;
out float vScreenY;
void main() {
  vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  vScreenY = p.y * 0.5 + 0.5;
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
in float vScreenY;
uniform vec3 uTop;
uniform vec3 uHaze;
uniform vec3 uGround;
uniform int uHasHorizon;
out vec4 fragColor;
void main() {
  if (uHasHorizon == 0) {  // no camera: a plain backdrop
    fragColor = vec4(mix(uHaze, uTop, clamp(vScreenY, 0.0, 1.0)), 1.0);
    return;
  }
  vec3 d = normalize(vDirection);
  vec3 c = d.y >= 0.0 ? mix(uHaze, uTop, pow(clamp(d.y, 0.0, 1.0), 0.6))
                      : mix(uHaze, uGround, clamp(-d.y * 4.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

// Particles: soft round sprites facing the camera; they fade out over their life.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 p = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aSize * 0.5;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  if (r > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

constexpr size_t kParticleFloats = 10;  // centre 3, corner 2, size 1, colour 4

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

Color Mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The pale band at the horizon, which distant things fade into.
Color Haze(Color background) { return Mixed(background, Color::White(), 0.35f); }

}  // namespace

bool SceneDrawer::Init(std::string& error) {
  shapes_ = BuildProgram(kShapeVertex, kShapeFragment, error);
  if (!shapes_) return false;
  sky_ = BuildProgram(kSkyVertex, kSkyFragment, error);
  if (!sky_) return false;
  particles_ = BuildProgram(kParticleVertex, kParticleFragment, error);
  if (!particles_) return false;

  const GLuint p = shapes_.get();
  u_ = {glGetUniformLocation(p, "uModel"),         glGetUniformLocation(p, "uNormal"),
        glGetUniformLocation(p, "uViewProj"),      glGetUniformLocation(p, "uColor"),
        glGetUniformLocation(p, "uUnlit"),         glGetUniformLocation(p, "uAmbientSky"),
        glGetUniformLocation(p, "uAmbientGround"), glGetUniformLocation(p, "uLightCount"),
        glGetUniformLocation(p, "uLightPos"),      glGetUniformLocation(p, "uLightDir"),
        glGetUniformLocation(p, "uLightColor"),    glGetUniformLocation(p, "uCameraPos"),
        glGetUniformLocation(p, "uFogColor"),      glGetUniformLocation(p, "uFogRange")};
  skyU_ = {glGetUniformLocation(sky_.get(), "uInverseViewProj"),
           glGetUniformLocation(sky_.get(), "uTop"), glGetUniformLocation(sky_.get(), "uHaze"),
           glGetUniformLocation(sky_.get(), "uGround"),
           glGetUniformLocation(sky_.get(), "uHasHorizon")};
  pu_ = {glGetUniformLocation(particles_.get(), "uViewProj"),
         glGetUniformLocation(particles_.get(), "uRight"),
         glGetUniformLocation(particles_.get(), "uUp")};

  for (ShapeKind kind :
       {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Plane, ShapeKind::Sphere}) {
    const std::vector<MeshVertex> vertices = BuildShapeMesh(kind);
    Mesh& m = meshes_[static_cast<size_t>(kind)];
    m.vao = MakeVertexArray();
    m.vbo = MakeBuffer();
    m.count = static_cast<GLsizei>(vertices.size());
    glBindVertexArray(m.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  }
  skyVao_ = MakeVertexArray();

  particleVao_ = MakeVertexArray();
  particleVbo_ = MakeBuffer();
  glBindVertexArray(particleVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_.get());
  const auto stride = static_cast<GLsizei>(kParticleFloats * sizeof(float));
  const GLint sizes[4] = {3, 2, 1, 4};
  size_t offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[i]);
  }
  glBindVertexArray(0);

  shapeList_.reserve(512);
  lightList_.reserve(16);
  systems_.reserve(16);
  particleData_.reserve(6 * kParticleFloats * 1024);
  return true;
}

void SceneDrawer::DrawSky(Color background, const Mat4* inverseViewProj) {
  glDisable(GL_DEPTH_TEST);
  glUseProgram(sky_.get());
  const Color top = Scaled(background, 0.8f);
  const Color haze = Haze(background);
  const Color ground = Mixed(Scaled(background, 0.5f), Color{0.3f, 0.31f, 0.27f, 1}, 0.6f);
  glUniformMatrix4fv(skyU_.inverseViewProj, 1, GL_FALSE,
                     (inverseViewProj != nullptr ? *inverseViewProj : Mat4{}).m.data());
  glUniform3f(skyU_.top, top.r, top.g, top.b);
  glUniform3f(skyU_.haze, haze.r, haze.g, haze.b);
  glUniform3f(skyU_.ground, ground.r, ground.g, ground.b);
  glUniform1i(skyU_.hasHorizon, inverseViewProj != nullptr ? 1 : 0);
  glBindVertexArray(skyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneDrawer::GatherLights(Runtime& runtime) {
  lightList_.clear();
  runtime.FindComponents<Light>(lightList_);
  std::erase_if(lightList_, [](Light* l) { return !l->isOn() || l->intensity <= 0; });
  // The sun first: with more lamps than slots, the far-reaching ones matter most.
  std::stable_sort(lightList_.begin(), lightList_.end(), [](Light* a, Light* b) {
    return (a->kind == LightKind::Directional) > (b->kind == LightKind::Directional);
  });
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

void SceneDrawer::DrawShapes(const Mat4& viewProj, Vec3 cameraPos, Color fog, float farPlane,
                             bool blended) {
  glUseProgram(shapes_.get());
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, viewProj.m.data());
  glUniform3f(u_.ambientSky, 0.42f, 0.45f, 0.5f);
  glUniform3f(u_.ambientGround, 0.22f, 0.2f, 0.18f);
  glUniform1i(u_.lightCount, lightCount_);
  glUniform4fv(u_.lightPos, kMaxLights, lightPos_.data());
  glUniform4fv(u_.lightDir, kMaxLights, lightDir_.data());
  glUniform4fv(u_.lightColor, kMaxLights, lightColor_.data());
  glUniform3f(u_.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
  glUniform3f(u_.fogColor, fog.r, fog.g, fog.b);
  glUniform2f(u_.fogRange, farPlane * 0.3f, farPlane);
  for (MeshShape* s : shapeList_) {
    if ((s->color.a < 0.999f) != blended) continue;
    if (s->color.a <= 0.001f) continue;
    const Mat4 model =
        WorldMatrix(s->transform()) * Mat4::Translation(s->center) *
        Mat4::Scaling(s->shape == ShapeKind::Plane    ? Vec3{s->size.x, 1, s->size.z}
                      : s->shape == ShapeKind::Sphere ? Vec3{s->size.x, s->size.x, s->size.x}
                                                      : s->size);
    const std::array<float, 9> normal = NormalMatrix(model);
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, model.m.data());
    glUniformMatrix3fv(u_.normal, 1, GL_FALSE, normal.data());
    glUniform4f(u_.color, s->color.r, s->color.g, s->color.b, s->color.a);
    glUniform1i(u_.unlit, s->unlit ? 1 : 0);
    const Mesh& m = meshes_[static_cast<size_t>(s->shape)];
    glBindVertexArray(m.vao.get());
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  }
}

void SceneDrawer::DrawParticles(Runtime& runtime, const Mat4& viewProj, Vec3 right, Vec3 up) {
  systems_.clear();
  runtime.FindComponents<ParticleSystem>(systems_);
  particleData_.clear();
  static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (ParticleSystem* ps : systems_) {
    if (!ps->isActiveAndEnabled()) continue;
    for (const Particle& p : ps->particles()) {
      const float life = p.lifetime > 0 ? mathf::Clamp01(p.age / p.lifetime) : 1.0f;
      const float alpha = p.color.a * (1.0f - life);
      if (alpha <= 0.002f || p.size <= 0) continue;
      for (const auto& c : kCorners)
        particleData_.insert(particleData_.end(),
                             {p.position.x, p.position.y, p.position.z, c[0], c[1], p.size,
                              p.color.r, p.color.g, p.color.b, alpha});
    }
  }
  if (particleData_.empty()) return;
  glUseProgram(particles_.get());
  glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, viewProj.m.data());
  glUniform3f(pu_.right, right.x, right.y, right.z);
  glUniform3f(pu_.up, up.x, up.y, up.z);
  glBindVertexArray(particleVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
               particleData_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleData_.size() / kParticleFloats));
}

void SceneDrawer::Draw(Runtime& runtime, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  Camera* camera = Camera::Main(runtime);
  const Color background = camera != nullptr ? camera->backgroundColor : Color::Bytes(20, 22, 28);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera == nullptr) {
    DrawSky(background, nullptr);
    return;
  }

  const Transform& eye = camera->transform();
  const Vec3 cameraPos = eye.position();
  const Quat cameraRot = eye.rotation();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 projection =
      Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane);
  const Mat4 viewProj = projection * Mat4::View(cameraPos, cameraRot);
  // The sky needs directions only: the view without its position, undone.
  const Mat4 skyInverse = Mat4::Rotation(cameraRot.Normalized()) * InversePerspective(projection);
  DrawSky(background, &skyInverse);

  shapeList_.clear();
  runtime.FindComponents<MeshShape>(shapeList_);
  std::erase_if(shapeList_, [](MeshShape* s) {
    return !s->isActiveAndEnabled() || s->object().destroyPending();
  });
  GatherLights(runtime);

  const Color fog = Haze(background);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  DrawShapes(viewProj, cameraPos, fog, camera->farClipPlane, false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawShapes(viewProj, cameraPos, fog, camera->farClipPlane, true);
  DrawParticles(runtime, viewProj, cameraRot * Vec3::Right(), cameraRot * Vec3::Up());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace platform
