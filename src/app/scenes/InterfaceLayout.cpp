#include "app/scenes/InterfaceLayout.h"

#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/json/JsonDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

using platform::JsonValue;

// The name the builder gives a button's caption node.
constexpr std::string_view kCaptionNode = "Text";
constexpr std::string_view kLabelNode = "Label";
constexpr float kLabelHeight = 20;
constexpr int32_t kLabelFontSize = 13;
constexpr platform::Color kLabelColor{0.66f, 0.70f, 0.78f, 1};

// A small text above the element; a second layout pass reuses it.
void SetLabel(platform::SceneObject& node, const std::string& words) {
  platform::SceneObject* label = node.FindChild(kLabelNode);
  if (label == nullptr) {
    label = &node.scene().CreateObject(std::string(kLabelNode), &node);
    auto& rect = label->AddComponent<platform::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, kLabelHeight};
    auto& text = label->AddComponent<platform::Text>();
    text.alignment = platform::TextAnchor::LowerCenter;
    text.fontSize = kLabelFontSize;
    text.color = kLabelColor;
    text.raycastTarget = false;
  }
  label->GetComponent<platform::Text>()->text = words;
}

bool IsFloat(JsonValue v) {
  return v.IsNumber() && std::fabs(v.AsDouble()) <= std::numeric_limits<float>::max();
}

