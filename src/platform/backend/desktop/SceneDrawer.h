#pragma once
// Draws the 3D scene: every visible solid of the active scene and the survivors, lit by the
// scene's lights and fogged towards the sky, then the sky where nothing stands, then the live
// particles, seen through the main camera. Without a camera only the sky colour shows.
//
// Made for a software renderer as much as for a graphics card: the lighting is worked out at
// the corners of the (low-poly) solids, so a pixel costs little more than a copy; solids of one
// mesh go in one instanced draw; what changes every frame (placements, particles) is written
// into streamed buffers that are never handed over anew.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/GlObjects.h"
#include "platform/backend/desktop/StreamBuffer.h"
#include "platform/backend/desktop/ViewMath.h"
#include "platform/view/Mesh.h"
#include "platform/view/MeshShape.h"

namespace platform {

class Runtime;
class Light;
class ParticleSystem;

class SceneDrawer {
 public:
  static constexpr int kMaxLights = 8;

  // What a quality level changes in the scene.
  struct Detail {
    int level = 0;              // shapes asking for a higher level are left out
    float particleShare = 1;    // the share of each effect's particles drawn
    float drawDistance = 1e9f;  // nothing further off is drawn; the haze is full there
  };

  // Needs a current context; false with a message when the shaders do not build.
  bool Init(std::string& error);
  // Into the bound framebuffer of width x height pixels.
  void Draw(Runtime& runtime, int width, int height, const Detail& detail);
  // Once a scene is loaded: the meshes of all its shapes, shown yet or not, into the buffer.
  void Prepare(Runtime& runtime);

  // Counts of the last frame, for the frame-time read-out and the tests.
  int drawCalls() const { return drawCalls_; }
  int instancesDrawn() const { return instancesDrawn_; }

 private:
  // Where a mesh's triangles sit in the one index buffer all meshes share (over one shared
  // vertex buffer). The solid triangles come first, then those with a see-through corner,
  // which are drawn with the blended shapes.
  struct MeshRange {
    GLint first = 0;              // index
    GLsizei solidCount = 0;       // indices
    GLsizei seeThroughCount = 0;  // indices
    float radius = 0;             // of a ball about centre holding every corner
    Vec3 centre;
    Vec3 halfExtent;  // of the box about centre holding every corner
  };
  struct Instance {
    float row[3][4];     // the placement, rows of an affine matrix
    float normal[3][4];  // rows of the normal matrix; normal[0][3] = 1 for unlit
    float color[4];
  };
  struct Item {
    uint32_t key;    // blended after solid, lit before unlit, then by mesh (kBlendedBit...)
    float depth;     // squared distance from the eye: solids near first, see-through far first
    uint32_t index;  // into instances_
    GLint first;     // the corners drawn
    GLsizei count;
  };
  struct ParticleInstance {
    float centre[3];
    float size;
    float color[4];
    float stretch[4];  // direction of a streak (xyz) and its length (w); w = 0 for a round puff
  };

  const MeshRange* RangeOf(const MeshShape& shape);
  void RebuildMeshBuffer();
  void GatherLights(Runtime& runtime);
  void GatherShapes(Runtime& runtime, const Mat4& viewProj, Vec3 eye, const Detail& detail);
  // From shapeList_: the shapes in view into instances_ and items_, sorted for drawing.
  void GatherVisible(const Mat4& viewProj, Vec3 eye, const Detail& detail);
  void SetFrameUniforms(const Mat4& viewProj, Vec3 cameraPos, Color fog, float farPlane);
  void DrawItems(size_t begin, size_t end);
  void DrawSky(Color background, const Mat4* inverseViewProj);
  void DrawParticles(Runtime& runtime, const Mat4& viewProj, Vec3 right, Vec3 up,
                     const Detail& detail);

  GlProgram shapes_;
  GlProgram unlit_;
  GlProgram sky_;
  GlProgram particles_;
  struct Uniforms {
    GLint viewProj, ambientSky, ambientGround, lightCount, lightPos, lightDir, lightColor,
        cameraPos, fogColor, fogRange;
  } u_{};
  struct UnlitUniforms {
    GLint viewProj, cameraPos, fogColor, fogRange;
  } unlitU_{};
  struct SkyUniforms {
    GLint inverseViewProj, top, haze, ground, hasHorizon, bands;
  } skyU_{};
  struct ParticleUniforms {
    GLint viewProj, right, up, cameraPos;
  } pu_{};

  // Every mesh's corners, one after another; rebuilt when a mesh not seen before shows up
  // (meshesChanged_). A range's pointer holds until the next rebuild.
  GlVertexArray shapeVao_;
  GlBuffer meshVbo_;
  GlBuffer meshIndices_;  // each range's corners by index into meshVbo_
  std::array<Mesh, 4> unitMeshes_{Mesh("unit box"), Mesh("unit cylinder"), Mesh("unit plane"),
                                  Mesh("unit sphere")};
  std::unordered_map<uint64_t, MeshRange> ranges_;
  std::vector<const Mesh*> meshOrder_;  // the meshes in the buffer, in its order
  std::vector<Handle<Mesh>> meshHandles_;
  bool meshesChanged_ = false;

  StreamBuffer instanceStream_;
  StreamBuffer particleStream_;
  GlVertexArray skyVao_;
  GlVertexArray particleVao_;
  GlBuffer particleCorners_;

  // Reused every frame.
  std::vector<MeshShape*> shapeList_;
  std::vector<Instance> instances_;
  std::vector<Item> items_;
  std::vector<Light*> lightList_;
  std::vector<ParticleSystem*> systems_;
  int lightCount_ = 0;
  std::array<float, kMaxLights * 4> lightPos_{};
  std::array<float, kMaxLights * 4> lightDir_{};
  std::array<float, kMaxLights * 4> lightColor_{};
  int drawCalls_ = 0;
  int instancesDrawn_ = 0;
};

}  // namespace platform
