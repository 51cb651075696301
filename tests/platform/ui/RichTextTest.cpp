/*
 * Checks that colour, bold, italic and size markup is taken out of a string, and that whatever is
 * not valid markup stays in the text. ParseRichText gives the styled runs, StripRichText only the
 * plain text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace {

using namespace platform;

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
  // The results screen's score line.
  std::vector<TextRun> runs;
  ParseRichText("(<color=red>120</color>/300)", Color::White(), runs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "(");
  EXPECT_EQ(runs[0].color, Color::White());
  EXPECT_EQ(runs[1].text, "120");
  EXPECT_EQ(runs[1].color, Color::Red());
  EXPECT_EQ(runs[2].text, "/300)");
  EXPECT_EQ(runs[2].color, Color::White());

  // The vector still holds the three runs from above, so a size of 3 also shows that parsing
  // replaces its contents instead of appending.
  ParseRichText("<b>a<color=#FFEB04>b<i>c</i></color></b>", Color::Black(), runs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[1].color, Color::Bytes(255, 235, 4));
  EXPECT_TRUE(runs[2].italic && runs[2].bold);
  EXPECT_EQ(runs[2].color, Color::Bytes(255, 235, 4));
}

TEST(RichText, WhatIsNotMarkupIsShownAsWritten) {
  // A rejected opening tag stays as text, yet its closing tag is still dropped.
  const struct {
    const char* in;
    const char* plain;
  } cases[] = {
      {"<color=red>1</color> < 2", "1 < 2"},
      {"<color=nosuch>x</color>", "<color=nosuch>x"},
      {"<color=#12>x", "<color=#12>x"},
      {"a <size=20>big</size> <size=-1>no", "a big <size=-1>no"},
      {"</color></b>unbalanced", "unbalanced"},
      {"<", "<"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.plain) << c.in;
}

}  // namespace
