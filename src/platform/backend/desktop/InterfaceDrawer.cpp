#include "platform/backend/desktop/InterfaceDrawer.h"

#include <cmath>
#include <cstring>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GaugeDial.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace platform {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// Everything samples the one atlas: plain shapes its white patch, texts their glyphs'
// coverage (in red).
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";

// Corners of sliced images (panels, buttons), in canvas units.
constexpr float kPanelCornerRadius = 12;
// The line of a frame sprite (the marker round a chosen item), in canvas units.
constexpr float kFrameLineWidth = 3;

// Layouts are kept for the whole scene (a text shown again finds its own); past this many
// they start over.
constexpr size_t kMaxLayouts = 4096;

// Room for one frame's interface corners (a busy screen has a few thousand).
constexpr size_t kStreamVertices = 65536;

// Below this alpha nothing shows.
constexpr float kVisibleAlpha = 0.001f;

// Room kept in a prepared label's strings for the words it gets later.
constexpr size_t kPreparedTextRoom = 64;

// The colour of a laid-out segment under the label's colour now: an untagged segment (which
// took the label's colour at layout time) takes the new one; a tagged one keeps its colour,
// faded as the label is.
Color SegmentColor(Color segment, Color labelAtLayout, Color labelNow) {
  if (segment == labelAtLayout) return labelNow;
  if (labelAtLayout.a <= kVisibleAlpha) return segment;
  return {segment.r, segment.g, segment.b, segment.a / labelAtLayout.a * labelNow.a};
}

// A label in a bold font face.
bool IsBold(const Text& text) { return text.font.find("Bold") != std::string::npos; }

// Text with neither markup nor a line break: one run of the label's own style.
bool IsPlainLine(std::string_view text) {
  return text.find('<') == std::string_view::npos && text.find('\n') == std::string_view::npos;
}

Rect FitAspect(const Rect& r, Vec2 size) {
  if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float want = size.x / size.y;
  if (r.width / r.height > want) {
    const float w = r.height * want;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  const float h = r.width / want;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

}  // namespace

bool InterfaceDrawer::Init(std::string& error) {
  program_ = BuildProgram(kVertex, kFragment, error);
  if (!program_) return false;
  projection_ = glGetUniformLocation(program_.get(), "uProjection");
  glUseProgram(program_.get());
  glUniform1i(glGetUniformLocation(program_.get(), "uTexture"), 0);

  vao_ = MakeVertexArray();
  stream_.Init(kStreamVertices * sizeof(Vertex));
  glBindVertexArray(vao_.get());
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  glBindVertexArray(0);

  atlas_.Init();
  white_ = atlas_.white();

  batch_.reserve(kStreamVertices);
  graphics_.reserve(1024);
  fill_.reserve(64);

  // Texts are optional: without a font the rest of the interface still draws.
  std::string fontError;
  textReady_ = text_.Init(&atlas_, fontError);
  if (!textReady_) error = fontError;
  return true;
}

void InterfaceDrawer::Flush() {
  if (batch_.empty()) return;
  size_t offset = 0;
  const std::span<std::byte> room =
      stream_.Allocate(batch_.size() * sizeof(Vertex), sizeof(Vertex), offset);
  if (!room.empty()) {
    std::memcpy(room.data(), batch_.data(), room.size());
    stream_.Commit(offset, room.size());
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glBindBuffer(GL_ARRAY_BUFFER, stream_.buffer());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(Vertex, r)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  }
  batch_.clear();
}

void InterfaceDrawer::BeginPass(int width, int height, float canvasWidth, float canvasHeight) {
  stream_.BeginFrame();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.get());
  const Mat4 projection = Mat4::Orthographic(canvasWidth, canvasHeight);
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.m.data());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
}

void InterfaceDrawer::EndPass() {
  Flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  stream_.EndFrame();
}

void InterfaceDrawer::DrawReadout(std::string_view text, int width, int height) {
  if (!textReady_ || text.empty()) return;
  BeginPass(width, height, static_cast<float>(width), static_cast<float>(height));
  TextStyle style;
  style.size = 16;
  style.color = Color::Bytes(235, 240, 245);
  const float w = text_.Width(text, style), h = text_.LineHeight(style);
  const float x = 8, y = static_cast<float>(height) - 8 - h;
  const Color plate{0, 0, 0, 0.6f};
  Plain({Vec2{x - 6, y - 4}, Vec2{x + w + 6, y - 4}, Vec2{x + w + 6, y + h + 4},
         Vec2{x - 6, y + h + 4}},
        plate);
  Glyphs(text, style, ElementPose{}, x, y + h - text_.BaselineFromTop(style), style.color);
  EndPass();
}

