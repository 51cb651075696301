#include "app/scenes/InterfaceBuilder.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/ui/VideoClip.h"
#include "platform/ui/VideoPlayer.h"
#include "platform/view/Animator.h"

namespace app {

namespace {

// Elements of a panel are laid out in columns from its top-left corner, so the desktop drawer
// shows each one where it can be seen and tapped.
constexpr float kCellWidth = 190;
constexpr float kCellHeight = 34;
constexpr float kCellGap = 6;
constexpr float kMargin = 12;
constexpr int kRowsPerColumn = 16;
// The handle of a slider: its width, and how far it stands out above and below the track.
constexpr float kSliderHandleWidth = 22;
constexpr float kSliderHandleOverhang = 12;

void StretchToParent(platform::SceneObject& node) {
  auto* rect = node.GetComponent<platform::RectTransform>();
  if (rect == nullptr) rect = &node.AddComponent<platform::RectTransform>();
  rect->StretchToParent();
}

void PlaceInCell(platform::SceneObject& node, int index) {
  auto& rect = node.AddComponent<platform::RectTransform>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {0, 1};
  rect.pivot = {0, 1};
  rect.sizeDelta = {kCellWidth, kCellHeight};
  const int column = index / kRowsPerColumn;
  const int row = index % kRowsPerColumn;
  rect.anchoredPosition = {kMargin + static_cast<float>(column) * (kCellWidth + kCellGap),
                           -(kMargin + static_cast<float>(row) * (kCellHeight + kCellGap))};
}

platform::Text& AddCaption(platform::SceneObject& node, std::string_view caption) {
  auto& text = node.AddComponent<platform::Text>();
  text.text = caption;
  text.alignment = platform::TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  return text;
}

}  // namespace

// The track's image is the slider's own; the fill grows from the left to the value and the
// handle sits at it, both laid out by the slider.
platform::Slider& AddSliderParts(platform::SceneObject& node) {
  auto& slider = node.AddComponent<platform::Slider>();
  platform::Scene& scene = node.scene();
  platform::SceneObject& fill = scene.CreateObject(std::string(kSliderFill), &node);
  auto& fillRect = fill.AddComponent<platform::RectTransform>();
  fillRect.StretchToParent();
  fill.AddComponent<platform::Image>().raycastTarget = false;
  slider.fillRect = &fillRect;
  platform::SceneObject& handle = scene.CreateObject(std::string(kSliderHandle), &node);
  auto& handleRect = handle.AddComponent<platform::RectTransform>();
  handleRect.anchorMin = {0, 0};
  handleRect.anchorMax = {0, 1};
  handleRect.sizeDelta = {kSliderHandleWidth, kSliderHandleOverhang};
  handle.AddComponent<platform::Image>().raycastTarget = false;
  slider.handleRect = &handleRect;
  return slider;
}

// Walks the holder's description with a stack of nodes: records and lists push a node,
// references get a node of their own below the top one.
class InterfaceBuildVisitor final : public platform::FieldVisitorBase {
 public:
  InterfaceBuildVisitor(InterfaceBuilder& builder, platform::SceneObject& root)
      : builder_(builder), scene_(root.scene()) {
    stack_.push_back({&root, 0});
  }

  void Reference(std::string_view name, platform::HandleBase& h) override {
    if (h.IsSet()) return;
    const std::type_index type(h.TargetType());
    Level& level = stack_.back();
    if (type == std::type_index(typeid(platform::SceneObject)) && name == "mainObject" &&
        stack_.size() > 1) {
      // A panel's root is the panel's own node.
      h.AssignTracked(level.node);
      return;
    }
    const bool hidden = HiddenAt(name);
    if (type == std::type_index(typeid(platform::SceneObject))) {
      platform::SceneObject& node = NewLeaf(name);
      h.AssignTracked(&node);
      Finish(node, hidden);
      return;
    }
    if (type == std::type_index(typeid(platform::Transform))) {
      platform::SceneObject& node = NewLeaf(name);
      h.AssignTracked(&node.transform());
      Finish(node, hidden);
      return;
    }
    // Pictures and clips are data that the game fills at run time, not screen elements.
    if (type == std::type_index(typeid(platform::Sprite)) ||
        type == std::type_index(typeid(platform::Texture)) ||
        type == std::type_index(typeid(platform::VideoClip)) ||
        type == std::type_index(typeid(platform::AudioClip))) {
      return;
    }
    auto factory = builder_.factories_.find(type);
    if (factory == builder_.factories_.end()) {
      builder_.unbuilt_.push_back(PathOf(name));
      return;
    }
    platform::SceneObject& node = NewLeaf(name);
    platform::Component* element = factory->second(node);
    if (element == nullptr || !h.AssignTracked(element)) {
      builder_.unbuilt_.push_back(PathOf(name));
    } else if (builder_.BuildsFieldsOf(type)) {
      // A component with screen elements of its own (the sound settings and their toggles).
      EnterPath(name);
      stack_.push_back({&node, 0});
      element->Describe(platform::Fields(*this));
      stack_.pop_back();
      LeavePath();
    }
    Finish(node, hidden);
  }

  bool BeginRecord(std::string_view name) override {
    Push(name);
    return true;
  }
  void EndRecord() override { Pop(); }
  bool BeginList(std::string_view name, size_t&) override {
    Push(name);
    return true;
  }
  void EndList() override { Pop(); }

 private:
  struct Level {
    platform::SceneObject* node;
    int leaves;
  };