std::optional<platform::Vec2> ReadPair(JsonValue entry, const char* key, const std::string& where,
                                       std::vector<std::string>& warnings) {
  const JsonValue v = entry.Member(key);
  if (!v.present()) return std::nullopt;
  if (!v.IsList() || v.size() != 2 || !IsFloat(v[0]) || !IsFloat(v[1])) {
    warnings.push_back(where + "." + key + ": expected two numbers");
    return std::nullopt;
  }
  return platform::Vec2{static_cast<float>(v[0].AsDouble()), static_cast<float>(v[1].AsDouble())};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<platform::Color> ParseColor(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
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
  std::optional<platform::Color> color;
  if (v.IsText()) color = ParseColor(v.AsText());
  if (!color)
    warnings.push_back(where + "." + key + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return color;
}

std::optional<int32_t> ReadAlignment(JsonValue entry, const std::string& where,
                                     std::vector<std::string>& warnings) {
  const JsonValue v = entry.Member("alignment");
  if (!v.present()) return std::nullopt;
  for (const platform::EnumName& e : EnumNames(platform::TextAnchor{}))
    if (v.IsText() && e.name == v.AsText()) return e.value;
  warnings.push_back(where + ".alignment: expected a text anchor such as \"MiddleCenter\"");
  return std::nullopt;
}

constexpr const char* kKnownKeys[] = {"path",     "anchorMin", "anchorMax", "anchor",    "pivot",
                                      "size",     "position",  "color",     "textColor", "caption",
                                      "fontSize", "sliced",    "alignment", "label",     "parent"};

// A text member, or a warning when it is there but no text.
void ReadText(JsonValue item, const char* key, const std::string& where, const char* expected,
              std::vector<std::string>& warnings, std::optional<std::string>& out) {
  const JsonValue v = item.Member(key);
  if (!v.present()) return;
  if (v.IsText())
    out.emplace(v.AsText());
  else
    warnings.push_back(where + "." + key + ": expected " + expected);
}

// False (with a warning) for an item that is no entry.
bool ReadEntry(JsonValue item, const std::string& where, std::vector<std::string>& warnings,
               InterfaceLayout::Entry& entry) {
  if (!item.IsObject() || !item.Member("path").IsText()) {
    warnings.push_back(where + ": expected an object with a \"path\" text");
    return false;
  }
  entry.path = item.Member("path").AsText();
  if (entry.path == "*") {
    entry.below = true;
    entry.path.clear();
  } else if (entry.path.ends_with(".*")) {
    entry.below = true;
    entry.path.resize(entry.path.size() - 2);
  }
  item.ForEachMember([&](std::string_view key, JsonValue) {
    bool known = false;
    for (const char* k : kKnownKeys) known = known || key == k;
    if (!known) warnings.push_back(where + "." + std::string(key) + ": unknown field");
  });
  entry.anchorMin = ReadPair(item, "anchorMin", where, warnings);
  entry.anchorMax = ReadPair(item, "anchorMax", where, warnings);
  if (auto anchor = ReadPair(item, "anchor", where, warnings))
    entry.anchorMin = entry.anchorMax = anchor;
  entry.pivot = ReadPair(item, "pivot", where, warnings);
  entry.size = ReadPair(item, "size", where, warnings);
  entry.position = ReadPair(item, "position", where, warnings);
  entry.color = ReadColor(item, "color", where, warnings);
  entry.textColor = ReadColor(item, "textColor", where, warnings);
  ReadText(item, "caption", where, "a text", warnings, entry.caption);
  ReadText(item, "label", where, "a text", warnings, entry.label);
  ReadText(item, "parent", where, "an element path", warnings, entry.parent);
  if (const JsonValue v = item.Member("fontSize"); v.present()) {
    int64_t size = 0;
    if (v.Whole(1, 999, size) == JsonValue::Fit::Fits)
      entry.fontSize = static_cast<int32_t>(size);
    else
      warnings.push_back(where + ".fontSize: expected a whole number from 1 to 999");
  }
  if (const JsonValue v = item.Member("sliced"); v.present()) {
    if (v.IsBool())
      entry.sliced = v.AsBool();
    else
      warnings.push_back(where + ".sliced: expected true or false");
  }
  entry.alignment = ReadAlignment(item, where, warnings);
  if (entry.below && (entry.anchorMin || entry.anchorMax || entry.pivot || entry.size ||
                      entry.position || entry.caption || entry.label)) {
    warnings.push_back(where +
                       ": a path ending in * styles a panel; its rectangle and caption "
                       "fields are ignored");
    entry.anchorMin = entry.anchorMax = entry.pivot = entry.size = entry.position = std::nullopt;
    entry.caption.reset();
    entry.label.reset();
  }
  return true;
}

bool IsIndex(std::string_view step) {
  return !step.empty() && step.find_first_not_of("0123456789") == std::string_view::npos;
}

// The element at path, or nullptr; beyondList tells that the path only ran past the end of a
// list, whose length differs between scenes (one quality button per engine level).
platform::SceneObject* Find(platform::SceneObject& root, std::string_view path, bool& beyondList) {
  beyondList = false;
  platform::SceneObject* node = &root;
  while (!path.empty() && node != nullptr) {
    const size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    node = node->FindChild(step);
    if (node == nullptr) beyondList = IsIndex(step);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return node;
}

// A button's caption is the text of its caption node; a text element is its own text.
platform::Text* TextOf(platform::SceneObject& node) {
  if (auto* text = node.GetComponent<platform::Text>()) return text;
  if (node.GetComponent<platform::Button>() == nullptr) return nullptr;
  platform::SceneObject* caption = node.FindChild(kCaptionNode);
  return caption != nullptr ? caption->GetComponent<platform::Text>() : nullptr;
}

void ApplyTextStyle(platform::Text& text, const InterfaceLayout::Entry& e) {
  if (e.textColor) text.color = *e.textColor;
  if (e.fontSize) text.fontSize = *e.fontSize;
  if (e.alignment) text.alignment = static_cast<platform::TextAnchor>(*e.alignment);
}

void ApplyImageStyle(platform::Image& image, const InterfaceLayout::Entry& e) {
  if (e.color) image.color = *e.color;
  if (e.sliced) image.type = *e.sliced ? platform::ImageType::Sliced : platform::ImageType::Simple;
}

// One element named by its path.
void ApplyToElement(platform::SceneObject& node, const InterfaceLayout::Entry& e,
                    const std::string& where, std::vector<std::string>& warnings) {
  if (e.anchorMin || e.anchorMax || e.pivot || e.size || e.position) {
    auto* rect = node.GetComponent<platform::RectTransform>();
    if (rect == nullptr) rect = &node.AddComponent<platform::RectTransform>();
    if (e.anchorMin) rect->anchorMin = *e.anchorMin;
    if (e.anchorMax) rect->anchorMax = *e.anchorMax;
    if (e.pivot) rect->pivot = *e.pivot;
    if (e.size) rect->sizeDelta = *e.size;
    if (e.position) rect->anchoredPosition = *e.position;
  }
  auto* image = node.GetComponent<platform::Image>();
  auto* ownText = node.GetComponent<platform::Text>();
  if (e.color) {
    if (image != nullptr) {
      image->color = *e.color;
    } else if (auto* raw = node.GetComponent<platform::RawImage>()) {
      raw->color = *e.color;
    } else if (ownText != nullptr) {
      ownText->color = *e.color;
    } else {
      // A panel or a bare marker (a gauge needle) gets a plain backdrop that lets taps through.
      image = &node.AddComponent<platform::Image>();
      image->color = *e.color;
      image->raycastTarget = false;
    }
  }
  if (e.sliced) {
    if (image != nullptr)
      image->type = *e.sliced ? platform::ImageType::Sliced : platform::ImageType::Simple;
    else
      warnings.push_back(where + ".sliced: " + e.path + " has no image");
  }
  platform::Text* text = TextOf(node);
  if (e.caption) {
    if (node.GetComponent<platform::Button>() != nullptr && text != nullptr)
      text->text = *e.caption;
    else
      warnings.push_back(where + ".caption: " + e.path + " is not a button with a caption");
  }
  if (e.label) SetLabel(node, *e.label);
  if (e.textColor || e.fontSize || e.alignment) {
    if (text != nullptr)
      ApplyTextStyle(*text, e);
    else
      warnings.push_back(where + ": " + e.path + " shows no text");
  }
}

// Every element below a panel: button and slider images, every text.
void ApplyBelow(platform::SceneObject& panel, const InterfaceLayout::Entry& e) {
  for (platform::SceneObject* child : panel.children()) {
    if (child->name() == kLabelNode) continue;
    if (auto* text = child->GetComponent<platform::Text>()) ApplyTextStyle(*text, e);
    if (auto* image = child->GetComponent<platform::Image>()) {
      if (child->GetComponent<platform::Button>() != nullptr ||
          child->GetComponent<platform::Slider>() != nullptr)
        ApplyImageStyle(*image, e);
    }
    ApplyBelow(*child, e);
  }
}

}  // namespace

InterfaceLayout InterfaceLayout::Load(const std::filesystem::path& file,
                                      std::vector<std::string>& warnings) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  try {
    const platform::JsonDocument document =
        platform::JsonDocument::Load(file, std::string(kInterfaceLayoutFile));
    return FromJson(document.root(), warnings);
  } catch (const platform::JsonError& e) {
    warnings.push_back(std::string(e.message()) + "; the screens keep their automatic layout");
    return {};
  }
}

InterfaceLayout InterfaceLayout::FromJson(JsonValue document, std::vector<std::string>& warnings) {
  InterfaceLayout layout;
  const std::string file(kInterfaceLayoutFile);
  const JsonValue elements = document.Member("elements");
  if (!elements.IsList()) {
    warnings.push_back(file + ": expected an object with an \"elements\" list");
    return layout;
  }
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string where = file + ": elements[" + std::to_string(i) + "]";
    InterfaceLayout::Entry entry;
    if (ReadEntry(elements[i], where, warnings, entry)) layout.entries_.push_back(std::move(entry));
  }
  return layout;
}

