#pragma once
// A text label. Rich-text markup (<color=...>, <b>, ...) stays in text as written; the
// drawer reads it through ParseRichText (RichText.h). An outline colour with alpha above 0
// draws a thin halo round the glyphs, so the words read over a busy or bright scene.
#include <span>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
std::span<const EnumName> EnumNames(TextAnchor);

class Text : public ComponentOf<Text, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "Text";

  std::string text;
  std::string font;  // font name; empty for the default font
  int32_t fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  Color outline{0, 0, 0, 0};

  void Describe(Fields f) override {
    Graphic::Describe(f);
    f("text", text)("font", font)("fontSize", fontSize)("alignment", alignment)(
        "richText", richText)("outline", outline);
  }
};

}  // namespace platform
