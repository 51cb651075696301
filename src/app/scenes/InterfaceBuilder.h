#pragma once
// Builds a screen-element tree from the field description of a holder component: every
// nested record becomes a node named after its field, every unset reference a real element
// of the reference's type on a node of its own, so every path through the holder's records
// reaches a live element. A record's `mainObject` is the record's own node, so hiding a
// panel's root hides all of it.
//
//   InterfaceBuilder builder;
//   builder.Register<game::SoundManager>();   // element types beyond the built-in widgets
//   builder.Build(uiObject, uiManager);
//
// Built-in element types: scene objects, buttons (with an image to show their state and an
// empty caption node "Text" for the layout to fill), texts, images (filled: the screens'
// images are gauges), raw images, sliders (with a "Fill" and a "Handle" of their own), audio
// sources, animators, video players. The root canvas scales the screens as a layout made for
// kReferenceResolution, keeping all of that rectangle on any window shape.
// Components of registered types have their own references built below them as well.
// References that are already set (for instance to an object the scene made itself) stay as
// they are; references of a type nobody can build are left unset and reported.
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform {
class Slider;
}

namespace app {

// The names of a slider's parts below its node, for the layout's paths.
inline constexpr std::string_view kSliderFill = "Fill";
inline constexpr std::string_view kSliderHandle = "Handle";
// The screen the shipped layout is drawn for (canvas units).
inline constexpr platform::Vec2 kReferenceResolution{1280, 720};

// Scales a canvas the way the screens' canvas is scaled (for other canvases of a scene, such
// as the garage hint).
void ScaleAsTheLayout(platform::Canvas& canvas);

class InterfaceBuilder {
 public:
  // Makes the element's component on its node; returns it (nullptr when it cannot).
  using Factory = std::function<platform::Component*(platform::SceneObject& node)>;

  InterfaceBuilder();

  // A component type the builder may create, whose own references it builds as well.
  template <class T>
  void Register() {
    factories_[std::type_index(typeid(T))] = [](platform::SceneObject& node) {
      return static_cast<platform::Component*>(&node.AddComponent<T>());
    };
    describedTypes_.push_back(std::type_index(typeid(T)));
  }
  void RegisterFactory(const std::type_info& type, Factory factory, bool buildItsFields);

  // Builds below root for every reference of holder's description. root gets a canvas when
  // it has none (a root canvas covers the screen).
  void Build(platform::SceneObject& root, platform::Component& holder);

  // Paths (field names joined by '.', list entries by index) whose nodes start switched off,
  // for dialogs that wait to be shown: "inGameUI.gameOver.needToUpgrade".
  void StartHidden(std::string path) { hidden_.push_back(std::move(path)); }

  // Field paths of the references that could not be built, for the log.
  const std::vector<std::string>& unbuilt() const { return unbuilt_; }

 private:
  friend class InterfaceBuildVisitor;
  bool BuildsFieldsOf(std::type_index type) const;

  std::unordered_map<std::type_index, Factory> factories_;
  std::vector<std::type_index> describedTypes_;
  std::vector<std::string> hidden_;
  std::vector<std::string> unbuilt_;
};

// A slider on the node: its image is the track, a fill grows to the value, a handle sits at it.
platform::Slider& AddSliderParts(platform::SceneObject& node);

}  // namespace app
