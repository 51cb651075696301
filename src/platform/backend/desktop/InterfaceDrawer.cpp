#include "platform/backend/desktop/InterfaceDrawer.h"

#include <cmath>
#include <cstring>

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

// Plain shapes sample a white texel; text textures carry the glyph coverage in red.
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

// Texts not drawn for this many frames lose their layout.
constexpr uint64_t kKeepLayoutFrames = 30;

// Room for one frame's interface corners (a busy screen has a few thousand).
constexpr size_t kStreamVertices = 65536;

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

  white_ = MakeTexture();
  const unsigned char texel = 255;
  glBindTexture(GL_TEXTURE_2D, white_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &texel);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  batch_.reserve(6 * 2048);
  graphics_.reserve(1024);
  fill_.reserve(64);

  // Texts are optional: without a font the rest of the interface still draws.
  std::string fontError;
  textReady_ = text_.Init(fontError);
  if (!textReady_) error = fontError;
  return true;
}

void InterfaceDrawer::Use(GLuint texture) {
  if (texture == boundTexture_) return;
  Flush();
  boundTexture_ = texture;
}

void InterfaceDrawer::Flush() {
  if (batch_.empty()) return;
  size_t offset = 0;
  const std::span<std::byte> room =
      stream_.Allocate(batch_.size() * sizeof(Vertex), sizeof(Vertex), offset);
  if (!room.empty()) {
    std::memcpy(room.data(), batch_.data(), room.size());
    stream_.Commit(offset, room.size());
    glBindTexture(GL_TEXTURE_2D, boundTexture_ != 0 ? boundTexture_ : white_.get());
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
  boundTexture_ = 0;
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
  const TextTexture& tex = text_.Render(text, style);
  const auto w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
  const float x = 8, y = static_cast<float>(height) - 8 - h;
  const Color plate{0, 0, 0, 0.6f};
  Quad({Vec2{x - 6, y - 4}, Vec2{x + w + 6, y - 4}, Vec2{x + w + 6, y + h + 4},
        Vec2{x - 6, y + h + 4}},
       plate, 0);
  Quad({Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}}, style.color, tex.texture,
       {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}});
  EndPass();
}

