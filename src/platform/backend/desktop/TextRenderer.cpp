#include "platform/backend/desktop/TextRenderer.h"

#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

// Texts not drawn for this many frames lose their texture.
constexpr uint64_t kKeepFrames = 90;

constexpr std::array<std::string_view, 4> kFontFolders{
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts"};

constexpr std::array<std::string_view, 3> kFallbackFiles{
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf",
    "/usr/share/fonts/droid/DroidSansFallbackFull.ttf"};

int PixelSize(const TextStyle& style) { return std::max(style.size, 1); }

// One code point from the front of text; the sequence's length goes to length.
char32_t NextCodePoint(std::string_view text, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t n = lead < 0x80           ? 1
             : (lead >> 5) == 0x6  ? 2
             : (lead >> 4) == 0xE  ? 3
             : (lead >> 3) == 0x1E ? 4
                                   : 0;
  if (n == 0 || n > text.size()) {
    length = 1;
    return 0xFFFD;
  }
  char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      length = i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  length = n;
  return cp;
}

bool Provides(TTF_Font* font, char32_t cp) {
  return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

// Characters that draw nothing need no glyph of their own.
bool Invisible(char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == 0x200B; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  while (!text.empty()) {
    size_t length = 1;
    out.push_back(NextCodePoint(text, length));
    text.remove_prefix(length);
  }
  return out;
}

std::string FindFallbackFontFile() {
  for (std::string_view file : kFallbackFiles) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return std::string(file);
  }
  return {};
}

std::string FindFontFile(bool bold) {
  const std::string_view file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (std::string_view folder : kFontFolders) {
    std::filesystem::path p = std::filesystem::path(folder) / file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

void TextRenderer::FontCloser::operator()(_TTF_Font* f) const { TTF_CloseFont(f); }

TextRenderer::~TextRenderer() {
  cache_.clear();
  fonts_.clear();
  fallbackFonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Init(std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("the font library did not start: ") + TTF_GetError();
    return false;
  }
  ttfStarted_ = true;
  regularPath_ = FindFontFile(false);
  boldPath_ = FindFontFile(true);
  if (regularPath_.empty()) {
    error = "no DejaVuSans.ttf found (install the fonts-dejavu-core package); texts are not drawn";
    return false;
  }
  if (boldPath_.empty()) boldPath_ = regularPath_;
  fallbackPath_ = FindFallbackFontFile();
  return true;
}

TTF_Font* TextRenderer::FallbackFont(const TextStyle& style) {
  if (fallbackPath_.empty()) return nullptr;
  const int size = PixelSize(style);
  auto it = fallbackFonts_.find(size);
  if (it == fallbackFonts_.end()) {
    TTF_Font* f = TTF_OpenFont(fallbackPath_.c_str(), size);
    it = fallbackFonts_.emplace(size, std::unique_ptr<_TTF_Font, FontCloser>(f)).first;
  }
  return it->second.get();
}

void TextRenderer::SplitRuns(std::string_view text, const TextStyle& style) {
  TTF_Font* main = Font(style);
  TTF_Font* fallback = FallbackFont(style);
  size_t used = 0;
  while (!text.empty()) {
    size_t length = 1;
    const char32_t cp = NextCodePoint(text, length);
    // Spaces keep the run they stand in; a missing glyph of both fonts stays with the main one.
    const bool other = !Invisible(cp) && !Provides(main, cp) && Provides(fallback, cp);
    const bool same = used > 0 && (Invisible(cp) || runs_[used - 1].fallback == other);
    if (!same) {
      if (used == runs_.size()) runs_.emplace_back();
      runs_[used].text.clear();
      runs_[used].fallback = other;
      ++used;
    }
    runs_[used - 1].text.append(text.substr(0, length));
    text.remove_prefix(length);
  }
  runs_.resize(used);
}

std::u32string TextRenderer::MissingGlyphs(std::string_view text, const TextStyle& style) {
  TTF_Font* main = Font(style);
  TTF_Font* fallback = FallbackFont(style);
  std::u32string missing;
  for (char32_t cp : DecodeUtf8(text)) {
    if (!Invisible(cp) && !Provides(main, cp) && !Provides(fallback, cp)) missing.push_back(cp);
  }
  return missing;
}

TTF_Font* TextRenderer::Font(const TextStyle& style) {
  if (!ready()) return nullptr;
  const auto key = std::make_pair(PixelSize(style), style.bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* f = TTF_OpenFont(style.bold ? boldPath_.c_str() : regularPath_.c_str(), key.first);
    it = fonts_.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(f)).first;
  }
  TTF_Font* font = it->second.get();
  if (font != nullptr) {
    const int wanted = style.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(font) != wanted) TTF_SetFontStyle(font, wanted);
  }
  return font;
}

float TextRenderer::Width(std::string_view text, const TextStyle& style) {
  TTF_Font* font = Font(style);
  if (font == nullptr || text.empty()) return 0;
  SplitRuns(text, style);
  int total = 0;
  for (const FontRun& run : runs_) {
    TTF_Font* f = run.fallback ? FallbackFont(style) : font;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) total += w;
  }
  return static_cast<float>(total);
}

