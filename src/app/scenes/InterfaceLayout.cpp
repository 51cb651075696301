#include "app/scenes/InterfaceLayout.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "app/scenes/DefaultInterfaceLayout.h"
#include "audio_text/LocalizedText.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

// The name the builder gives a button's caption node.
constexpr std::string_view kCaptionNode = "Text";
constexpr std::string_view kLabelNode = "Label";
constexpr float kLabelHeight = 20;
constexpr int32_t kLabelFontSize = 13;
constexpr platform::Color kLabelColor{0.66f, 0.70f, 0.78f, 1};

constexpr std::string_view kBackdropNode = "Backdrop";
constexpr std::string_view kTrackSuffix = "Track";
// Words inside a dialog keep this far from its edges (canvas units).
constexpr float kCaptionInset = 14;
constexpr int32_t kInsideLabelFontSize = 18;
constexpr std::string_view kSpriteResourcePrefix = "interface/";

// A child of node by name, made by make when it is not there yet, so a second layout pass
// reuses what the first one made.
template <class Make>
platform::SceneObject& ChildOf(platform::SceneObject& node, std::string_view name, Make make) {
  if (platform::SceneObject* child = node.FindChild(name)) return *child;
  platform::SceneObject& child = node.scene().CreateObject(std::string(name), &node);
  make(child);
  return child;
}

platform::Text& AddPlainText(platform::SceneObject& node) {
  auto& text = node.AddComponent<platform::Text>();
  text.raycastTarget = false;
  return text;
}

// Small words above the element, or inside its rectangle with the given alignment.
void SetLabel(platform::SceneObject& node, const std::string& words,
              std::optional<int32_t> inside) {
  platform::SceneObject& label = ChildOf(node, kLabelNode, [](platform::SceneObject& child) {
    child.AddComponent<platform::RectTransform>();
    AddPlainText(child).color = kLabelColor;
  });
  auto& rect = *label.GetComponent<platform::RectTransform>();
  auto& text = *label.GetComponent<platform::Text>();
  text.text = words;
  game::LocalizedText::Attach(text, words, game::LocalizedText::kInterfaceTable);
  if (inside) {
    rect.StretchToParent();
    text.alignment = static_cast<platform::TextAnchor>(*inside);
    const auto* own = node.GetComponent<platform::Text>();
    text.fontSize = own != nullptr ? own->fontSize : kInsideLabelFontSize;
  } else {
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, kLabelHeight};
    rect.anchoredPosition = {};
    text.alignment = platform::TextAnchor::LowerCenter;
    text.fontSize = kLabelFontSize;
  }
}

// The words of a dialog or a picture: a text over its rectangle, clear of the edges.
platform::Text& CaptionOf(platform::SceneObject& node) {
  platform::SceneObject& caption = ChildOf(node, kCaptionNode, [](platform::SceneObject& child) {
    auto& rect = child.AddComponent<platform::RectTransform>();
    rect.StretchToParent();
    rect.sizeDelta = {-2 * kCaptionInset, -2 * kCaptionInset};
    AddPlainText(child).alignment = platform::TextAnchor::UpperCenter;
  });
  return *caption.GetComponent<platform::Text>();
}

// A dimmed backdrop that covers the whole screen behind the element's own graphics.
void SetBackdrop(platform::SceneObject& node, platform::Color color) {
  platform::SceneObject& backdrop = ChildOf(node, kBackdropNode, [](platform::SceneObject& child) {
    child.AddComponent<platform::RectTransform>().coverScreen = true;
    child.AddComponent<platform::Image>().raycastTarget = false;
  });
  backdrop.SetSiblingIndex(0);
  backdrop.GetComponent<platform::Image>()->color = color;
}

