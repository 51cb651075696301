#pragma once
// The vertices of the simple solids scene objects are drawn as, each of unit size and
// centred on its origin: a box with edges of 1, an upright cylinder of diameter and height 1,
// a plane of 1 x 1 facing up, a sphere of diameter 1. Plain triangles with outward normals.
#include <vector>

#include "platform/core/Math.h"
#include "platform/view/MeshShape.h"

namespace platform {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

std::vector<MeshVertex> BuildShapeMesh(ShapeKind kind);

}  // namespace platform
