#include "platform/backend/KeyMap.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {
// The controls table of the README, in its order.
constexpr std::array<std::string_view, 9> kKeyNames{"W",     "Up",   "Down",  "Space", "Escape",
                                                    "Enter", "Left", "Right", "R"};
}  // namespace

std::span<const std::string_view> KeyMap::KeyNames() { return kKeyNames; }

bool KeyMap::IsKeyName(std::string_view name) {
  return std::find(kKeyNames.begin(), kKeyNames.end(), name) != kKeyNames.end();
}

void KeyMap::BindElement(std::string_view key, Component& owner, SceneObject& element) {
  bindings_.push_back(
      {std::string(key), Handle<Component>(owner), Handle<SceneObject>(element), {}});
}

void KeyMap::BindAction(std::string_view key, Component& owner,
                        std::function<void(bool down)> action) {
  bindings_.push_back({std::string(key), Handle<Component>(owner), {}, std::move(action)});
}

void KeyMap::Unbind(std::string_view key) {
  std::erase_if(bindings_, [&](const Binding& b) { return b.key == key; });
}

void KeyMap::UnbindAll(const Component& owner) {
  std::erase_if(bindings_, [&](const Binding& b) { return b.owner.Get() == &owner; });
}

void KeyMap::DropDead() {
  std::erase_if(bindings_, [](const Binding& b) {
    return !b.owner.IsSet() || (!b.action && !b.element.IsSet());
  });
}

bool KeyMap::Key(std::string_view name, bool down) {
  if (!IsKeyName(name)) return false;
  auto it = std::find(down_.begin(), down_.end(), name);
  if (down) {
    if (it != down_.end()) return true;  // key repeat: the key is already held
    down_.emplace_back(name);
  } else {
    if (it == down_.end()) return true;  // never went down (or went down in another scene)
    down_.erase(it);
  }
  DropDead();
  // A binding may change the bindings (a scene load is only requested, never immediate), so
  // act on a copy of the matching ones.
  std::vector<Binding> matching;
  for (const Binding& b : bindings_)
    if (b.key == name) matching.push_back(b);
  for (Binding& b : matching) {
    if (!b.owner.IsSet()) continue;
    if (b.action) {
      b.action(down);
    } else if (SceneObject* e = b.element.Get(); e != nullptr && sink_) {
      sink_(*e, down);
    }
  }
  return true;
}

bool KeyMap::IsDown(std::string_view name) const {
  return std::find(down_.begin(), down_.end(), name) != down_.end();
}

size_t KeyMap::BindingCount(std::string_view key) const {
  return static_cast<size_t>(
      std::count_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
        return b.key == key && b.owner.IsSet() && (b.action || b.element.IsSet());
      }));
}

void KeyMap::SceneLoaded(Runtime&, Scene&) {
  // Keys held across a scene change would release onto the new scene's elements.
  down_.clear();
  DropDead();
}

}  // namespace platform
