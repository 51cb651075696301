/*
 * Turns styled runs into lines in two steps: Tokenize cuts them into words, spaces and newlines,
 * and BreakLines feeds these to a LineBuilder, which measures and merges the pieces. Spaces are
 * held back until a word, a newline or the end decides whether they stay or give way to a break.
 * Tokens only point into the runs, while finished segments own their text.
 */
#include "platform/backend/desktop/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

TextStyle StyleOf(const TextRun& run, Color labelColor, int labelSize, float scale,
                  bool labelBold) {
  TextStyle s;
  s.color = run.color;
  // A colour equal to the label's already carries its alpha, and multiplying again would fade it
  // twice: 0.5 would become 0.25.
  if (!(run.color == labelColor)) s.color.a *= labelColor.a;
  s.bold = run.bold || labelBold;
  s.italic = run.italic;
  const float size = run.size > 0 ? run.size : static_cast<float>(labelSize);
  s.size = std::max(1, static_cast<int>(std::lround(size * scale)));
  return s;
}

namespace {

// A view and a pointer into the caller's runs, which must stay in place while tokens are in use.
struct Piece {
  std::string_view text;
  const TextStyle* style;
};

enum class TokenKind { Word, Space, Newline };

struct Token {
  TokenKind kind;
  std::vector<Piece> pieces;  // a word may span runs: "<b>1</b>st" is one word
};

std::vector<Token> Tokenize(const std::vector<StyledRun>& runs) {
  std::vector<Token> tokens;
  for (const StyledRun& run : runs) {
    std::string_view t = run.text;
    size_t i = 0;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '\n') {
        // The empty text only carries the style, which sets the height of an empty line.
        tokens.push_back({TokenKind::Newline, {{t.substr(i, 0), &run.style}}});
        ++i;
      } else if (c == ' ') {
        size_t j = i;
        while (j < t.size() && t[j] == ' ') ++j;
        tokens.push_back({TokenKind::Space, {{t.substr(i, j - i), &run.style}}});
        i = j;
      } else {
        size_t j = i;
        while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
        Piece p{t.substr(i, j - i), &run.style};
        // Only a word at the very start of a run can join the one before; a space or newline in
        // between leaves another kind of token at the back.
        if (i == 0 && !tokens.empty() && tokens.back().kind == TokenKind::Word) {
          tokens.back().pieces.push_back(p);  // continues the word of the previous run
        } else {
          tokens.push_back({TokenKind::Word, {p}});
        }
        i = j;
      }
    }
  }
  return tokens;
}

class LineBuilder {
 public:
  LineBuilder(const MeasureText& measure, const MeasureLine& lineHeight)
      : measure_(measure), lineHeight_(lineHeight) {}

  float width() const { return line_.width; }
  bool empty() const { return line_.segments.empty(); }

  void Append(const Piece& p) {
    line_.height = std::max(line_.height, lineHeight_(*p.style));
    if (!line_.segments.empty() && line_.segments.back().style == *p.style) {
      LineSegment& last = line_.segments.back();
      last.text.append(p.text);
      // Measured anew as a whole, because kerning across the joint can make it differ from the sum
      // of its parts.
      last.width = measure_(last.text, last.style);
    } else {
      LineSegment s{std::string(p.text), *p.style, line_.width, measure_(p.text, *p.style)};
      line_.segments.push_back(std::move(s));
    }
    line_.width = line_.segments.back().x + line_.segments.back().width;
  }
  // An empty line still takes the height of the style it was broken in.
  void Finish(std::vector<TextLine>& out, const TextStyle& style) {
    if (line_.segments.empty()) line_.height = std::max(line_.height, lineHeight_(style));
    out.push_back(std::move(line_));
    // A move leaves the old width and height behind, and the next line must start from zero.
    line_ = {};
  }

 private:
  const MeasureText& measure_;
  const MeasureLine& lineHeight_;
  TextLine line_;
};

}  // namespace

std::vector<TextLine> BreakLines(const std::vector<StyledRun>& runs, float maxWidth,
                                 const MeasureText& measure, const MeasureLine& lineHeight) {
  std::vector<TextLine> lines;
  if (runs.empty()) return lines;
  const std::vector<Token> tokens = Tokenize(runs);
  LineBuilder line(measure, lineHeight);
  std::vector<Piece> pendingSpaces;
  const TextStyle* lastStyle = &runs.front().style;
  for (const Token& token : tokens) {
    lastStyle = token.pieces.back().style;
    switch (token.kind) {
      case TokenKind::Newline:
        for (const Piece& s : pendingSpaces) line.Append(s);
        pendingSpaces.clear();
        line.Finish(lines, *lastStyle);
        break;
      case TokenKind::Space:
        pendingSpaces.push_back(token.pieces.front());
        break;
      case TokenKind::Word: {
        float spaces = 0;
        for (const Piece& s : pendingSpaces) spaces += measure(s.text, *s.style);
        float word = 0;
        for (const Piece& p : token.pieces) word += measure(p.text, *p.style);
        // With maxWidth 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // moves down. An empty line takes its word at any width, or a too wide word would leave a
        // blank line above it.
        if (maxWidth > 0 && !line.empty() && line.width() + spaces + word > maxWidth) {
          pendingSpaces.clear();  // the break takes the place of the spaces
          line.Finish(lines, *lastStyle);
        }
        for (const Piece& s : pendingSpaces) line.Append(s);
        pendingSpaces.clear();
        for (const Piece& p : token.pieces) line.Append(p);
        break;
      }
    }
  }
  for (const Piece& s : pendingSpaces) line.Append(s);
  // Runs even with nothing pending, so text ending in a newline gets an empty last line.
  line.Finish(lines, *lastStyle);
  return lines;
}

}  // namespace platform