void InterfaceDrawer::Quad(const std::array<Vec2, 4>& c, Color color,
                           const std::array<Vec2, 4>& uv) {
  if (batch_.size() + 6 > kStreamVertices) return;  // a frame holds no more
  for (size_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    batch_.push_back({c[i].x, c[i].y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
}

void InterfaceDrawer::Plain(const std::array<Vec2, 4>& corners, Color color) {
  Quad(corners, color, {white_, white_, white_, white_});
}

void InterfaceDrawer::Triangles(const ElementPose& pose, Color color) {
  if (batch_.size() + fill_.size() > kStreamVertices) return;
  for (Vec2 f : fill_) {
    const Vec2 p = pose.Apply(f);
    batch_.push_back({p.x, p.y, white_.x, white_.y, color.r, color.g, color.b, color.a});
  }
}

void InterfaceDrawer::Glyphs(std::string_view text, const TextStyle& style, const ElementPose& pose,
                             float x, float baseline, Color color, int haloWidth) {
  const bool upright = pose.sin == 0 && pose.cos == 1 && pose.scale == Vec2{1, 1};
  text_.LayGlyphs(text, style, [&](float pen, const Glyph& glyph, char32_t cp) {
    const Glyph& g = haloWidth > 0 ? text_.HaloOf(cp, style, haloWidth) : glyph;
    if (!g.visible) return;
    float left = x + pen + static_cast<float>(g.left);
    float top = baseline + static_cast<float>(g.ascent);
    if (upright) {  // whole pixels keep the glyphs sharp
      left = std::round(left);
      top = std::round(top);
    }
    const float right = left + static_cast<float>(g.width);
    const float bottom = top - static_cast<float>(g.height);
    const Vec2 a = g.uvTopLeft, b = g.uvBottomRight;
    Quad({pose.Apply({left, bottom}), pose.Apply({right, bottom}), pose.Apply({right, top}),
          pose.Apply({left, top})},
         color, {Vec2{a.x, b.y}, Vec2{b.x, b.y}, Vec2{b.x, a.y}, Vec2{a.x, a.y}});
  });
}

void InterfaceDrawer::DrawImage(const Image& image, const Rect& rectIn, const ElementPose& pose,
                                float scale, bool disabled) {
  Color color = image.displayedColor();
  const Sprite* sprite = image.activeSprite();
  if (sprite != nullptr) color = Multiply(color, sprite->color);
  if (disabled) color = DisabledLook(color);
  if (color.a <= 0.001f) return;
  Rect rect = rectIn;
  if (image.preserveAspect && sprite != nullptr) rect = FitAspect(rect, sprite->size);
  if (sprite != nullptr && sprite->shape != SpriteShape::Rectangle) {
    SpriteShapeTriangles(sprite->shape, rect, kFrameLineWidth * scale, fill_);
    Triangles(pose, color);
    return;
  }
  if (image.type == ImageType::Sliced) {
    RoundedRectangle(rect, kPanelCornerRadius * scale, fill_);
    Triangles(pose, color);
    return;
  }
  if (image.type != ImageType::Filled) {
    const Vec2 a{rect.x, rect.y}, b{rect.x + rect.width, rect.y},
        c{rect.x + rect.width, rect.y + rect.height}, d{rect.x, rect.y + rect.height};
    Plain({pose.Apply(a), pose.Apply(b), pose.Apply(c), pose.Apply(d)}, color);
    return;
  }
  FillShape(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(), fill_);
  for (Vec2& f : fill_) f = {rect.x + f.x * rect.width, rect.y + f.y * rect.height};
  Triangles(pose, color);
}

void InterfaceDrawer::DrawRawImage(const RawImage& image, const ElementPose& pose,
                                   const Rect& rect) {
  Color color = image.displayedColor();
  if (const Texture* t = image.texture.Get()) color = Multiply(color, t->color);
  if (color.a <= 0.001f) return;
  const Vec2 a{rect.x, rect.y}, b{rect.x + rect.width, rect.y},
      c{rect.x + rect.width, rect.y + rect.height}, d{rect.x, rect.y + rect.height};
  Plain({pose.Apply(a), pose.Apply(b), pose.Apply(c), pose.Apply(d)}, color);
}

void InterfaceDrawer::DrawDial(const GaugeDial& dial, const Rect& rect, const ElementPose& pose,
                               float scale) {
  const Color tint = dial.tint.Current();
  const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  const float r = std::min(rect.width, rect.height) * 0.5f;
  if (r <= 1) return;
  const float rim = r * 0.95f;
  const Color face = dial.displayedColor();
  // Under an opaque face only the ring of the rim shows; it ends where the face's edge is.
  DialSector(centre, face.a >= 1 ? rim : 0, r, 0, 360, fill_);
  Triangles(pose, Multiply(dial.rimColor, tint));
  DialSector(centre, 0, rim, 0, 360, fill_);
  Triangles(pose, face);
  for (const DialBand& band : dial.bands) {
    DialSector(centre, r * band.inner, rim, band.from, band.to, fill_);
    Triangles(pose, Multiply(band.color, tint));
  }
  const Color ticks = Multiply(dial.tickColor, tint);
  const int minors = std::clamp(dial.minorPerMajor, 0, 9);
  const float step = dial.tickStep / static_cast<float>(minors + 1);
  const int steps = step > 0 ? std::min(200, static_cast<int>(dial.scaleMax / step + 1e-3f)) : 0;
  for (int i = 0; i <= steps; ++i) {
    const bool major = i % (minors + 1) == 0;
    const float angle = dial.AngleAt(step * static_cast<float>(i));
    DialTick(centre, r * (major ? 0.76f : 0.85f), rim, angle, (major ? 3.0f : 1.6f) * scale, fill_);
    Triangles(pose, ticks);
  }
}

const InterfaceDrawer::LaidOutText& InterfaceDrawer::Layout(const Text& text, const Rect& rect,
                                                            float scale) {
  const Color color = text.displayedColor();
  const bool bold = IsBold(text);
  if (layouts_.size() >= kMaxLayouts && !layouts_.contains(&text)) layouts_.clear();
  LaidOutText& l = layouts_[&text];
  // A new colour alone (a fading label) is put on at drawing time, unless the layout was made
  // invisible (its tagged colours lost their own alpha then).
  const bool sameLook = (l.color == color || l.color.a > kVisibleAlpha) &&
                        l.fontSize == text.fontSize && l.bold == bold &&
                        l.markup == text.richText && l.scale == scale && l.width == rect.width &&
                        !l.lines.empty();
  if (sameLook && l.source == text.text) return l;
  if (sameLook && ReplacePlainLine(l, text, rect.width)) return l;
  LayOut(l, text.text, color, text.fontSize, bold, text.richText, scale, rect.width);
  return l;
}

void InterfaceDrawer::LayOut(LaidOutText& l, std::string_view source, Color color, int fontSize,
                             bool bold, bool markup, float scale, float width) {
  l.source = source;
  l.color = color;
  l.fontSize = fontSize;
  l.bold = bold;
  l.markup = markup;
  l.scale = scale;
  l.width = width;
  runs_.clear();
  if (markup) {
    ParseRichText(l.source, color, runs_);
  } else {
    runs_.push_back({l.source, color});
  }
  styled_.clear();
  for (const TextRun& r : runs_)
    styled_.push_back({r.text, StyleOf(r, color, fontSize, scale, bold)});
  l.lines = BreakLines(
      styled_, width,
      [this](std::string_view s, const TextStyle& st) { return text_.Width(s, st); },
      [this](const TextStyle& st) { return text_.LineHeight(st); });
  l.blockSize = {};
  for (const TextLine& line : l.lines) {
    l.blockSize.x = std::max(l.blockSize.x, line.width);
    l.blockSize.y += line.height;
  }
  l.plainLine = l.lines.size() == 1 && l.lines[0].segments.size() == 1 && IsPlainLine(l.source);
}

bool InterfaceDrawer::ReplacePlainLine(LaidOutText& l, const Text& text, float width) {
  if (!l.plainLine || !IsPlainLine(text.text)) return false;
  LineSegment& seg = l.lines[0].segments[0];
  const float w = text_.Width(text.text, seg.style);
  // A line that would wrap is laid out in full.
  if (width > 0 && w > width && text.text.find(' ') != std::string::npos) return false;
  l.source.assign(text.text);
  seg.text.assign(text.text);
  seg.width = w;
  l.lines[0].width = seg.x + w;
  l.blockSize.x = l.lines[0].width;
  return true;
}

void InterfaceDrawer::Prepare(Runtime& runtime) {
  layouts_.clear();
  if (!textReady_) return;
  allTexts_.clear();
  runtime.FindComponents<Text>(allTexts_, true);
  for (const Text* text : allTexts_) {
    float scale = 1;
    const Rect c = CanvasRectOf(text->object(), &scale);
    const Rect rect{c.x * scale, c.y * scale, c.width * scale, c.height * scale};
    if (!text->text.empty()) {
      PrepareHalo(*text, Layout(*text, rect, scale), scale);
      continue;
    }
    // A label that gets its words later (a count, a message) is laid out with a digit in its
    // own style, with room for the words to come.
    LaidOutText& l = layouts_[text];
    LayOut(l, "0", text->displayedColor(), text->fontSize, IsBold(*text), text->richText, scale,
           rect.width);
    l.source.reserve(kPreparedTextRoom);
    if (l.plainLine) l.lines[0].segments[0].text.reserve(kPreparedTextRoom);
    PrepareHalo(*text, l, scale);
  }
  allTexts_.clear();
}

void InterfaceDrawer::PrepareHalo(const Text& text, const LaidOutText& l, float scale) {
  // The halos of the label's styles join the atlas now, digits and all, not in a race frame;
  // every label's, as an outline may be given to a label once it shows over the scene.
  for (const TextLine& line : l.lines)
    for (const LineSegment& seg : line.segments)
      text_.HaloOf('0', seg.style, HaloWidth(text.fontSize, scale));
}

void InterfaceDrawer::DrawText(const Text& text, const Rect& rect, const ElementPose& pose,
                               float scale, bool disabled) {
  if (!textReady_ || text.text.empty()) return;
  const LaidOutText& l = Layout(text, rect, scale);
  const Color label = text.displayedColor();
  const Vec2 origin = TextBlockOrigin(rect, l.blockSize, text.alignment);
  const Color outline = disabled ? DisabledLook(text.outline) : text.outline;
  const int haloWidth = HaloWidth(text.fontSize, scale);
  float top = origin.y;
  for (const TextLine& line : l.lines) {
    const float bottom = top - line.height;
    const float x0 = origin.x + TextLineOffset(l.blockSize.x, line.width, text.alignment);
    for (const LineSegment& seg : line.segments) {
      Color color = SegmentColor(seg.style.color, l.color, label);
      if (disabled) color = DisabledLook(color);
      if (color.a <= kVisibleAlpha) continue;
      // Each style's line centred in the line's height, as a line of it alone would be.
      const float baseline =
          bottom + text_.LineHeight(seg.style) - text_.BaselineFromTop(seg.style);
      // The halo first, as fading as the words themselves.
      if (outline.a > kVisibleAlpha) {
        const Color halo{outline.r, outline.g, outline.b, outline.a * color.a};
        Glyphs(seg.text, seg.style, pose, x0 + seg.x, baseline, halo, haloWidth);
      }
      Glyphs(seg.text, seg.style, pose, x0 + seg.x, baseline, color);
    }
    top = bottom;
  }
}

void InterfaceDrawer::Draw(UiModule& ui, int width, int height) {
  // The layout is in the interface's screen pixels; the frame may be another size for a frame
  // while a resize is on its way.
  BeginPass(width, height, static_cast<float>(ui.screenWidth()),
            static_cast<float>(ui.screenHeight()));

  graphics_.clear();
  ui.CollectGraphics(graphics_);
  for (Graphic* g : graphics_) {
    const SceneObject& o = g->object();
    float scale = 1;
    const Rect c = CanvasRectOf(o, &scale);
    const Rect rect{c.x * scale, c.y * scale, c.width * scale, c.height * scale};
    const auto* rt = o.GetComponent<RectTransform>();
    const Vec3 s = o.transform().lossyScale();
    const ElementPose pose(rect, rt != nullptr ? rt->pivot : Vec2{0.5f, 0.5f},
                           o.transform().eulerAngles().z, {s.x, s.y});
    const bool disabled = IsInDisabledButton(o);
    if (const auto* text = dynamic_cast<const Text*>(g)) {
      DrawText(*text, rect, pose, scale, disabled);
    } else if (const auto* image = dynamic_cast<const Image*>(g)) {
      DrawImage(*image, rect, pose, scale, disabled);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
      DrawRawImage(*raw, pose, rect);
    } else if (const auto* dial = dynamic_cast<const GaugeDial*>(g)) {
      DrawDial(*dial, rect, pose, scale);
    }
  }
  EndPass();
}

}  // namespace platform