// The bar behind a gauge: a sibling drawn just before it, on the gauge's rectangle as it
// stands now.
void SetTrack(platform::SceneObject& node, platform::Color color) {
  platform::SceneObject* parent = node.parent();
  if (parent == nullptr) return;
  const std::string name = node.name() + std::string(kTrackSuffix);
  platform::SceneObject& track = ChildOf(*parent, name, [](platform::SceneObject& child) {
    child.AddComponent<platform::RectTransform>();
    child.AddComponent<platform::Image>().raycastTarget = false;
  });
  // Just before the gauge, counted as if the track were not among the siblings yet.
  const auto& siblings = parent->children();
  const auto gauge = std::find(siblings.begin(), siblings.end(), &node);
  const auto old = std::find(siblings.begin(), siblings.end(), &track);
  track.SetSiblingIndex(static_cast<size_t>(gauge - siblings.begin()) - (old < gauge ? 1 : 0));
  if (const auto* rect = node.GetComponent<platform::RectTransform>()) {
    auto& copy = *track.GetComponent<platform::RectTransform>();
    copy.anchorMin = rect->anchorMin;
    copy.anchorMax = rect->anchorMax;
    copy.pivot = rect->pivot;
    copy.sizeDelta = rect->sizeDelta;
    copy.anchoredPosition = rect->anchoredPosition;
  }
  track.GetComponent<platform::Image>()->color = color;
}

