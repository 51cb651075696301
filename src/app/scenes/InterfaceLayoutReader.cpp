// Reading an interface layout from its JSON form (docs/content-format.md). The build's layout
// table tool reads the shipped file with it too, so the built-in look is exactly what reading
// the file gives.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "app/scenes/InterfaceLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using platform::JsonValue;

// The magnitude check comes before any narrowing, because converting a double beyond float's range
// to float is undefined. A NaN fails the comparison too, and the number test runs first so that
// AsDouble is asked only of numbers.
bool IsFloat(JsonValue v) {
  return v.IsNumber() && std::fabs(v.AsDouble()) <= std::numeric_limits<float>::max();
}

// An absent member and a malformed one both give an empty optional, but only the malformed one
// adds a warning, so leaving a field out stays silent. A list of one or three numbers is refused
// whole rather than padded or cut.
std::optional<platform::Vec2> ReadPair(JsonValue entry, const char* key, const std::string& where,
                                       std::vector<std::string>& warnings) {
  const JsonValue v = entry.Member(key);
  if (!v.present()) return std::nullopt;
  // The size test stands before the indexing, so v[0] and v[1] are read only from a list of
  // exactly two.
  if (!v.IsList() || v.size() != 2 || !IsFloat(v[0]) || !IsFloat(v[1])) {
    warnings.push_back(where + "." + key + ": expected two numbers");
    return std::nullopt;
  }
  return platform::Vec2{static_cast<float>(v[0].AsDouble()), static_cast<float>(v[1].AsDouble())};
}

