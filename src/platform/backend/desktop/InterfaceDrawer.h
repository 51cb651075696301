#pragma once
// Draws the interface over the scene: every visible graphic of the root canvases in drawing
// order. Images paint their colour (times their sprite's), sliced ones with rounded corners
// (the panels and buttons), sprites with a shape that shape (the padlocks, ticks and
// markers), filled images only the part their fill amount shows; the graphics of a button
// that cannot be used are drawn greyed and faded; raw images paint their texture's colour and turn
// with their node (the gauge needles); texts are laid out in their rectangle with their markup
// (RichText.h). Buttons show through the image they target, whose tint the interface module fades.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/GlObjects.h"
#include "platform/backend/desktop/InterfaceGeometry.h"
#include "platform/backend/desktop/StreamBuffer.h"
#include "platform/backend/desktop/TextRenderer.h"
#include "platform/backend/desktop/ViewMath.h"

namespace platform {

class UiModule;
class Graphic;
class Image;
class RawImage;
class GaugeDial;
class Text;

class InterfaceDrawer {
 public:
  bool Init(std::string& error);
  TextRenderer& text() { return text_; }
  // Into the bound framebuffer of width x height pixels (the interface's screen size).
  void Draw(UiModule& ui, int width, int height);
  // A line of small text on a dark plate in the top left corner (the frame-time read-out).
  void DrawReadout(std::string_view text, int width, int height);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  // A laid-out text, kept while its element and everything that shapes it stay the same.
  struct LaidOutText {
    std::string source;
    Color color;
    int fontSize = 0;
    bool bold = false;
    bool markup = true;
    float scale = 1;
    float width = 0;
    std::vector<TextLine> lines;
    Vec2 blockSize;
    uint64_t lastUsed = 0;
  };

  // disabled: the element belongs to a button that cannot be used now (DisabledLook).
  void DrawImage(const Image& image, const Rect& rect, const ElementPose& pose, float scale,
                 bool disabled);
  void DrawRawImage(const RawImage& image, const ElementPose& pose, const Rect& rect);
  void DrawDial(const GaugeDial& dial, const Rect& rect, const ElementPose& pose, float scale);
  void DrawText(const Text& text, const Rect& rect, const ElementPose& pose, float scale,
                bool disabled);
  // The triangles of fill_ (pixels), turned by pose, in one colour.
  void Triangles(const ElementPose& pose, Color color);
  const LaidOutText& Layout(const Text& text, const Rect& rect, float scale);
  void Quad(const std::array<Vec2, 4>& corners, Color color, GLuint texture,
            const std::array<Vec2, 4>& uv = {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
  void Use(GLuint texture);
  void Flush();
  void BeginPass(int width, int height, float canvasWidth, float canvasHeight);
  void EndPass();

  TextRenderer text_;
  GlProgram program_;
  GLint projection_ = -1;
  GlVertexArray vao_;
  StreamBuffer stream_;
  GlTexture white_;
  GLuint boundTexture_ = 0;
  std::vector<Vertex> batch_;
  std::vector<Graphic*> graphics_;
  FillTriangles fill_;
  std::unordered_map<const Text*, LaidOutText> layouts_;
  std::vector<TextRun> runs_;
  std::vector<StyledRun> styled_;
  uint64_t frame_ = 0;
  bool textReady_ = false;
  bool textWarned_ = false;
};

}  // namespace platform
