#pragma once
// Draws the 3D scene: every visible solid of the active scene and the survivors, lit by the
// scene's lights and fogged towards the sky, and the live particles, seen through the main
// camera. Without a camera only the sky colour shows.
#include <array>
#include <string>
#include <vector>

#include "platform/backend/desktop/GlObjects.h"
#include "platform/backend/desktop/ViewMath.h"
#include "platform/view/MeshShape.h"

namespace platform {

class Runtime;
class Light;
class ParticleSystem;

class SceneDrawer {
 public:
  static constexpr int kMaxLights = 8;

  // Needs a current context; false with a message when the shaders do not build.
  bool Init(std::string& error);
  // Into the bound framebuffer of width x height pixels.
  void Draw(Runtime& runtime, int width, int height);

 private:
  struct Mesh {
    GlVertexArray vao;
    GlBuffer vbo;
    GLsizei count = 0;
  };
  struct Uniforms {
    GLint model, normal, viewProj, color, unlit, ambientSky, ambientGround, lightCount, lightPos,
        lightDir, lightColor, cameraPos, fogColor, fogRange;
  };
  struct ParticleUniforms {
    GLint viewProj, right, up;
  };

  void DrawSky(Color background, const Mat4* inverseViewProj);
  void GatherLights(Runtime& runtime);
  void DrawShapes(const Mat4& viewProj, Vec3 cameraPos, Color fog, float farPlane, bool blended);
  void DrawParticles(Runtime& runtime, const Mat4& viewProj, Vec3 right, Vec3 up);

  GlProgram shapes_;
  GlProgram sky_;
  GlProgram particles_;
  Uniforms u_{};
  ParticleUniforms pu_{};
  struct SkyUniforms {
    GLint inverseViewProj, top, haze, ground, hasHorizon;
  };
  SkyUniforms skyU_{};
  std::array<Mesh, 4> meshes_;  // by ShapeKind
  GlVertexArray skyVao_;
  GlVertexArray particleVao_;
  GlBuffer particleVbo_;

  // Reused every frame.
  std::vector<MeshShape*> shapeList_;
  std::vector<Light*> lightList_;
  std::vector<ParticleSystem*> systems_;
  std::vector<float> particleData_;
  int lightCount_ = 0;
  std::array<float, kMaxLights * 4> lightPos_{};
  std::array<float, kMaxLights * 4> lightDir_{};
  std::array<float, kMaxLights * 4> lightColor_{};
};

}  // namespace platform