void InterfaceLayout::Apply(platform::SceneObject& root, std::vector<std::string>& warnings) const {
  const std::string file(kInterfaceLayoutFile);
  for (const Entry& e : entries_) {
    bool beyondList = false;
    platform::SceneObject* node = Find(root, e.path, beyondList);
    const std::string where = file + ": " + (e.path.empty() ? "*" : e.path);
    if (node == nullptr) {
      if (!beyondList) warnings.push_back(where + ": no such screen element");
      continue;
    }
    if (e.parent && !e.below) {
      bool parentBeyondList = false;
      platform::SceneObject* parent = Find(root, *e.parent, parentBeyondList);
      if (parent == nullptr || parent == node || parent->IsDescendantOf(*node))
        warnings.push_back(where + ".parent: " + *e.parent + " cannot hold this element");
      else
        node->SetParent(parent, false);
    }
    if (e.below)
      ApplyBelow(*node, e);
    else
      ApplyToElement(*node, e, where, warnings);
  }
}

void ApplyInterfaceLayout(platform::SceneObject& holderNode, const std::filesystem::path& folder,
                          platform::Log& log) {
  std::vector<std::string> warnings;
  InterfaceLayout::Load(folder / kInterfaceLayoutFile, warnings).Apply(holderNode, warnings);
  for (const std::string& warning : warnings) log.Warning(warning);
}

}  // namespace app
