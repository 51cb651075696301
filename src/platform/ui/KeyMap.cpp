/*
 * Turns key presses into finger presses on interface elements. Key() records a key in held_ and
 * lets Act() look for a target: FindTarget() goes through the actions that list the key, then
 * their bindings, and takes the first element that can be pressed. Follow(), run at both ends of a
 * frame, retries keys that found nothing and moves holds to a preferred element. Actions are never
 * erased, because bindings refer to them by position.
 */
#include "platform/ui/KeyMap.h"

#include <algorithm>
#include <array>

#include "platform/ui/UiModule.h"

namespace platform {

namespace {

constexpr std::string_view kPadPrefix = "Pad";

// The keyboard's keys the game can bind, then the controller's buttons.
constexpr auto kKeyNames = std::to_array<std::string_view>({
    "A",     "B",     "C",       "D",       "E",        "F",       "G",      "H",      "I",
    "J",     "K",     "L",       "M",       "N",        "O",       "P",      "Q",      "R",
    "S",     "T",     "U",       "V",       "W",        "X",       "Y",      "Z",      "0",
    "1",     "2",     "3",       "4",       "5",        "6",       "7",      "8",      "9",
    "Up",    "Down",  "Left",    "Right",   "Space",    "Enter",   "Escape", "Tab",    "Backspace",
    "Shift", "Ctrl",  "Alt",     "Insert",  "Delete",   "Home",    "End",    "PageUp", "PageDown",
    "PadA",  "PadB",  "PadX",    "PadY",    "PadStart", "PadBack", "PadLB",  "PadRB",  "PadLT",
    "PadRT", "PadUp", "PadDown", "PadLeft", "PadRight",
});

}  // namespace

std::span<const std::string_view> KeyMap::KeyNames() { return kKeyNames; }

bool KeyMap::IsKeyName(std::string_view name) { return IndexOf(name).has_value(); }

bool KeyMap::IsPadButton(std::string_view name) {
  return name.starts_with(kPadPrefix) && IsKeyName(name);
}

std::optional<uint16_t> KeyMap::IndexOf(std::string_view name) {
  auto it = std::find(kKeyNames.begin(), kKeyNames.end(), name);
  if (it == kKeyNames.end()) return std::nullopt;
  // The position in the table identifies the key from here on and sets its finger: "A" is 0 and
  // presses with finger 1, "B" is 1 with finger 2, which leaves finger 0 to the pointer.
  return static_cast<uint16_t>(it - kKeyNames.begin());
}

KeyMap::KeyMap(UiModule& ui) : ui_(ui) {
  // Every key could be held at once without growing the list in a frame.
  held_.reserve(kKeyNames.size());
}

// ---- actions and bindings ----

std::optional<size_t> KeyMap::ActionIndex(std::string_view action) const {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (actions_[i].name == action) return i;
  return std::nullopt;
}

bool KeyMap::SetActionKeys(std::string_view action, std::span<const std::string_view> keys,
                           Acting acting) {
  std::optional<size_t> index = ActionIndex(action);
  if (!index) {
    actions_.push_back({std::string(action), {}});
    index = actions_.size() - 1;
  }
  Action& a = actions_[*index];
  a.acting = acting;
  a.keys.clear();
  bool allKnown = true;
  for (std::string_view name : keys) {
    if (std::optional<uint16_t> key = IndexOf(name)) {
      // A key listed twice is kept once, so ActionKeys() does not repeat it.
      if (std::find(a.keys.begin(), a.keys.end(), *key) == a.keys.end()) a.keys.push_back(*key);
    } else {
      allKnown = false;
    }
  }
  return allKnown;
}

std::vector<std::string_view> KeyMap::ActionKeys(std::string_view action) const {
  std::vector<std::string_view> names;
  if (std::optional<size_t> index = ActionIndex(action)) {
    for (uint16_t key : actions_[*index].keys) names.push_back(kKeyNames[key]);
  }
  return names;
}

void KeyMap::BindElement(std::string_view action, Component& owner, SceneObject& element) {
  std::optional<size_t> index = ActionIndex(action);
  if (!index) {
    // Bound before its keys are known: the action waits for them.
    actions_.push_back({std::string(action), {}});
    index = actions_.size() - 1;
  }
  bindings_.push_back({*index, Handle<Component>(owner), Handle<SceneObject>(element)});
}

void KeyMap::UnbindAll(const Component& owner) {
  // Only the bindings go: a key that is holding one of these elements keeps it until the key goes
  // up or another holding element takes over.
  std::erase_if(bindings_, [&](const Binding& b) { return b.owner.Get() == &owner; });
}

size_t KeyMap::BindingCount(std::string_view action) const {
  const std::optional<size_t> index = ActionIndex(action);
  if (!index) return 0;
  return static_cast<size_t>(std::count_if(bindings_.begin(), bindings_.end(), [&](const auto& b) {
    return b.action == *index && b.owner.IsSet() && b.element.IsSet();
  }));
}

void KeyMap::DropDead() {
  std::erase_if(bindings_, [](const Binding& b) { return !b.owner.IsSet() || !b.element.IsSet(); });
  if (capture_ && !capture_->owner.IsSet()) capture_.reset();
}

// ---- capture ----

void KeyMap::CaptureNextKey(Component& owner, std::function<void(std::string_view key)> take) {
  capture_ = Capture{Handle<Component>(owner), std::move(take)};
}

void KeyMap::CancelCapture() { capture_.reset(); }

// DropDead() runs only on a fresh key press and on a scene load, so a capture can outlast its
// owner for a while; the owner check keeps it from taking a key.
bool KeyMap::capturing() const { return capture_.has_value() && capture_->owner.IsSet(); }

// ---- keys ----

bool KeyMap::HeldByAnother(uint16_t key, const SceneObject& element) const {
  // Only holds store an element, so one that another key merely tapped is not blocked.
  return std::any_of(held_.begin(), held_.end(),
                     [&](const Held& h) { return h.key != key && h.element.Get() == &element; });
}

KeyMap::Target KeyMap::FindTarget(uint16_t key, bool holdsOnly) const {
  for (size_t a = 0; a < actions_.size(); ++a) {
    const Action& action = actions_[a];
    if (holdsOnly && action.acting != Acting::Hold) continue;
    if (std::find(action.keys.begin(), action.keys.end(), key) == action.keys.end()) continue;
    for (const Binding& b : bindings_) {
      if (b.action != a || !b.owner.IsSet()) continue;
      SceneObject* element = b.element.Get();
      // Suppose W and Up both trigger a hold with a single binding. While W holds the element, Up
      // finds no target and stays unacted; once W goes up, the next Follow() lets Up press it.
      if (element != nullptr && !HeldByAnother(key, *element) && ui_.CanPress(*element))
        return {element, action.acting};
    }
  }
  return {};
}

void KeyMap::Act(Held& held) {
  const Target target = FindTarget(held.key, false);
  if (target.element == nullptr) return;
  // Set even if the press below is refused, so Follow() does not tap again on every frame the key
  // stays down.
  held.acted = true;
  const int finger = FingerOf(held.key);
  if (target.acting == Acting::Hold) {
    held.holding = true;
    MoveHold(held, *target.element);
  } else if (ui_.Press(*target.element, finger)) {
    ui_.Release(*target.element, finger);  // a tap: press, release and click
  }
}

void KeyMap::MoveHold(Held& held, SceneObject& element) {
  // Follow() comes here twice a frame for a steady hold; without this test each pass would lift
  // and press again.
  if (&element == held.element.Get()) return;
  const int finger = FingerOf(held.key);
  ui_.Lift(finger);  // slides off the old element: no click
  // A refused press leaves the handle empty while the key still counts as holding, so the next
  // Follow() tries again.
  held.element = ui_.Press(element, finger) ? Handle<SceneObject>(element) : Handle<SceneObject>();
}

bool KeyMap::Key(std::string_view name, bool down) {
  const std::optional<uint16_t> key = IndexOf(name);
  if (!key) return false;
  auto held =
      std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key == *key; });
  if (down) {
    if (held != held_.end()) return true;  // key repeat: the key is already held
    if (capturing() && !IsPadButton(name)) {
      // The key is taken, not held: its release goes nowhere.
      Capture capture = std::move(*capture_);
      // Cleared before the callback runs, so that the callback can start another capture without
      // losing it.
      capture_.reset();
      capture.take(name == kCancelKey ? std::string_view{} : name);
      return true;
    }
    DropDead();
    // A key is in the list at most once and the constructor reserved room for them all, so this
    // never reallocates and the reference given to Act() stays valid.
    held_.push_back({*key, {}});
    Act(held_.back());
    return true;
  }
  if (held == held_.end()) return true;  // never went down, or was taken by a capture
  // Copied and erased before the interface is called, so listeners run by the release already see
  // the key as up.
  const Held released = *held;
  held_.erase(held);
  if (!released.holding) return true;
  const int finger = FingerOf(released.key);
  if (SceneObject* element = released.element.Get()) {
    ui_.Release(*element, finger);
  } else {
    ui_.Lift(finger);
  }
  return true;
}

