/*
 * Turns label markup into runs of one style and resolves colours given by name or in hex.
 * ParseRichText scans once from left to right: at a '<' it asks ReadTag for a tag, ends the run
 * before it in the style still in force, then changes the nesting state. Colours and sizes nest on
 * fixed stacks, bold and italic as counters, and the four are independent, so tags of different
 * kinds may overlap. StripRichText uses the same parser, so both agree on what counts as markup.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>

namespace platform {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array<NamedColor, 21> kColorNames{{
    {"aqua", Color::Bytes(0, 255, 255)},        {"black", Color::Bytes(0, 0, 0)},
    {"blue", Color::Bytes(0, 0, 255)},          {"brown", Color::Bytes(165, 42, 42)},
    {"cyan", Color::Bytes(0, 255, 255)},        {"darkblue", Color::Bytes(0, 0, 160)},
    {"fuchsia", Color::Bytes(255, 0, 255)},     {"green", Color::Bytes(0, 128, 0)},
    {"grey", Color::Bytes(128, 128, 128)},      {"gray", Color::Bytes(128, 128, 128)},
    {"lightblue", Color::Bytes(173, 216, 230)}, {"lime", Color::Bytes(0, 255, 0)},
    {"magenta", Color::Bytes(255, 0, 255)},     {"maroon", Color::Bytes(128, 0, 0)},
    {"navy", Color::Bytes(0, 0, 128)},          {"olive", Color::Bytes(128, 128, 0)},
    {"orange", Color::Bytes(255, 165, 0)},      {"purple", Color::Bytes(128, 0, 128)},
    {"red", Color::Bytes(255, 0, 0)},           {"white", Color::Bytes(255, 255, 255)},
    {"yellow", Color::Bytes(255, 255, 0)},
}};

// from_chars stops at the first character that is no digit, so the end must be checked too: "1g"
// gives 1 with the "g" left over and is refused.
bool HexByte(std::string_view s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Nested styles; deeper nesting than this keeps the innermost style it could hold.
constexpr size_t kMaxDepth = 16;

struct Style {
  Color color;
  bool bold;
  bool italic;
  float size;
};

struct Tag {
  enum Kind {
    ColorOpen,
    ColorClose,
    BoldOpen,
    BoldClose,
    ItalicOpen,
    ItalicClose,
    SizeOpen,
    SizeClose
  } kind;
  Color color{};
  float size = 0;
};

// Reads a tag starting at s[0] == '<'; returns its length, or 0 when it is not one.
size_t ReadTag(std::string_view s, Tag& tag) {
  // The first '>' ends the tag. In "<x <b>" the body is "x <b", which is no tag; the caller then
  // goes on one character at a time and finds "<b>" by itself.
  size_t close = s.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view body = s.substr(1, close - 1);
  const struct {
    std::string_view text;
    Tag::Kind kind;
  } fixed[] = {{"b", Tag::BoldOpen},     {"/b", Tag::BoldClose},      {"i", Tag::ItalicOpen},
               {"/i", Tag::ItalicClose}, {"/color", Tag::ColorClose}, {"/size", Tag::SizeClose}};
  for (const auto& f : fixed) {
    if (body == f.text) {
      tag.kind = f.kind;
      return close + 1;
    }
  }
  if (body.starts_with("color=")) {
    std::string_view v = body.substr(6);
    // Quotes come off only as a pair; the length check keeps a single quote mark from counting as
    // both ends.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!ParseRichTextColor(v, tag.color)) return 0;
    tag.kind = Tag::ColorOpen;
    return close + 1;
  }
  if (body.starts_with("size=")) {
    std::string_view v = body.substr(5);
    float size = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number, so "12px" is refused. Zero is refused as well, since a
    // run's size of 0 stands for the label's font size.
    if (r.ec != std::errc{} || r.ptr != v.data() + v.size() || size <= 0) return 0;
    tag.kind = Tag::SizeOpen;
    tag.size = size;
    return close + 1;
  }
  return 0;
}

}  // namespace

bool ParseRichTextColor(std::string_view v, Color& out) {
  if (!v.empty() && v.front() == '#') {
    std::string_view hex = v.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255 for the six-digit form: "#FF8000" fills three entries and gives 255,
    // 128, 0, 255, while "#FF800080" also sets alpha to 128. The result is written only after all
    // pairs parse, so out is unchanged on failure.
    int c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i)
      if (!HexByte(hex.substr(i * 2, 2), c[i])) return false;
    out = Color::Bytes(c[0], c[1], c[2], c[3]);
    return true;
  }
  for (const auto& n : kColorNames) {
    if (n.name == v) {
      out = n.color;
      return true;
    }
  }
  return false;
}

// The runs are views into text and copy nothing, so the string behind it must outlive out.
void ParseRichText(std::string_view text, Color baseColor, std::vector<TextRun>& out) {
  out.clear();
  std::array<Color, kMaxDepth> colors{};
  std::array<float, kMaxDepth> sizes{};
  size_t colorDepth = 0, sizeDepth = 0;
  int bold = 0, italic = 0;
  auto current = [&]() -> Style {
    return {colorDepth > 0 ? colors[colorDepth - 1] : baseColor, bold > 0, italic > 0,
            sizeDepth > 0 ? sizes[sizeDepth - 1] : 0.0f};
  };
  size_t runStart = 0;
  auto flush = [&](size_t end) {
    // Tags side by side, as in "<b><i>", leave no text between them and add no empty run.
    if (end > runStart) {
      Style s = current();
      out.push_back({text.substr(runStart, end - runStart), s.color, s.bold, s.italic, s.size});
    }
  };
  for (size_t i = 0; i < text.size();) {
    Tag tag{};
    size_t len = text[i] == '<' ? ReadTag(text.substr(i), tag) : 0;
    // A '<' that starts no tag stays in the current run, because runStart does not move.
    if (len == 0) {
      ++i;
      continue;
    }
    // This comes before the switch so the text keeps the style it was written under: "a<b>c</b>"
    // gives "a" plain at i = 1, then "c" bold at i = 5.
    flush(i);
    switch (tag.kind) {
      case Tag::ColorOpen:
        if (colorDepth < kMaxDepth) colors[colorDepth++] = tag.color;
        break;
      case Tag::ColorClose:
        if (colorDepth > 0) --colorDepth;
        break;
      case Tag::BoldOpen:
        ++bold;
        break;
      case Tag::BoldClose:
        // A surplus close is ignored; a count below zero would swallow the next open.
        if (bold > 0) --bold;
        break;
      case Tag::ItalicOpen:
        ++italic;
        break;
      case Tag::ItalicClose:
        if (italic > 0) --italic;
        break;
      case Tag::SizeOpen:
        if (sizeDepth < kMaxDepth) sizes[sizeDepth++] = tag.size;
        break;
      case Tag::SizeClose:
        if (sizeDepth > 0) --sizeDepth;
        break;
    }
    i += len;
    runStart = i;
  }
  flush(text.size());
}

std::string StripRichText(std::string_view text) {
  std::vector<TextRun> runs;
  ParseRichText(text, Color::White(), runs);
  std::string plain;
  for (const auto& r : runs) plain += r.text;
  return plain;
}

}  // namespace platform
