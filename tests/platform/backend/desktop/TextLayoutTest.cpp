// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/desktop/TextLayout.h"

using namespace platform;

namespace {

// Ten pixels a character, bold ones twelve; lines as tall as the size.
float Measure(std::string_view s, const TextStyle& st) {
  return static_cast<float>(s.size()) * (st.bold ? 12.0f : 10.0f);
}
float Height(const TextStyle& st) { return static_cast<float>(st.size); }

// A label's markup as the drawer turns it into styled runs (size 20, scale 1).
struct Label {
  std::vector<TextRun> runs;
  std::vector<StyledRun> styled;
  explicit Label(std::string_view text, Color color = Color::White(), float scale = 1) {
    ParseRichText(text, color, runs);
    for (const TextRun& r : runs) styled.push_back({r.text, StyleOf(r, color, 20, scale, false)});
  }
  std::vector<TextLine> Lines(float width) const {
    return BreakLines(styled, width, Measure, Height);
  }
};

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    std::string s;
    for (const LineSegment& seg : l.segments) s += seg.text;
    out.push_back(s);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, WrapsAtWordsWithinTheWidth) {
  const Label label("perfect shift bonus");
  EXPECT_EQ(Texts(label.Lines(0)), Lines{"perfect shift bonus"});
  EXPECT_EQ(Texts(label.Lines(130)), (Lines{"perfect shift", "bonus"}));
  // Narrower than a word: each word on its own line, none split.
  EXPECT_EQ(Texts(label.Lines(30)), (Lines{"perfect", "shift", "bonus"}));
  // Explicit breaks, an empty line among them, which keeps its height.
  const auto lines = Label("1st\n\n2nd").Lines(0);
  EXPECT_EQ(Texts(lines), (Lines{"1st", "", "2nd"}));
  EXPECT_FLOAT_EQ(lines[1].height, 20);
}

TEST(TextLayout, SegmentsKeepTheirStylesAndOffsets) {
  const auto lines = Label("Speed <b>123</b>km").Lines(0);
  ASSERT_EQ(lines.size(), 1u);
  const auto& segs = lines[0].segments;
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_TRUE(segs[1].style.bold);
  EXPECT_FLOAT_EQ(segs[1].x, 60);      // "Speed " at ten a character
  EXPECT_FLOAT_EQ(segs[1].width, 36);  // bold digits
  EXPECT_FLOAT_EQ(segs[2].x, 96);
  EXPECT_FLOAT_EQ(lines[0].width, 116);
}

TEST(TextLayout, AWordSplitAcrossTagsIsNotBrokenInside) {
  const auto lines = Label("ab <color=red>12</color>3").Lines(40);
  EXPECT_EQ(Texts(lines), (Lines{"ab", "123"}));
  EXPECT_EQ(lines[1].segments[0].style.color, Color::Red());
}

TEST(TextLayout, SizesScaleAndTheTallestSetsTheLineHeight) {
  const auto lines = Label("a <size=32>B</size>\nc", Color::White(), 1.5f).Lines(0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[0].height, 48);  // 32 canvas units at 1.5 pixels each
  EXPECT_FLOAT_EQ(lines[1].height, 30);
}

TEST(TextLayout, TaggedColoursFadeWithTheLabel) {
  const Color fading{1, 1, 1, 0.5f};
  const Label label("plain <color=#00FF00>green</color>", fading);
  ASSERT_EQ(label.styled.size(), 2u);
  EXPECT_FLOAT_EQ(label.styled[0].style.color.a, 0.5f);
  EXPECT_FLOAT_EQ(label.styled[1].style.color.a, 0.5f);
  EXPECT_FLOAT_EQ(label.styled[1].style.color.g, 1.0f);
  EXPECT_FLOAT_EQ(label.styled[1].style.color.r, 0.0f);
}

}  // namespace

#endif  // DRAGRACE_HAS_DESKTOP