  // The path of the records entered is kept as one text ("a.b."), so that naming a field's
  // path for the hidden list takes no new text per element.
  std::string PathOf(std::string_view name) const {
    std::string path = prefix_;
    path += name;
    return path;
  }
  bool HiddenAt(std::string_view name) {
    const size_t entered = prefix_.size();
    prefix_ += name;
    const bool hidden = IsHidden(prefix_);
    prefix_.resize(entered);
    return hidden;
  }
  void EnterPath(std::string_view name) {
    prefixSizes_.push_back(prefix_.size());
    prefix_ += name;
    prefix_ += '.';
  }
  void LeavePath() {
    prefix_.resize(prefixSizes_.back());
    prefixSizes_.pop_back();
  }

  void Push(std::string_view name) {
    const bool hidden = HiddenAt(name);
    platform::SceneObject& node = scene_.CreateObject(std::string(name), stack_.back().node);
    StretchToParent(node);
    EnterPath(name);
    stack_.push_back({&node, 0});
    if (hidden) node.SetActive(false);
  }

  void Pop() {
    stack_.pop_back();
    LeavePath();
  }

  platform::SceneObject& NewLeaf(std::string_view name) {
    Level& level = stack_.back();
    platform::SceneObject& node = scene_.CreateObject(std::string(name), level.node);
    PlaceInCell(node, level.leaves++);
    return node;
  }

  static void Finish(platform::SceneObject& node, bool hidden) {
    if (hidden) node.SetActive(false);
  }

  bool IsHidden(std::string_view path) const {
    return std::find(builder_.hidden_.begin(), builder_.hidden_.end(), path) !=
           builder_.hidden_.end();
  }

  InterfaceBuilder& builder_;
  platform::Scene& scene_;
  std::vector<Level> stack_;
  std::string prefix_;
  std::vector<size_t> prefixSizes_;
};

InterfaceBuilder::InterfaceBuilder() {
  RegisterFactory(
      typeid(platform::Button),
      [](platform::SceneObject& node) {
        auto& image = node.AddComponent<platform::Image>();
        auto& button = node.AddComponent<platform::Button>();
        button.targetGraphic = &image;
        // The drawer greys out a button that cannot be used, caption and all; the tint of
        // the disabled state would only darken it a second time.
        platform::ColorBlock colors = button.colors();
        colors.disabledColor = platform::Color::White();
        button.SetColors(colors);
        // Captions come from the layout: a player never sees the field's name.
        platform::SceneObject& caption = node.scene().CreateObject("Text", &node);
        StretchToParent(caption);
        AddCaption(caption, "");
        return static_cast<platform::Component*>(&button);
      },
      false);
  RegisterFactory(
      typeid(platform::Text),
      [](platform::SceneObject& node) {
        return static_cast<platform::Component*>(&AddCaption(node, ""));
      },
      false);
  // The images the screens hold are gauges (the level bar, the nitro gauge, the revs bars):
  // their fill amount shows, as a bar growing from the left unless the layout says otherwise.
  RegisterFactory(
      typeid(platform::Image),
      [](platform::SceneObject& node) {
        auto& image = node.AddComponent<platform::Image>();
        image.type = platform::ImageType::Filled;
        image.fillMethod = platform::FillMethod::Horizontal;
        image.fillOrigin = 0;
        return static_cast<platform::Component*>(&image);
      },
      false);
  RegisterFactory(
      typeid(platform::RawImage),
      [](platform::SceneObject& node) {
        return static_cast<platform::Component*>(&node.AddComponent<platform::RawImage>());
      },
      false);
  RegisterFactory(
      typeid(platform::Slider),
      [](platform::SceneObject& node) {
        node.AddComponent<platform::Image>();
        return static_cast<platform::Component*>(&AddSliderParts(node));
      },
      false);
  RegisterFactory(
      typeid(platform::AudioSource),
      [](platform::SceneObject& node) {
        return static_cast<platform::Component*>(&node.AddComponent<platform::AudioSource>());
      },
      false);
  RegisterFactory(
      typeid(platform::Animator),
      [](platform::SceneObject& node) {
        return static_cast<platform::Component*>(&node.AddComponent<platform::Animator>());
      },
      false);
  RegisterFactory(
      typeid(platform::VideoPlayer),
      [](platform::SceneObject& node) {
        return static_cast<platform::Component*>(&node.AddComponent<platform::VideoPlayer>());
      },
      false);
}

void InterfaceBuilder::RegisterFactory(const std::type_info& type, Factory factory,
                                       bool buildItsFields) {
  factories_[std::type_index(type)] = std::move(factory);
  if (buildItsFields) describedTypes_.push_back(std::type_index(type));
}

bool InterfaceBuilder::BuildsFieldsOf(std::type_index type) const {
  return std::find(describedTypes_.begin(), describedTypes_.end(), type) != describedTypes_.end();
}

void ScaleAsTheLayout(platform::Canvas& canvas) {
  canvas.referenceResolution = kReferenceResolution;
  canvas.screenMatchMode = platform::ScreenMatchMode::Expand;
}

void InterfaceBuilder::Build(platform::SceneObject& root, platform::Component& holder) {
  if (root.GetComponent<platform::Canvas>() == nullptr)
    ScaleAsTheLayout(root.AddComponent<platform::Canvas>());
  InterfaceBuildVisitor visitor(*this, root);
  holder.Describe(platform::Fields(visitor));
}

}  // namespace app
