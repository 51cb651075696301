/*
 * Turns the player's key choices into stored text and back, and hands them to the key map with the
 * fixed controller buttons. ApplyStored runs the whole path: Load reads the text, Parse lays its
 * valid entries over the defaults, and Apply registers each action. Bindings are indexed in the
 * order of kActions throughout, and Parse never returns two actions with one key.
 */
#include "ui/ControlBindings.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/ui/KeyMap.h"

namespace game::Controls {

namespace {

// Keeps controller button names out of the player's bindings, which hold keyboard keys only.
bool IsKeyboardKey(std::string_view name) {
  return platform::KeyMap::IsKeyName(name) && !platform::KeyMap::IsPadButton(name);
}

bool HasDuplicates(const KeyBindings& keys) {
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (keys[i] == keys[j]) return true;
  return false;
}

// The name must have at least the three letters of "Pad": substr throws on a shorter one, so
// PadCaption skips empty slots first.
std::string_view PadWord(std::string_view button) {
  if (button == "PadUp") return "D-pad up";
  if (button == "PadDown") return "D-pad down";
  if (button == "PadLeft") return "D-pad left";
  if (button == "PadRight") return "D-pad right";
  return button.substr(3);  // "PadRT" -> "RT"
}

// Null without the services module: Load then gives the defaults and Store does nothing.
platform::SettingsStore* StoreOf(platform::Runtime& runtime) {
  auto* services = runtime.module<platform::Services>();
  return services == nullptr ? nullptr : &services->settings();
}

}  // namespace

KeyBindings Defaults() {
  KeyBindings keys;
  for (size_t i = 0; i < kActions.size(); ++i) keys[i] = kActions[i].defaultKey;
  return keys;
}

std::optional<size_t> IndexOf(std::string_view action) {
  for (size_t i = 0; i < kActions.size(); ++i)
    if (kActions[i].name == action) return i;
  return std::nullopt;
}

KeyBindings Parse(std::string_view text, std::vector<std::string>* warnings) {
  auto warn = [&](std::string message) {
    if (warnings != nullptr) warnings->push_back(std::move(message));
  };
  // Starting from the defaults leaves a key in place for actions the text omits or gets wrong.
  KeyBindings keys = Defaults();
  std::array<bool, kActions.size()> given{};
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view entry = text.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    const size_t eq = entry.find('=');
    // Without '=' the whole entry is the action name and the key is empty.
    const std::string_view action = entry.substr(0, eq);
    const std::string_view key = eq == std::string_view::npos ? "" : entry.substr(eq + 1);
    const std::optional<size_t> index = IndexOf(action);
    if (!index) {
      warn("The stored key bindings name no action \"" + std::string(action) + "\"; skipped.");
    } else if (!IsKeyboardKey(key)) {
      warn("The stored key bindings give " + std::string(action) + " the unknown key \"" +
           std::string(key) + "\"; it keeps " + keys[*index] + ".");
    } else if (given[*index]) {
      warn("The stored key bindings name " + std::string(action) + " twice; the first holds.");
    } else {
      keys[*index] = key;
      given[*index] = true;
    }
  }
  // A clash can come from a single entry: "gas=Up" alone leaves shiftUp on its default Up, so both
  // would share it and the whole text is dropped.
  if (HasDuplicates(keys)) {
    warn("The stored key bindings give one key to two actions; the default keys hold.");
    return Defaults();
  }
  return keys;
}

std::string Format(const KeyBindings& keys) {
  std::string text;
  for (size_t i = 0; i < kActions.size(); ++i) {
    if (i > 0) text += ',';
    text += kActions[i].name;
    text += '=';
    text += keys[i];
  }
  return text;
}

bool Assign(KeyBindings& keys, size_t action, std::string_view key) {
  if (action >= keys.size() || !IsKeyboardKey(key)) return false;
  // The old holder must take keys[action] before that is overwritten. From the defaults, giving
  // gas "Up" moves shiftUp to "W"; giving an action the key it already has changes nothing.
  for (size_t i = 0; i < keys.size(); ++i)
    if (i != action && keys[i] == key) keys[i] = keys[action];
  keys[action] = key;
  return true;
}

std::string PadCaption(const Action& action) {
  std::string caption;
  for (std::string_view button : action.pad) {
    if (button.empty()) continue;
    if (!caption.empty()) caption += " / ";
    caption += PadWord(button);
  }
  return caption;
}

KeyBindings Load(platform::Runtime& runtime) {
  platform::SettingsStore* store = StoreOf(runtime);
  if (store == nullptr || !store->HasKey(kStoreKey)) return Defaults();
  std::vector<std::string> warnings;
  KeyBindings keys = Parse(store->GetString(kStoreKey), &warnings);
  // Logged again at each load while the stored text stays as it is, since loading does not rewrite
  // it.
  for (const std::string& w : warnings) runtime.log().Warning(w);
  return keys;
}

void Apply(platform::Runtime& runtime, const KeyBindings& keys) {
  auto* map = runtime.module<platform::KeyMap>();
  if (map == nullptr) return;
  for (size_t i = 0; i < kActions.size(); ++i) {
    const Action& a = kActions[i];
    // The size must stay one more than that of Action::pad, or the loop below could write past the
    // end.
    std::array<std::string_view, 3> names{};  // the key and up to two controller buttons
    size_t count = 0;
    names[count++] = keys[i];
    for (std::string_view button : a.pad)
      if (!button.empty()) names[count++] = button;
    map->SetActionKeys(a.name, std::span<const std::string_view>(names.data(), count),
                       a.holds ? platform::KeyMap::Acting::Hold : platform::KeyMap::Acting::Tap);
  }
}

void Store(platform::Runtime& runtime, const KeyBindings& keys) {
  if (platform::SettingsStore* store = StoreOf(runtime)) store->SetString(kStoreKey, Format(keys));
}

void ApplyStored(platform::Runtime& runtime) { Apply(runtime, Load(runtime)); }

}  // namespace game::Controls
