#pragma once
// Turns text into textures with the system's sans-serif font (fonts-dejavu-core), found at
// run time. Characters the font lacks (Chinese, Japanese, Korean...) come from a fallback font
// (fonts-droid-fallback) in runs of their own, so such a text shows its letters, not boxes.
// Fonts are opened once per pixel size and weight; each rendered piece of text is kept as a
// texture while it is in use and dropped a while after it stops being drawn, so a speed
// read-out that changes every frame does not pile up textures.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/GlObjects.h"
#include "platform/backend/desktop/TextLayout.h"

struct _TTF_Font;  // the font library's font; this header stays free of SDL

namespace platform {

// The coverage of rendered text, one byte a pixel, rows from the top.
struct AlphaImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> alpha;
};

struct TextTexture {
  GLuint texture = 0;
  int width = 0;
  int height = 0;
};

class TextRenderer {
 public:
  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False with a message when no font could be found or opened; texts are then not drawn.
  bool Init(std::string& error);
  bool ready() const { return !regularPath_.empty(); }

  // Pixel measures of a style whose size is already in pixels.
  float Width(std::string_view text, const TextStyle& style);
  float LineHeight(const TextStyle& style);
  // The texture of the text in white (the drawer tints it); width 0 for empty text.
  const TextTexture& Render(std::string_view text, const TextStyle& style);

  // The coverage of the text's glyphs, as Render uploads it; width 0 for empty text or
  // without a font.
  AlphaImage RenderAlpha(std::string_view text, const TextStyle& style);
  // The characters of the text that neither the font nor the fallback can show.
  std::u32string MissingGlyphs(std::string_view text, const TextStyle& style);
  bool hasFallback() const { return !fallbackPath_.empty(); }

  // Forgets textures not drawn for a while; call once per presented frame.
  void EndFrame();
  size_t cachedTextures() const { return cache_.size(); }

 private:
  struct FontCloser {
    void operator()(_TTF_Font* f) const;
  };
  struct Entry {
    GlTexture texture;
    TextTexture info;
    uint64_t lastUsed = 0;
  };
  _TTF_Font* Font(const TextStyle& style);
  _TTF_Font* FallbackFont(const TextStyle& style);
  // The font of each run of the text: the main font wherever it has the glyph.
  void SplitRuns(std::string_view text, const TextStyle& style);
  static void Key(std::string& out, std::string_view text, const TextStyle& style);

  std::string regularPath_;
  std::string boldPath_;
  std::string fallbackPath_;
  bool ttfStarted_ = false;
  std::map<std::pair<int, bool>, std::unique_ptr<_TTF_Font, FontCloser>> fonts_;
  std::map<int, std::unique_ptr<_TTF_Font, FontCloser>> fallbackFonts_;
  struct FontRun {
    std::string text;
    bool fallback = false;
  };
  std::vector<FontRun> runs_;  // reused by SplitRuns
  std::unordered_map<std::string, Entry> cache_;
  std::string key_;     // reused for measuring
  std::string lookup_;  // reused for cache lookups
  uint64_t frame_ = 0;
  TextTexture empty_;
};

// Where the font files are: the first of the usual system locations that exists.
std::string FindFontFile(bool bold);
std::string FindFallbackFontFile();

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace platform