bool KeyMap::IsDown(std::string_view name) const {
  const std::optional<uint16_t> key = IndexOf(name);
  return key &&
         std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.key == *key; });
}

SceneObject* KeyMap::HeldElement(std::string_view name) const {
  const std::optional<uint16_t> key = IndexOf(name);
  for (const Held& h : held_)
    if (key && h.key == *key && h.holding) return h.element.Get();
  return nullptr;
}

void KeyMap::Follow() {
  // Index loop: a press may run listeners, but they never add or remove held keys.
  for (size_t i = 0; i < held_.size(); ++i) {
    Held& held = held_[i];
    if (held.holding) {
      // A pedal's key stays with pedals: it moves only to another holding element.
      if (SceneObject* element = FindTarget(held.key, true).element) MoveHold(held, *element);
    } else if (!held.acted) {
      Act(held);
    }
  }
}

void KeyMap::SceneLoaded(Runtime&, Scene&) {
  // The elements of the last scene are gone (the interface has let go of them). The keys
  // stay held; a pedal's key presses the new scene's pedal once it shows.
  for (Held& h : held_) h.element.Reset();
  // The holding and acted flags survive the load: a hold can find a new element, while a key that
  // has already tapped does not tap again in the new scene.
  DropDead();
}

}  // namespace platform
