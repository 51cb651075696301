// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/desktop/TextRenderer.h"

using namespace platform;

namespace {

int LitPixels(const AlphaImage& image) {
  int lit = 0;
  for (unsigned char a : image.alpha) lit += a > 128;
  return lit;
}

TEST(FontFallbackTest, EveryLanguageAndACjkLineRenderWithoutAMissingGlyph) {
  TextRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Init(nullptr, error)) << error;  // measured and rendered, kept nowhere
  ASSERT_TRUE(renderer.hasFallback()) << "install fonts-droid-fallback (scripts/setup)";
  TextStyle style;
  style.size = 24;
  const char* lines[] = {
      "Perfect shift! Required level",
      "Perfekt geschaltet! Zu spät, Größe",
      "Départ parfait ! Trop tôt, Étape",
      "¡Cambio perfecto! Transmisión, año",
      "Largada perfeita! Você ganhou, Transmissão",
      "Идеальное переключение! Слишком поздно",
      "完美换挡！完璧なスタート、最高速度",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(renderer.MissingGlyphs(line, style).empty());
    const AlphaImage image = renderer.RenderAlpha(line, style);
    EXPECT_NEAR(static_cast<float>(image.width), renderer.Width(line, style), 1.0f);
    EXPECT_GT(LitPixels(image), 100);
  }
  // A character no font has is reported, not hidden.
  EXPECT_EQ(renderer.MissingGlyphs("a\U0010FFFD", style), std::u32string(U"\U0010FFFD"));
}

}  // namespace

#endif
