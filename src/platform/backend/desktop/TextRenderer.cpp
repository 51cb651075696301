#include "platform/backend/desktop/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace platform {

namespace {

constexpr std::array<std::string_view, 4> kFontFolders{
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts"};

constexpr std::array<std::string_view, 3> kFallbackFiles{
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf",
    "/usr/share/fonts/droid/DroidSansFallbackFull.ttf"};

// Room for the glyphs of a few sizes of every language before the table grows.
constexpr size_t kExpectedGlyphs = 4096;

int PixelSize(const TextStyle& style) { return std::clamp(style.size, 1, 1023); }

bool Provides(TTF_Font* font, char32_t cp) {
  return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

// Characters that draw nothing need no glyph of their own.
bool Invisible(char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == 0x200B; }

// A glyph's entry: the code point, the pixel size, bold and italic.
uint64_t GlyphKey(char32_t cp, const TextStyle& style) {
  return static_cast<uint64_t>(cp) | static_cast<uint64_t>(PixelSize(style)) << 21 |
         static_cast<uint64_t>(style.bold ? 1 : 0) << 31 |
         static_cast<uint64_t>(style.italic ? 1 : 0) << 32;
}

// A glyph's halo entry: the glyph's key with the halo's width (1 to 15 pixels) above it.
uint64_t HaloKey(char32_t cp, const TextStyle& style, int width) {
  return GlyphKey(cp, style) | static_cast<uint64_t>(std::clamp(width, 1, 15)) << 33;
}

// The coverage seen through the glyph laid eight times round itself, width pixels off (a
// step along each axis and each diagonal): what eight copies of the glyph painted under it
// would cover, as one image.
AlphaImage Widened(const AlphaImage& image, int width) {
  const int d = static_cast<int>(std::lround(static_cast<float>(width) * 0.7071f));
  const std::array<std::array<int, 2>, 8> around{
      {{width, 0}, {-width, 0}, {0, width}, {0, -width}, {d, d}, {-d, d}, {d, -d}, {-d, -d}}};
  AlphaImage out;
  out.width = image.width + 2 * width;
  out.height = image.height + 2 * width;
  out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float clear = 1;
      for (const auto& [dx, dy] : around) {
        const int sx = x - width - dx, sy = y - width - dy;
        if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
        clear *= 1.0f - image.alpha[static_cast<size_t>(sy * image.width + sx)] / 255.0f;
      }
      out.alpha[static_cast<size_t>(y * out.width + x)] =
          static_cast<unsigned char>(std::lround((1.0f - clear) * 255.0f));
    }
  }
  return out;
}

// Where a cut image's top-left texel was in the image before.
struct Cut {
  int left = 0;
  int top = 0;
};

// The image cut down to its ink and a texel of nothing round it (nothing left without ink): a
// glyph's cell is as tall as its font and a software renderer pays for the blank rows above
// and below a letter as for its ink. The texel of nothing keeps what a turned or scaled
// label filters at the glyph's edge.
Cut CutToInk(AlphaImage& image) {
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.alpha[static_cast<size_t>(y * image.width + x)] != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) {
    image = {};
    return {};
  }
  const Cut cut{std::max(minX - 1, 0), std::max(minY - 1, 0)};
  const int width = std::min(maxX + 2, image.width) - cut.left;
  const int height = std::min(maxY + 2, image.height) - cut.top;
  AlphaImage out;
  out.width = width;
  out.height = height;
  out.alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::copy_n(image.alpha.begin() + (cut.top + y) * image.width + cut.left, width,
                out.alpha.begin() + y * width);
  image = std::move(out);
  return cut;
}

}  // namespace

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
  glyphs_.clear();
  fonts_.clear();
  fallbackFonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Init(GlyphAtlas* atlas, std::string& error) {
  atlas_ = atlas;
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
  glyphs_.reserve(kExpectedGlyphs);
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

TTF_Font* TextRenderer::Font(const TextStyle& style) {
  if (!ready()) return nullptr;
  const auto key = std::make_pair(PixelSize(style), (style.bold ? 1 : 0) | (style.italic ? 2 : 0));
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* f = TTF_OpenFont(style.bold ? boldPath_.c_str() : regularPath_.c_str(), key.first);
    // Each slant a font of its own: switching a font's style empties its caches.
    if (f != nullptr && style.italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    it = fonts_.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(f)).first;
  }
  return it->second.get();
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

const Glyph& TextRenderer::GlyphOf(char32_t cp, const TextStyle& style) {
  const uint64_t key = GlyphKey(cp, style);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // A style not met before brings all its printable ASCII at once, so numbers that change
  // later (a speed, a time) find their digits in place.
  if (!glyphs_.contains(GlyphKey('0', style))) AddPrintable(style);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  return Add(cp, style, key);
}

const Glyph& TextRenderer::HaloOf(char32_t cp, const TextStyle& style, int width) {
  const uint64_t key = HaloKey(cp, style, width);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (!glyphs_.contains(HaloKey('0', style, width))) {
    for (char32_t c = ' '; c <= '~'; ++c) {
      const uint64_t k = HaloKey(c, style, width);
      if (!glyphs_.contains(k)) AddHalo(c, style, width, k);
    }
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  }
  return AddHalo(cp, style, width, key);
}

const Glyph& TextRenderer::AddHalo(char32_t cp, const TextStyle& style, int width, uint64_t key) {
  Glyph g = GlyphOf(cp, style);
  if (g.visible && g.font != nullptr && atlas_ != nullptr) {
    const int grown = std::clamp(width, 1, 15);
    AlphaImage image = Widened(InkImage(g.font, cp), grown);
    const Cut cut = CutToInk(image);
    int x = 0, y = 0;
    // A full atlas keeps the glyphs it holds (a text being laid out may point at them): the
    // halo stays away until the atlas starts over.
    if (image.width > 0 && atlas_->Place(image.width, image.height, x, y)) {
      atlas_->Upload(x, y, image.width, image.height, image.alpha.data());
      const auto size = static_cast<float>(GlyphAtlas::kSize);
      g.uvTopLeft = {static_cast<float>(x) / size, static_cast<float>(y) / size};
      g.uvBottomRight = {static_cast<float>(x + image.width) / size,
                         static_cast<float>(y + image.height) / size};
      g.left += cut.left - grown;
      g.ascent += grown - cut.top;
      g.width = image.width;
      g.height = image.height;
    } else {
      g.visible = false;
    }
  } else {
    g.visible = false;
  }
  return glyphs_.emplace(key, g).first->second;
}

void TextRenderer::AddPrintable(const TextStyle& style) {
  for (char32_t cp = ' '; cp <= '~'; ++cp) {
    const uint64_t key = GlyphKey(cp, style);
    if (!glyphs_.contains(key)) Add(cp, style, key);
  }
}

AlphaImage TextRenderer::InkImage(TTF_Font* font, char32_t cp) {
  AlphaImage image = GlyphImage(font, cp);
  CutToInk(image);
  return image;
}

AlphaImage TextRenderer::GlyphImage(TTF_Font* font, char32_t cp) {
  AlphaImage image;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), white);
  if (rendered == nullptr) return image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      image.alpha[static_cast<size_t>(y * rgba->w + x)] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

