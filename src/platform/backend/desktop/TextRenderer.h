#pragma once
// Draws text from glyphs in the interface's atlas (GlyphAtlas.h), with the system's
// sans-serif font (fonts-dejavu-core), found at run time. Characters the font lacks
// (Chinese, Japanese, Korean...) come from a fallback font (fonts-droid-fallback), so such a
// text shows its letters, not boxes. Fonts are opened once per pixel size and weight; each
// glyph is rendered once, the first time it is met (the printable ASCII of a style all at
// once), so a speed read-out that changes every frame costs no rendering and no memory.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/TextLayout.h"

struct _TTF_Font;  // the font library's font; this header stays free of SDL

namespace platform {

// The coverage of rendered text, one byte a pixel, rows from the top.
struct AlphaImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> alpha;
};

// One glyph in the atlas: its cell (the glyph's ink with a texel of nothing round it) and
// where the cell stands from the pen.
struct Glyph {
  Vec2 uvTopLeft;
  Vec2 uvBottomRight;
  int width = 0;   // of the cell, pixels
  int height = 0;  // of the cell
  int left = 0;    // of the cell's left edge from the pen
  int ascent = 0;  // the cell's top stands this far above the baseline
  int advance = 0;
  bool visible = false;       // false for spaces and the like: nothing to draw
  _TTF_Font* font = nullptr;  // the font it comes from (the main one or the fallback)
};

class TextRenderer {
 public:
  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False with a message when no font could be found or opened; texts are then not drawn.
  // The atlas (made by the caller, with a current context) receives the glyphs; without one
  // they are measured and rendered but kept nowhere.
  bool Init(GlyphAtlas* atlas, std::string& error);
  bool ready() const { return !regularPath_.empty(); }

  // Pixel measures of a style whose size is already in pixels.
  float Width(std::string_view text, const TextStyle& style);
  float LineHeight(const TextStyle& style);
  // The distance from a line's top to its baseline for the style (pixels).
  float BaselineFromTop(const TextStyle& style);

  // Calls place(penX, glyph, codePoint) for every glyph that shows, the pen starting at 0;
  // returns the width. Glyphs missing from the atlas are rendered into it first.
  template <class Place>
  float LayGlyphs(std::string_view text, const TextStyle& style, Place&& place);

  // The halo of a glyph: its coverage widened by width pixels all round (the outline drawn
  // under a label over the scene), in the atlas once per style and width (a style's printable
  // ASCII at once); drawn where the glyph is, with the cell grown by width on each side.
  // Invisible when the atlas is full.
  const Glyph& HaloOf(char32_t cp, const TextStyle& style, int width);
  // The coverage of the text's glyphs as the drawer lays them out, on a line of the style's
  // height; width 0 for empty text or without a font.
  AlphaImage RenderAlpha(std::string_view text, const TextStyle& style);
  // The characters of the text that neither the font nor the fallback can show.
  std::u32string MissingGlyphs(std::string_view text, const TextStyle& style);
  bool hasFallback() const { return !fallbackPath_.empty(); }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct FontCloser {
    void operator()(_TTF_Font* f) const;
  };
  _TTF_Font* Font(const TextStyle& style);
  _TTF_Font* FallbackFont(const TextStyle& style);
  // The glyph of a code point in a style, rendered into the atlas when new.
  const Glyph& GlyphOf(char32_t cp, const TextStyle& style);
  const Glyph& Add(char32_t cp, const TextStyle& style, uint64_t key);
  const Glyph& AddHalo(char32_t cp, const TextStyle& style, int width, uint64_t key);
  // Every printable ASCII glyph of the style, the first time the style is met.
  void AddPrintable(const TextStyle& style);
  int Kerning(_TTF_Font* font, char32_t previous, char32_t cp);
  // The coverage of one glyph's cell as the font renders it.
  static AlphaImage GlyphImage(_TTF_Font* font, char32_t cp);
  // The cell cut down to its ink (what the atlas holds for the glyph).
  static AlphaImage InkImage(_TTF_Font* font, char32_t cp);

  std::string regularPath_;
  std::string boldPath_;
  std::string fallbackPath_;
  bool ttfStarted_ = false;
  GlyphAtlas* atlas_ = nullptr;
  // By pixel size and weight and slant (bit 0 bold, bit 1 italic).
  std::map<std::pair<int, int>, std::unique_ptr<_TTF_Font, FontCloser>> fonts_;
  std::map<int, std::unique_ptr<_TTF_Font, FontCloser>> fallbackFonts_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  Glyph nothing_;
};

// Where the font files are: the first of the usual system locations that exists.
std::string FindFontFile(bool bold);
std::string FindFallbackFontFile();

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// One code point from the front of text; the sequence's length goes to length.
char32_t NextCodePoint(std::string_view text, size_t& length);

template <class Place>
float TextRenderer::LayGlyphs(std::string_view text, const TextStyle& style, Place&& place) {
  if (!ready()) return 0;
  int pen = 0;
  char32_t previous = 0;
  _TTF_Font* previousFont = nullptr;
  while (!text.empty()) {
    size_t length = 1;
    const char32_t cp = NextCodePoint(text, length);
    text.remove_prefix(length);
    const Glyph& g = GlyphOf(cp, style);
    _TTF_Font* font = g.font;
    if (font != nullptr && font == previousFont) pen += Kerning(font, previous, cp);
    if (g.visible) place(static_cast<float>(pen), g, cp);
    pen += g.advance;
    previous = cp;
    previousFont = font;
  }
  return static_cast<float>(pen);
}

}  // namespace platform
