#pragma once
// Keyboard controls: the desktop's keys do what the player's taps do. Scene code binds a key
// to an interface element (a hold acts like a finger on it: press on key down, release and
// click on key up) or to an action of its own; the binding ends with its owner. The desktop
// backend and the headless `key` command both come in through Key().
//
//   if (auto* keys = runtime().module<platform::KeyMap>())
//     keys->BindElement("Up", *this, nextGearButton->object());
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace platform {

class KeyMap final : public RuntimeModule {
 public:
  // The names of the keys the game knows (the controls table of the README).
  static std::span<const std::string_view> KeyNames();
  static bool IsKeyName(std::string_view name);

  // How an element binding reaches the interface (set by the application: the interface
  // module's press and release). down: pointer press; !down: release and click.
  using ElementSink = std::function<void(SceneObject& element, bool down)>;
  void SetElementSink(ElementSink sink) { sink_ = std::move(sink); }

  // Owner: the component that binds; the binding is dropped once the owner is gone.
  void BindElement(std::string_view key, Component& owner, SceneObject& element);
  void BindAction(std::string_view key, Component& owner, std::function<void(bool down)> action);
  void Unbind(std::string_view key);
  void UnbindAll(const Component& owner);

  // A key went down or up; false when the name is unknown.
  bool Key(std::string_view name, bool down);
  bool IsDown(std::string_view name) const;
  // How many live bindings the key has.
  size_t BindingCount(std::string_view key) const;

  void SceneLoaded(Runtime&, Scene&) override;

 private:
  struct Binding {
    std::string key;
    Handle<Component> owner;
    Handle<SceneObject> element;
    std::function<void(bool)> action;
  };
  void DropDead();

  std::vector<Binding> bindings_;
  std::vector<std::string> down_;
  ElementSink sink_;
};

}  // namespace platform