const Glyph& TextRenderer::Add(char32_t cp, const TextStyle& style, uint64_t key) {
  TTF_Font* main = Font(style);
  if (main == nullptr) return nothing_;
  TTF_Font* fallback = FallbackFont(style);
  // A missing glyph of both fonts stays with the main one (its box shows that it is missing).
  TTF_Font* font = !Provides(main, cp) && Provides(fallback, cp) ? fallback : main;
  Glyph g;
  g.font = font;
  g.ascent = TTF_FontAscent(font);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) == 0)
    g.advance = advance;
  g.left = std::min(0, minX);
  AlphaImage image = Invisible(cp) ? AlphaImage{} : GlyphImage(font, cp);
  const Cut cut = CutToInk(image);
  g.left += cut.left;
  g.ascent -= cut.top;
  g.width = image.width;
  g.height = image.height;
  g.visible = image.width > 0;
  int x = 0, y = 0;
  if (g.visible && atlas_ != nullptr) {
    if (!atlas_->Place(image.width, image.height, x, y)) {
      // A full atlas starts over; the glyphs met since come back as they are drawn. Until
      // the next frame a text may point at texels a new glyph now holds.
      atlas_->Clear();
      glyphs_.clear();
      if (!atlas_->Place(image.width, image.height, x, y)) return nothing_;
    }
    atlas_->Upload(x, y, image.width, image.height, image.alpha.data());
    const auto size = static_cast<float>(GlyphAtlas::kSize);
    g.uvTopLeft = {static_cast<float>(x) / size, static_cast<float>(y) / size};
    g.uvBottomRight = {static_cast<float>(x + image.width) / size,
                       static_cast<float>(y + image.height) / size};
  }
  return glyphs_.emplace(key, g).first->second;
}

int TextRenderer::Kerning(TTF_Font* font, char32_t previous, char32_t cp) {
  return TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous),
                                        static_cast<Uint32>(cp));
}

float TextRenderer::Width(std::string_view text, const TextStyle& style) {
  return LayGlyphs(text, style, [](float, const Glyph&, char32_t) {});
}

float TextRenderer::LineHeight(const TextStyle& style) {
  TTF_Font* font = Font(style);
  if (font == nullptr) return static_cast<float>(PixelSize(style));
  return static_cast<float>(TTF_FontLineSkip(font));
}

float TextRenderer::BaselineFromTop(const TextStyle& style) {
  TTF_Font* font = Font(style);
  if (font == nullptr) return static_cast<float>(PixelSize(style));
  // The main font's cell is centred on the line; its baseline lies its ascent below its top.
  const float cellTop = (LineHeight(style) - static_cast<float>(TTF_FontHeight(font))) / 2;
  return cellTop + static_cast<float>(TTF_FontAscent(font));
}

AlphaImage TextRenderer::RenderAlpha(std::string_view text, const TextStyle& style) {
  AlphaImage out;
  TTF_Font* main = Font(style);
  if (main == nullptr || text.empty()) return out;
  const float width = Width(text, style);
  out.width = static_cast<int>(std::ceil(width));
  out.height = static_cast<int>(LineHeight(style));
  if (out.width <= 0 || out.height <= 0) return {};
  out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  const int baseline = static_cast<int>(std::lround(BaselineFromTop(style)));
  // Each glyph's cell again, at the place the drawer gives it.
  LayGlyphs(text, style, [&](float pen, const Glyph& g, char32_t cp) {
    const AlphaImage cell = InkImage(g.font, cp);
    const int left = static_cast<int>(pen) + g.left, top = baseline - g.ascent;
    for (int y = 0; y < cell.height; ++y)
      for (int x = 0; x < cell.width; ++x) {
        const int ox = left + x, oy = top + y;
        if (ox < 0 || oy < 0 || ox >= out.width || oy >= out.height) continue;
        unsigned char& o = out.alpha[static_cast<size_t>(oy * out.width + ox)];
        o = std::max(o, cell.alpha[static_cast<size_t>(y * cell.width + x)]);
      }
  });
  return out;
}

}  // namespace platform