void InterfaceDrawer::Quad(const std::array<Vec2, 4>& c, Color color, GLuint texture,
                           const std::array<Vec2, 4>& uv) {
  Use(texture);
  for (size_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    batch_.push_back({c[i].x, c[i].y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
}

void InterfaceDrawer::Triangles(const ElementPose& pose, Color color) {
  Use(0);
  for (Vec2 f : fill_) {
    const Vec2 p = pose.Apply(f);
    batch_.push_back({p.x, p.y, 0, 0, color.r, color.g, color.b, color.a});
  }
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
    Quad({pose.Apply(a), pose.Apply(b), pose.Apply(c), pose.Apply(d)}, color, 0);
    return;
  }
  FillShape(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(), fill_);
  Use(0);
  for (Vec2 f : fill_) {
    const Vec2 p = pose.Apply({rect.x + f.x * rect.width, rect.y + f.y * rect.height});
    batch_.push_back({p.x, p.y, f.x, f.y, color.r, color.g, color.b, color.a});
  }
}

void InterfaceDrawer::DrawRawImage(const RawImage& image, const ElementPose& pose,
                                   const Rect& rect) {
  Color color = image.displayedColor();
  if (const Texture* t = image.texture.Get()) color = Multiply(color, t->color);
  if (color.a <= 0.001f) return;
  const Vec2 a{rect.x, rect.y}, b{rect.x + rect.width, rect.y},
      c{rect.x + rect.width, rect.y + rect.height}, d{rect.x, rect.y + rect.height};
  Quad({pose.Apply(a), pose.Apply(b), pose.Apply(c), pose.Apply(d)}, color, 0);
}

void InterfaceDrawer::DrawDial(const GaugeDial& dial, const Rect& rect, const ElementPose& pose,
                               float scale) {
  const Color tint = dial.tint.Current();
  const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  const float r = std::min(rect.width, rect.height) * 0.5f;
  if (r <= 1) return;
  const float rim = r * 0.95f;
  DialSector(centre, 0, r, 0, 360, fill_);
  Triangles(pose, Multiply(dial.rimColor, tint));
  DialSector(centre, 0, rim, 0, 360, fill_);
  Triangles(pose, dial.displayedColor());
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
  const bool bold = text.font.find("Bold") != std::string::npos;
  LaidOutText& l = layouts_[&text];
  l.lastUsed = frame_;
  if (l.source == text.text && l.color == color && l.fontSize == text.fontSize && l.bold == bold &&
      l.markup == text.richText && l.scale == scale && l.width == rect.width && !l.lines.empty())
    return l;
  l.source = text.text;
  l.color = color;
  l.fontSize = text.fontSize;
  l.bold = bold;
  l.markup = text.richText;
  l.scale = scale;
  l.width = rect.width;
  runs_.clear();
  if (text.richText) {
    ParseRichText(l.source, color, runs_);
  } else {
    runs_.push_back({l.source, color});
  }
  styled_.clear();
  for (const TextRun& r : runs_)
    styled_.push_back({r.text, StyleOf(r, color, text.fontSize, scale, bold)});
  l.lines = BreakLines(
      styled_, rect.width,
      [this](std::string_view s, const TextStyle& st) { return text_.Width(s, st); },
      [this](const TextStyle& st) { return text_.LineHeight(st); });
  l.blockSize = {};
  for (const TextLine& line : l.lines) {
    l.blockSize.x = std::max(l.blockSize.x, line.width);
    l.blockSize.y += line.height;
  }
  return l;
}

void InterfaceDrawer::DrawText(const Text& text, const Rect& rect, const ElementPose& pose,
                               float scale, bool disabled) {
  if (!textReady_ || text.text.empty()) return;
  const LaidOutText& l = Layout(text, rect, scale);
  const bool upright = pose.sin == 0 && pose.cos == 1 && pose.scale == Vec2{1, 1};
  const Vec2 origin = TextBlockOrigin(rect, l.blockSize, text.alignment);
  const Color outline = disabled ? DisabledLook(text.outline) : text.outline;
  const std::array<Vec2, 8> around = OutlineOffsets(text.fontSize, scale);
  float top = origin.y;
  for (const TextLine& line : l.lines) {
    const float bottom = top - line.height;
    const float x0 = origin.x + TextLineOffset(l.blockSize.x, line.width, text.alignment);
    for (const LineSegment& seg : line.segments) {
      const Color color = disabled ? DisabledLook(seg.style.color) : seg.style.color;
      if (color.a <= 0.001f) continue;
      const TextTexture& tex = text_.Render(seg.text, seg.style);
      if (tex.width == 0) continue;
      float x = x0 + seg.x;
      float y = bottom + (text_.LineHeight(seg.style) - static_cast<float>(tex.height)) / 2;
      if (upright) {  // whole pixels keep the glyphs sharp
        x = std::round(x);
        y = std::round(y);
      }
      const auto w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
      const std::array<Vec2, 4> uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
      // The halo first, as fading as the words themselves.
      if (outline.a > 0.001f) {
        const Color halo{outline.r, outline.g, outline.b, outline.a * color.a};
        for (Vec2 o : around)
          Quad({pose.Apply({x + o.x, y + o.y}), pose.Apply({x + w + o.x, y + o.y}),
                pose.Apply({x + w + o.x, y + h + o.y}), pose.Apply({x + o.x, y + h + o.y})},
               halo, tex.texture, uv);
      }
      Quad({pose.Apply({x, y}), pose.Apply({x + w, y}), pose.Apply({x + w, y + h}),
            pose.Apply({x, y + h})},
           color, tex.texture, uv);
    }
    top = bottom;
  }
}

void InterfaceDrawer::Draw(UiModule& ui, int width, int height) {
  ++frame_;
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

  std::erase_if(layouts_,
                [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepLayoutFrames; });
  text_.EndFrame();
}

}  // namespace platform