// Returns -1 for a character that is no hex digit, which ParseColor tests for before using the
// value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<platform::Color> ParseColor(std::string_view s) {
  // The two allowed lengths leave an even number of characters after the '#', so s[i + 1] below
  // stays inside the text and c never passes 3.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  // Alpha starts at 1, so the six-digit form is opaque: "#FF8000" gives 255/255 = 1, 128/255 =
  // about 0.502, 0 and alpha 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return platform::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<platform::Color> ReadColor(JsonValue entry, const char* key, const std::string& where,
                                         std::vector<std::string>& warnings) {
  const JsonValue v = entry.Member(key);
  if (!v.present()) return std::nullopt;
  // Stays empty both for a value that is no text and for a text ParseColor refuses, so the two
  // faults share one warning.
  std::optional<platform::Color> color;
  if (v.IsText()) color = ParseColor(v.AsText());
  if (!color)
    warnings.push_back(where + "." + key + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return color;
}

// One of an enumeration's names; what names a valid one for the warning.
template <class E>
std::optional<int32_t> ReadEnum(JsonValue entry, const char* key, const char* what,
                                const std::string& where, std::vector<std::string>& warnings) {
  const JsonValue v = entry.Member(key);
  if (!v.present()) return std::nullopt;
  // E{} only selects the EnumNames overload for the enumeration; its value is not used for
  // matching. The name must match exactly, and the entry keeps the plain integer.
  for (const platform::EnumName& e : EnumNames(E{}))
    if (v.IsText() && e.name == v.AsText()) return e.value;
  warnings.push_back(where + "." + key + ": expected " + what);
  return std::nullopt;
}

// A new field needs its key here as well as a read in ReadEntry, or files using it are warned
// about as unknown. "anchor" has no field of its own in Entry: it sets anchorMin and anchorMax
// together.
constexpr const char* kKnownKeys[] = {
    "path",       "anchorMin", "anchorMax", "anchor",         "pivot",         "size",
    "position",   "color",     "textColor", "caption",        "fontSize",      "sliced",
    "alignment",  "label",     "parent",    "labelAlignment", "selectedColor", "fillMethod",
    "fillOrigin", "track",     "sprite",    "backdrop",       "outline",       "currentColor"};

// A text member, or a warning when it is there but no text.
void ReadText(JsonValue item, const char* key, const std::string& where, const char* expected,
              std::vector<std::string>& warnings, std::optional<std::string>& out) {
  // out is written only when the member is a text; otherwise it keeps what it held, which for a
  // fresh entry is nothing.
  const JsonValue v = item.Member(key);
  if (!v.present()) return;
  if (v.IsText())
    out.emplace(v.AsText());
  else
    warnings.push_back(where + "." + key + ": expected " + expected);
}

// A whole number from low to high, or a warning when it is there but no such number.
std::optional<int32_t> ReadWhole(JsonValue item, const char* key, int32_t low, int32_t high,
                                 const std::string& where, std::vector<std::string>& warnings) {
  const JsonValue v = item.Member(key);
  if (!v.present()) return std::nullopt;
  int64_t n = 0;
  // Both limits are int32_t, so a number that fits between them loses nothing in the cast.
  if (v.Whole(low, high, n) == JsonValue::Fit::Fits) return static_cast<int32_t>(n);
  std::string warning = where;  // appended, not "literal" + text (a false -Wrestrict at -O3)
  warning.append(".").append(key).append(": expected a whole number from ");
  warning.append(std::to_string(low)).append(" to ").append(std::to_string(high));
  warnings.push_back(std::move(warning));
  return std::nullopt;
}

// False (with a warning) for an item that is no entry.
bool ReadEntry(JsonValue item, const std::string& where, std::vector<std::string>& warnings,
               InterfaceLayout::Entry& entry) {
  // Only this fault drops the whole entry. A fault in another field costs that field alone, and
  // the rest of the entry still applies.
  if (!item.IsObject() || !item.Member("path").IsText()) {
    warnings.push_back(where + ": expected an object with a \"path\" text");
    return false;
  }
  entry.path = item.Member("path").AsText();
  // A lone "*" has no element in front of it, so the path becomes empty and below carries the
  // meaning.
  if (entry.path == "*") {
    entry.below = true;
    entry.path.clear();
  } else if (entry.path.ends_with(".*")) {
    entry.below = true;
    // Cuts the two characters ".*": "a.b.*" has five, so "a.b" remains. A star without the dot
    // before it, as in "a.b*", stays part of an ordinary path.
    entry.path.resize(entry.path.size() - 2);
  }
  // An unknown key is reported but does not stop the entry, so a misspelt field leaves its
  // neighbours working.
  item.ForEachMember([&](std::string_view key, JsonValue) {
    bool known = false;
    for (const char* k : kKnownKeys) known = known || key == k;
    if (!known) warnings.push_back(where + "." + std::string(key) + ": unknown field");
  });
  entry.anchorMin = ReadPair(item, "anchorMin", where, warnings);
  entry.anchorMax = ReadPair(item, "anchorMax", where, warnings);
  // Read after anchorMin and anchorMax so that a valid "anchor" overrides both: with anchorMin [0,
  // 0] and anchor [0.5, 1], both corners end at (0.5, 1). A malformed one warns and leaves them as
  // read.
  if (auto anchor = ReadPair(item, "anchor", where, warnings))
    entry.anchorMin = entry.anchorMax = anchor;
  entry.pivot = ReadPair(item, "pivot", where, warnings);
  entry.size = ReadPair(item, "size", where, warnings);
  entry.position = ReadPair(item, "position", where, warnings);
  entry.color = ReadColor(item, "color", where, warnings);
  entry.textColor = ReadColor(item, "textColor", where, warnings);
  entry.outline = ReadColor(item, "outline", where, warnings);
  ReadText(item, "caption", where, "a text", warnings, entry.caption);
  ReadText(item, "label", where, "a text", warnings, entry.label);
  ReadText(item, "parent", where, "an element path", warnings, entry.parent);
  entry.fontSize = ReadWhole(item, "fontSize", 1, 999, where, warnings);
  if (const JsonValue v = item.Member("sliced"); v.present()) {
    if (v.IsBool())
      entry.sliced = v.AsBool();
    else
      warnings.push_back(where + ".sliced: expected true or false");
  }
  constexpr const char* kAnchorExample = "a text anchor such as \"MiddleCenter\"";
  entry.alignment =
      ReadEnum<platform::TextAnchor>(item, "alignment", kAnchorExample, where, warnings);
  entry.labelAlignment =
      ReadEnum<platform::TextAnchor>(item, "labelAlignment", kAnchorExample, where, warnings);
  entry.fillMethod = ReadEnum<platform::FillMethod>(
      item, "fillMethod", "a fill method such as \"Vertical\"", where, warnings);
  entry.sprite = ReadEnum<platform::SpriteShape>(item, "sprite", "a symbol such as \"Padlock\"",
                                                 where, warnings);
  entry.fillOrigin = ReadWhole(item, "fillOrigin", 0, 3, where, warnings);
  entry.selectedColor = ReadColor(item, "selectedColor", where, warnings);
  entry.currentColor = ReadColor(item, "currentColor", where, warnings);
  entry.track = ReadColor(item, "track", where, warnings);
  entry.backdrop = ReadColor(item, "backdrop", where, warnings);
  // Checked once all fields are read, so malformed values have had their own warnings by now. The
  // condition and the resets below name the same ten fields and must be kept in step. Colours such
  // as color and textColor, fontSize and the other fields not named here survive for a path ending
  // in "*".
  if (entry.below &&
      (entry.anchorMin || entry.anchorMax || entry.pivot || entry.size || entry.position ||
       entry.caption || entry.label || entry.track || entry.sprite || entry.backdrop)) {
    warnings.push_back(where +
                       ": a path ending in * styles a panel; its rectangle, caption, "
                       "label, track, sprite and backdrop fields are ignored");
    entry.anchorMin = entry.anchorMax = entry.pivot = entry.size = entry.position = std::nullopt;
    entry.caption.reset();
    entry.label.reset();
    entry.track.reset();
    entry.backdrop.reset();
    entry.sprite.reset();
  }
  return true;
}

}  // namespace

// Entries keep the order of the list, since a later one wins when the layout is applied. The
// layout table tool stores both the entries and the warnings produced here, so a change to either
// also changes the built-in look's table.
InterfaceLayout InterfaceLayout::FromJson(JsonValue document, std::vector<std::string>& warnings) {
  InterfaceLayout layout;
  const std::string file(kInterfaceLayoutFile);
  const JsonValue elements = document.Member("elements");
  if (!elements.IsList()) {
    warnings.push_back(file + ": expected an object with an \"elements\" list");
    return layout;
  }
  for (size_t i = 0; i < elements.size(); ++i) {
    // The index is the position in the file, not in entries_: if elements[0] is dropped,
    // elements[1] becomes the first entry but its warnings still say elements[1].
    const std::string where = file + ": elements[" + std::to_string(i) + "]";
    InterfaceLayout::Entry entry;
    if (ReadEntry(elements[i], where, warnings, entry)) layout.entries_.push_back(std::move(entry));
  }
  return layout;
}

}  // namespace app