float TextRenderer::LineHeight(const TextStyle& style) {
  TTF_Font* font = Font(style);
  if (font == nullptr) return static_cast<float>(PixelSize(style));
  return static_cast<float>(TTF_FontLineSkip(font));
}

void TextRenderer::Key(std::string& k, std::string_view text, const TextStyle& style) {
  k.clear();
  k.append(std::to_string(PixelSize(style)));
  k.push_back(style.bold ? 'b' : '-');
  k.push_back(style.italic ? 'i' : '-');
  k.push_back('|');
  k.append(text);
}

const TextTexture& TextRenderer::Render(std::string_view text, const TextStyle& style) {
  if (text.empty()) return empty_;
  Key(lookup_, text, style);
  if (auto it = cache_.find(lookup_); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.info;
  }
  AlphaImage image = RenderAlpha(text, style);
  if (image.width == 0) return empty_;
  Entry e;
  e.texture = MakeTexture();
  e.info = {e.texture.get(), image.width, image.height};
  e.lastUsed = frame_;
  glBindTexture(GL_TEXTURE_2D, e.texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, e.info.width, e.info.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               image.alpha.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return cache_.emplace(lookup_, std::move(e)).first->second.info;
}

namespace {

// Only the coverage matters: the drawer colours the glyphs.
AlphaImage AlphaOf(SDL_Surface* rgba) {
  AlphaImage image;
  if (rgba == nullptr) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      image.alpha[static_cast<size_t>(y * rgba->w + x)] = row[x * 4 + 3];
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

AlphaImage TextRenderer::RenderAlpha(std::string_view text, const TextStyle& style) {
  TTF_Font* font = Font(style);
  if (font == nullptr || text.empty()) return {};
  SplitRuns(text, style);
  const SDL_Color white{255, 255, 255, 255};
  auto toRgba = [](SDL_Surface* rendered) -> SDL_Surface* {
    if (rendered == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    return rgba;
  };
  if (runs_.size() == 1 && !runs_[0].fallback) {
    return AlphaOf(toRgba(TTF_RenderUTF8_Blended(font, runs_[0].text.c_str(), white)));
  }
  // Each run in its font, side by side on one baseline.
  std::vector<SDL_Surface*> parts;
  std::vector<int> ascents;
  int width = 0, ascent = 0, descent = 0;
  for (const FontRun& run : runs_) {
    TTF_Font* f = run.fallback ? FallbackFont(style) : font;
    SDL_Surface* part = toRgba(TTF_RenderUTF8_Blended(f, run.text.c_str(), white));
    if (part == nullptr) continue;
    parts.push_back(part);
    ascents.push_back(TTF_FontAscent(f));
    width += part->w;
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::max(descent, part->h - TTF_FontAscent(f));
  }
  SDL_Surface* line = parts.empty() ? nullptr
                                    : SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32,
                                                                     SDL_PIXELFORMAT_ABGR8888);
  int x = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (line != nullptr) {
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      SDL_Rect at{x, ascent - ascents[i], parts[i]->w, parts[i]->h};
      SDL_BlitSurface(parts[i], nullptr, line, &at);
    }
    x += parts[i]->w;
    SDL_FreeSurface(parts[i]);
  }
  return AlphaOf(line);
}

void TextRenderer::EndFrame() {
  ++frame_;
  std::erase_if(cache_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace platform
