#pragma once
// Paints a texture over the whole bound target: how the drawn scene comes under the
// interface when the interface is drawn multisampled.
#include <string>

#include "platform/backend/desktop/GlObjects.h"

namespace platform {

class FrameCopy {
 public:
  bool Init(std::string& error);
  // Into the bound framebuffer, filling the viewport of width x height.
  void Draw(GLuint texture, int width, int height);

 private:
  GlProgram program_;
  GlVertexArray vao_;
};

}  // namespace platform
