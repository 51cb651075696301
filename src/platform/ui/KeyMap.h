#pragma once
// Keyboard and game-controller controls: a key does what a finger on the element bound to it
// does. The game names actions ("gas", "pause"), says which keys and controller buttons
// trigger each, and binds each action to the interface elements that carry it out, in order
// of preference; the bindings end with the component that made them. Of a key's elements the
// first one a finger could press now (UiModule::CanPress: visible, interactable, not covered)
// takes the key; every key has a finger of its own, so two keys (gas and nitro) work at the
// same time and the pointer's taps never release what a key holds.
//
// Most actions tap their element the moment the key goes down (a shift is timed by the key
// going down). A holding action (the gas pedal) presses its element for as long as the key is
// down and follows the screen meanwhile: once a preferred element appears (the dashboard's gas
// pedal at the start of a race) the key lets go of the old one without a click and presses the
// new one. A held key that has not acted yet acts on the first element that appears for it,
// from that frame on.
//
// The desktop backend and the headless `key` command both come in through Key().
//
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace platform {

class UiModule;

class KeyMap final : public RuntimeModule {
 public:
  // Every key the game knows: the keyboard's keys, then the controller's buttons, whose
  // names start with "Pad" (the names of the `key` script command).
  static std::span<const std::string_view> KeyNames();
  static bool IsKeyName(std::string_view name);
  static bool IsPadButton(std::string_view name);
  // The keyboard key that cancels a capture.
  static constexpr std::string_view kCancelKey = "Escape";

  explicit KeyMap(UiModule& ui);

  enum class Acting { Tap, Hold };
  // The keys that trigger the action, replacing its earlier ones; names that are not keys
  // are skipped (false). A key's actions are tried in the order they were first set.
  bool SetActionKeys(std::string_view action, std::span<const std::string_view> keys,
                     Acting acting = Acting::Tap);
  bool SetActionKeys(std::string_view action, std::initializer_list<std::string_view> keys,
                     Acting acting = Acting::Tap) {
    return SetActionKeys(action, std::span<const std::string_view>(keys.begin(), keys.size()),
                         acting);
  }
  // The action's keys; empty for an unknown action.
  std::vector<std::string_view> ActionKeys(std::string_view action) const;

  // Owner: the component that binds; the binding is dropped once the owner is gone.
  void BindElement(std::string_view action, Component& owner, SceneObject& element);
  void UnbindAll(const Component& owner);
  // How many live bindings the action has.
  size_t BindingCount(std::string_view action) const;

  // The next keyboard key that goes down is handed to `take` instead of acting (the
  // controls page learning a new key); the cancel key hands over an empty name. Controller
  // buttons act as usual meanwhile. A capture ends with its owner.
  void CaptureNextKey(Component& owner, std::function<void(std::string_view key)> take);
  void CancelCapture();
  bool capturing() const;

  // A key went down or up; false when the name is unknown. Repeats of a held key are ignored.
  bool Key(std::string_view name, bool down);
  bool IsDown(std::string_view name) const;
  // The element the held key holds down, or nullptr.
  SceneObject* HeldElement(std::string_view name) const;

  void BeginFrame(Runtime&) override { Follow(); }
  void EndFrame(Runtime&) override { Follow(); }
  void SceneLoaded(Runtime&, Scene&) override;

 private:
  struct Action {
    std::string name;
    std::vector<uint16_t> keys;
    Acting acting = Acting::Tap;
  };
  struct Binding {
    size_t action;
    Handle<Component> owner;
    Handle<SceneObject> element;
  };
  struct Held {
    uint16_t key;
    Handle<SceneObject> element;  // what a holding key holds down
    bool holding = false;
    bool acted = false;  // a tap was made, or a hold began
  };
  struct Target {
    SceneObject* element = nullptr;
    Acting acting = Acting::Tap;
  };
  struct Capture {
    Handle<Component> owner;
    std::function<void(std::string_view)> take;
  };

  static std::optional<uint16_t> IndexOf(std::string_view name);
  static int FingerOf(uint16_t key) { return 1 + key; }
  std::optional<size_t> ActionIndex(std::string_view action) const;
  // The key's element to act on now; only holding actions when holdsOnly.
  Target FindTarget(uint16_t key, bool holdsOnly) const;
  bool HeldByAnother(uint16_t key, const SceneObject& element) const;
  // The first act of a held key (a tap, or the start of a hold), when it has an element.
  void Act(Held& held);
  void MoveHold(Held& held, SceneObject& element);
  // Moves every held key over to the element it would press now.
  void Follow();
  void DropDead();

  UiModule& ui_;
  std::vector<Action> actions_;
  std::vector<Binding> bindings_;
  std::vector<Held> held_;
  std::optional<Capture> capture_;
};

}  // namespace platform
