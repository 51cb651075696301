#pragma once
// Rich-text markup of text labels, read by the drawer: <color=red>..</color> (a colour name
// or #RRGGBB / #RRGGBBAA), <b>..</b>, <i>..</i> and <size=N>..</size>. Anything that is
// not a well-formed tag of these kinds is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct TextRun {
  std::string_view text;  // a piece of the parsed string
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 0;  // 0: the label's font size
};

// Splits text into runs of one style; out is cleared first (reuse it to avoid allocating).
void ParseRichText(std::string_view text, Color baseColor, std::vector<TextRun>& out);
// The text without its markup.
std::string StripRichText(std::string_view text);
// A colour by name or as #RRGGBB / #RRGGBBAA.
bool ParseRichTextColor(std::string_view value, Color& out);

}  // namespace platform
