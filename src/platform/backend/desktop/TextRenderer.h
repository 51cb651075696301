#pragma once
// Turns text into textures with the system's sans-serif font (fonts-dejavu-core), found at
// run time. Fonts are opened once per pixel size and weight; each rendered piece of text is
// kept as a texture while it is in use and dropped a while after it stops being drawn, so
// a speed read-out that changes every frame does not pile up textures.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/backend/desktop/GlObjects.h"
#include "platform/backend/desktop/TextLayout.h"

namespace platform {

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

  // Forgets textures not drawn for a while; call once per presented frame.
  void EndFrame();
  size_t cachedTextures() const { return cache_.size(); }

 private:
  struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  struct Entry {
    GlTexture texture;
    TextTexture info;
    uint64_t lastUsed = 0;
  };
  TTF_Font* Font(const TextStyle& style);
  static void Key(std::string& out, std::string_view text, const TextStyle& style);

  std::string regularPath_;
  std::string boldPath_;
  bool ttfStarted_ = false;
  std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::string key_;     // reused for measuring
  std::string lookup_;  // reused for cache lookups
  uint64_t frame_ = 0;
  TextTexture empty_;
};

// Where the font files are: the first of the usual system locations that exists.
std::string FindFontFile(bool bold);

}  // namespace platform