// One sprite per symbol, shared by every element that shows it.
platform::Sprite& SymbolSprite(platform::Runtime& rt, platform::SpriteShape shape) {
  std::string name(kSpriteResourcePrefix);
  for (const platform::EnumName& e : EnumNames(platform::SpriteShape{}))
    if (e.value == static_cast<int32_t>(shape)) name += e.name;
  if (auto* sprite = rt.LoadResource<platform::Sprite>(name)) return *sprite;
  auto sprite = std::make_unique<platform::Sprite>(name, platform::Vec2{64, 64});
  sprite->shape = shape;
  rt.AddResource(name, std::move(sprite));
  return *rt.LoadResource<platform::Sprite>(name);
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

// A text element is its own text; a button's or a dialog's is the text of its caption node.
platform::Text* TextOf(platform::SceneObject& node) {
  if (auto* text = node.GetComponent<platform::Text>()) return text;
  platform::SceneObject* caption = node.FindChild(kCaptionNode);
  return caption != nullptr ? caption->GetComponent<platform::Text>() : nullptr;
}

// A caption in the player's language: the layout's words are the key of their translation
// in the interface table, and stay as written where it has none.
void Caption(platform::SceneObject& node, const std::string& words) {
  platform::Text* text = node.GetComponent<platform::Button>() != nullptr ? TextOf(node) : nullptr;
  if (text == nullptr) text = &CaptionOf(node);
  text->text = words;
  game::LocalizedText::Attach(*text, words, game::LocalizedText::kInterfaceTable);
}

// The states tint the image's colour; for a state's own colour to show as given, the image
// turns white and its colour moves into the states (each keeps its own shade).
platform::ColorBlock ColoursIntoStates(platform::Button& button) {
  platform::Image& look = *button.image();
  platform::ColorBlock colors = button.colors();
  if (look.color == platform::Color::White()) return colors;  // moved already
  const platform::Color base = look.color;
  const platform::ColorBlock shades;
  colors.normalColor = base;
  colors.highlightedColor = platform::Multiply(base, shades.highlightedColor);
  colors.pressedColor = platform::Multiply(base, shades.pressedColor);
  colors.selectedColor = platform::Multiply(base, shades.selectedColor);
  colors.disabledColor = base;  // the drawer greys a disabled button out
  look.color = platform::Color::White();
  return colors;
}

// A dialog's words (its caption node, not a button's) stop short of the buttons inside it.
void KeepWordsAboveButtons(platform::SceneObject& dialog) {
  if (dialog.GetComponent<platform::Button>() != nullptr) return;
  platform::SceneObject* words = dialog.FindChild(kCaptionNode);
  auto* wordsRect = words != nullptr ? words->GetComponent<platform::RectTransform>() : nullptr;
  const auto* dialogRect = dialog.GetComponent<platform::RectTransform>();
  if (wordsRect == nullptr || dialogRect == nullptr) return;
  float top = -1;
  for (const platform::SceneObject* child : dialog.children()) {
    const auto* rect = child->GetComponent<platform::RectTransform>();
    if (rect == nullptr || child->GetComponent<platform::Button>() == nullptr) continue;
    const platform::Rect r = rect->RectInParentOfSize(dialogRect->sizeDelta);
    top = std::max(top, r.y + r.height);
  }
  if (top < 0) return;
  wordsRect->SetOffsetMin({wordsRect->offsetMin().x, top + kCaptionInset / 2});
}

void ApplyTextStyle(platform::Text& text, const InterfaceLayout::Entry& e) {
  if (e.textColor) text.color = *e.textColor;
  if (e.outline) text.outline = *e.outline;
  if (e.fontSize) text.fontSize = *e.fontSize;
  if (e.alignment) text.alignment = static_cast<platform::TextAnchor>(*e.alignment);
}

void ApplyImageStyle(platform::Image& image, const InterfaceLayout::Entry& e) {
  if (e.color) image.color = *e.color;
  if (e.sliced) image.type = *e.sliced ? platform::ImageType::Sliced : platform::ImageType::Simple;
}

// Where a warning about an entry points: the file and the entry's path. Made only for a
// warning, as nearly every entry applies without one.
std::string WhereOf(const InterfaceLayout::Entry& e) {
  std::string where(kInterfaceLayoutFile);
  where += ": ";
  where += e.path.empty() ? std::string_view("*") : std::string_view(e.path);
  return where;
}

// One element named by its path.
void ApplyToElement(platform::SceneObject& node, const InterfaceLayout::Entry& e,
                    std::vector<std::string>& warnings) {
  if (e.anchorMin || e.anchorMax || e.pivot || e.size || e.position) {
    auto* rect = node.GetComponent<platform::RectTransform>();
    if (rect == nullptr) rect = &node.AddComponent<platform::RectTransform>();
    if (e.anchorMin) rect->anchorMin = *e.anchorMin;
    if (e.anchorMax) rect->anchorMax = *e.anchorMax;
    if (e.pivot) rect->pivot = *e.pivot;
    if (e.size) rect->sizeDelta = *e.size;
    if (e.position) rect->anchoredPosition = *e.position;
  }
  if (e.backdrop) SetBackdrop(node, *e.backdrop);
  auto* image = node.GetComponent<platform::Image>();
  auto* ownText = node.GetComponent<platform::Text>();
  auto* raw = node.GetComponent<platform::RawImage>();
  // A panel or a bare marker (a gauge needle, a padlock) gets a plain image that lets taps
  // through.
  const bool bare = image == nullptr && raw == nullptr && ownText == nullptr;
  if (bare && (e.color || e.sprite)) {
    image = &node.AddComponent<platform::Image>();
    image->raycastTarget = false;
  }
  if (e.color) {
    if (image != nullptr)
      image->color = *e.color;
    else if (raw != nullptr)
      raw->color = *e.color;
    else
      ownText->color = *e.color;
  }
  if (e.sliced) {
    if (image != nullptr)
      image->type = *e.sliced ? platform::ImageType::Sliced : platform::ImageType::Simple;
    else
      warnings.push_back(WhereOf(e) + ".sliced: " + e.path + " has no image");
  }
  if (e.sprite) {
    if (image != nullptr)
      image->sprite = &SymbolSprite(node.runtime(), static_cast<platform::SpriteShape>(*e.sprite));
    else
      warnings.push_back(WhereOf(e) + ".sprite: " + e.path + " has no image");
  }
  if (e.fillMethod || e.fillOrigin) {
    if (image != nullptr && image->type == platform::ImageType::Filled) {
      if (e.fillMethod) image->fillMethod = static_cast<platform::FillMethod>(*e.fillMethod);
      if (e.fillOrigin) image->fillOrigin = *e.fillOrigin;
    } else {
      warnings.push_back(WhereOf(e) + ": " + e.path + " is not a gauge that fills");
    }
  }
  if (e.track) SetTrack(node, *e.track);
  if (e.selectedColor || e.currentColor) {
    if (auto* button = node.GetComponent<platform::Button>(); button && button->image()) {
      platform::ColorBlock colors = ColoursIntoStates(*button);
      if (e.selectedColor) colors.selectedColor = *e.selectedColor;
      if (e.currentColor) {
        colors.disabledColor = *e.currentColor;
        button->greyWhenDisabled = false;
      }
      button->SetColors(colors);
    } else {
      warnings.push_back(WhereOf(e) + (e.selectedColor ? ".selectedColor: " : ".currentColor: ") +
                         e.path + " is not a button");
    }
  }
  if (e.caption) {
    // The game writes the words of its texts: a caption would be overwritten or wrong.
    if (ownText != nullptr)
      warnings.push_back(WhereOf(e) + ".caption: " + e.path + " is a text the game fills");
    else
      Caption(node, *e.caption);
  }
  platform::Text* text = TextOf(node);
  if (e.label) SetLabel(node, *e.label, e.labelAlignment);
  if (e.textColor || e.fontSize || e.alignment || e.outline) {
    if (text != nullptr)
      ApplyTextStyle(*text, e);
    else if (!e.outline || node.FindChild(kLabelNode) == nullptr)
      warnings.push_back(WhereOf(e) + ": " + e.path + " shows no text");
  }
  // The small words over an element read over the scene as the element's own do.
  if (platform::SceneObject* label = e.outline ? node.FindChild(kLabelNode) : nullptr)
    label->GetComponent<platform::Text>()->outline = *e.outline;
}

// Every element below a panel: button and slider images, every text.
void ApplyBelow(platform::SceneObject& panel, const InterfaceLayout::Entry& e) {
  for (platform::SceneObject* child : panel.children()) {
    if (child->name() == kLabelNode || child->name() == kBackdropNode) continue;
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

namespace {

// The file holds the text the program was built with (the shipped content's own file).
bool IsBuiltInText(const std::filesystem::path& file) {
  const std::string_view builtIn = DefaultInterfaceLayoutText();
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size != builtIn.size()) return false;
  std::ifstream in(file, std::ios::binary);
  std::string text(builtIn.size(), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return in.gcount() == static_cast<std::streamsize>(text.size()) && text == builtIn &&
         in.peek() == std::ifstream::traits_type::eof();
}

}  // namespace

InterfaceLayout InterfaceLayout::Load(const std::filesystem::path& file,
                                      std::vector<std::string>& warnings) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  if (IsBuiltInText(file)) return BuiltIn(warnings);
  try {
    const platform::JsonDocument document =
        platform::JsonDocument::Load(file, std::string(kInterfaceLayoutFile));
    return FromJson(document.root(), warnings);
  } catch (const platform::JsonError& e) {
    warnings.push_back(std::string(e.message()) + "; the screens keep their automatic layout");
    return {};
  }
}

void InterfaceLayout::Apply(platform::SceneObject& root, std::vector<std::string>& warnings) const {
  // Every path is found before anything moves: a path names an element by its place in the
  // records, which an earlier entry's parent does not change.
  struct Target {
    platform::SceneObject* node = nullptr;
    platform::SceneObject* parent = nullptr;
    bool beyondList = false;
  };
  std::vector<Target> targets(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    targets[i].node = Find(root, e.path, targets[i].beyondList);
    bool parentBeyondList = false;
    if (e.parent && !e.below) targets[i].parent = Find(root, *e.parent, parentBeyondList);
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    platform::SceneObject* node = targets[i].node;
    if (node == nullptr) {
      if (!targets[i].beyondList) warnings.push_back(WhereOf(e) + ": no such screen element");
      continue;
    }
    if (e.parent && !e.below) {
      platform::SceneObject* parent = targets[i].parent;
      if (parent == nullptr || parent == node || parent->IsDescendantOf(*node))
        warnings.push_back(WhereOf(e) + ".parent: " + *e.parent + " cannot hold this element");
      else
        node->SetParent(parent, false);
    }
    if (e.below)
      ApplyBelow(*node, e);
    else
      ApplyToElement(*node, e, warnings);
  }
  // Once every button has its dialog, a dialog's words end above its buttons.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].caption && targets[i].node != nullptr) KeepWordsAboveButtons(*targets[i].node);
}

void ApplyInterfaceLayout(platform::SceneObject& holderNode, const InterfaceLayout& layout,
                          const std::vector<std::string>& layoutWarnings, platform::Log& log) {
  std::vector<std::string> warnings = layoutWarnings;
  layout.Apply(holderNode, warnings);
  for (const std::string& warning : warnings) log.Warning(warning);
}

}  // namespace app
