#pragma once
// Line breaking of interface texts: the styled runs of a label's markup (RichText.h) laid
// into lines no wider than its rectangle. Pure: the drawer measures with the real font, the
// tests with a stand-in.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RichText.h"

namespace platform {

// How one piece of text is drawn; size in pixels.
struct TextStyle {
  Color color = Color::White();
  bool bold = false;
  bool italic = false;
  int size = 14;
  bool operator==(const TextStyle&) const = default;
};

// The style of a markup run on a label: its size (the label's when the run sets none) turned
// into pixels by scale, and its colour faded by the label's alpha when a tag gave it one of
// its own (a fading label fades whole).
TextStyle StyleOf(const TextRun& run, Color labelColor, int labelSize, float scale, bool labelBold);

// One piece of a laid-out line: a run's text (or part of it) at a horizontal offset.
struct LineSegment {
  std::string text;
  TextStyle style;
  float x = 0;
  float width = 0;
};

struct TextLine {
  std::vector<LineSegment> segments;
  float width = 0;
  float height = 0;  // the tallest style on the line
};

struct StyledRun {
  std::string_view text;
  TextStyle style;
};

// Width of a piece of text in one style, and the line height of a style (pixels).
using MeasureText = std::function<float(std::string_view text, const TextStyle& style)>;
using MeasureLine = std::function<float(const TextStyle& style)>;

// Breaks runs into lines no wider than maxWidth where words allow it (a word wider than the
// line stands on a line of its own; a word that spans runs is never split); "\n" always
// breaks. maxWidth <= 0: no wrapping.
std::vector<TextLine> BreakLines(const std::vector<StyledRun>& runs, float maxWidth,
                                 const MeasureText& measure, const MeasureLine& lineHeight);

}  // namespace platform
