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
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/InterfaceGeometry.h"
#include "platform/backend/desktop/StreamBuffer.h"
#include "platform/backend/desktop/TextRenderer.h"
#include "platform/backend/desktop/ViewMath.h"

namespace platform {

class Runtime;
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
  // Once a scene is loaded: every text of it, shown yet or not, laid out and its glyphs in the
  // atlas, so that showing a text or changing its number needs nothing new.
  void Prepare(Runtime& runtime);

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
    // One line of one plain segment (no markup, no line break): a new text of that kind is
    // put in place without laying it out again.
    bool plainLine = false;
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
  void LayOut(LaidOutText& l, std::string_view source, Color color, int fontSize, bool bold,
              bool markup, float scale, float width);
  // The new words of a plain one-line text in place of the old: false when they need a full
  // layout (markup, a line break, too wide for one line).
  bool ReplacePlainLine(LaidOutText& l, const Text& text, float width);
  void Quad(const std::array<Vec2, 4>& corners, Color color, const std::array<Vec2, 4>& uv);
  // A quad in one flat colour.
  void Plain(const std::array<Vec2, 4>& corners, Color color);
  // The glyphs of text on a line from x with its baseline at baseline, turned by pose.
  // Every halo of the label's laid-out styles into the atlas (see Prepare).
  void PrepareHalo(const Text& text, const LaidOutText& l, float scale);
  void Glyphs(std::string_view text, const TextStyle& style, const ElementPose& pose, float x,
              float baseline, Color color, int haloWidth = 0);
  void Flush();
  void BeginPass(int width, int height, float canvasWidth, float canvasHeight);
  void EndPass();

  TextRenderer text_;
  GlProgram program_;
  GLint projection_ = -1;
  GlVertexArray vao_;
  StreamBuffer stream_;
  GlyphAtlas atlas_;
  Vec2 white_;
  std::vector<Vertex> batch_;
  std::vector<Graphic*> graphics_;
  FillTriangles fill_;
  std::unordered_map<const Text*, LaidOutText> layouts_;
  std::vector<TextRun> runs_;
  std::vector<StyledRun> styled_;
  std::vector<Text*> allTexts_;
  bool textReady_ = false;
  bool textWarned_ = false;
};

}  // namespace platform
