/*
 * Covers the bound framebuffer with a texture by drawing one triangle; Init must have succeeded
 * before Draw.
 */
#include "platform/backend/desktop/FrameCopy.h"

namespace platform {

namespace {

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), so the whole screen lies within the
// triangle and vUv runs from 0 to 1 across it.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uFrame, vUv).rgb, 1.0); }
)";

}  // namespace

bool FrameCopy::Init(std::string& error) {
  program_ = BuildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  glUseProgram(program_.get());
  glUniform1i(glGetUniformLocation(program_.get(), "uFrame"), 0);
  // A core context draws only with a vertex array bound, even one without attributes.
  vao_ = MakeVertexArray();
  return true;
}

void FrameCopy::Draw(GLuint texture, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(program_.get());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace platform
