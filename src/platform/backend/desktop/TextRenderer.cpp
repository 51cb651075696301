#include "platform/backend/desktop/TextRenderer.h"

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

int PixelSize(const TextStyle& style) { return std::max(style.size, 1); }

}  // namespace

std::string FindFontFile(bool bold) {
  const std::string_view file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (std::string_view folder : kFontFolders) {
    std::filesystem::path p = std::filesystem::path(folder) / file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

TextRenderer::~TextRenderer() {
  cache_.clear();
  fonts_.clear();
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
  return true;
}

TTF_Font* TextRenderer::Font(const TextStyle& style) {
  if (!ready()) return nullptr;
  const auto key = std::make_pair(PixelSize(style), style.bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* f = TTF_OpenFont(style.bold ? boldPath_.c_str() : regularPath_.c_str(), key.first);
    it = fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f)).first;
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
  key_.assign(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, key_.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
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
  TTF_Font* font = Font(style);
  if (font == nullptr) return empty_;
  const std::string s(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (rendered == nullptr) return empty_;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) return empty_;
  // Only the coverage matters: the drawer colours the glyphs.
  std::vector<unsigned char> alpha(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) alpha[static_cast<size_t>(y * rgba->w + x)] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  Entry e;
  e.texture = MakeTexture();
  e.info = {e.texture.get(), rgba->w, rgba->h};
  e.lastUsed = frame_;
  SDL_FreeSurface(rgba);
  glBindTexture(GL_TEXTURE_2D, e.texture.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, e.info.width, e.info.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               alpha.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return cache_.emplace(lookup_, std::move(e)).first->second.info;
}

void TextRenderer::EndFrame() {
  ++frame_;
  std::erase_if(cache_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace platform
