#pragma once
// Every key of the stored-settings store with its type and the value a read gives while the
// key is absent. All game code reads and writes the store through these.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {
class Runtime;
class SettingsStore;
}  // namespace platform

namespace game::StoredSettings {

struct IntKey {
  std::string_view name;
  int32_t defaultValue;
};

struct FloatKey {
  std::string_view name;
  float defaultValue;
};

// Length of the race countdown and of the opponent search, seconds (written by the menu).
inline constexpr IntKey kStartGameTimer{"startGameTimer", 0};
inline constexpr IntKey kFindingOpponentsTimer{"findingOpponentsTimer", 0};
// One-shot flags: 1 once the player went to rate the game, claimed the free car, saw the
// unlock notice of the robotic or automatic mode.
inline constexpr IntKey kRatingPanel{"rating_panel", 0};
inline constexpr IntKey kFreeCar{"FreeCar", 0};
inline constexpr IntKey kRoboticMode{"RoboticMode", 0};
inline constexpr IntKey kAutomaticMode{"AutomaticMode", 0};
// Master volume 0..1. The menu reads it with 1 as the absent value; the sound settings store
// 1 first when it is absent, and read it with 0.
inline constexpr FloatKey kMusicVolume{"musicVolume", 1.0f};
inline constexpr float kMusicVolumeSoundSettingsDefault = 0.0f;
// 1: game sounds on; any other value: off.
inline constexpr IntKey kCarRacingSound{"car_racing_sound", 1};
// The settings screen's own sound switch and the vibration switch.
inline constexpr IntKey kDragRacingSound{"drag_racing_sound", 1};
inline constexpr IntKey kDragRacingVibration{"drag_racing_vibration", 1};
// Index of the chosen language.
inline constexpr IntKey kLocaleKey{"LocaleKey", 0};
// Index of the chosen graphics-quality button. Absent until first use; its first value
// depends on the platform (0 on a phone, otherwise the last button), so it has no fixed
// absent value and callers test HasKey first.
inline constexpr std::string_view kCurrentQualityButton = "CurrentQualityButton";

// 1: the best run of the car and mode is replayed as a ghost in the race; 0: no ghost.
inline constexpr IntKey kGhostCar{"ghost_car", 1};
// Accessibility. The interface scale in percent (90 to 150) on top of the window's fit; the
// others are switches, 1 on. Colour-safe: the shift lights and perfect bands carry a shape
// and a pattern besides their colour. Reduced motion: no camera shake, no flashing police
// lamps. Sound captions: short marks on screen for the shift, perfect-shift, nitro and
// countdown sounds.
inline constexpr IntKey kInterfaceScale{"ui_scale", 100};
inline constexpr int32_t kInterfaceScaleMin = 90;
inline constexpr int32_t kInterfaceScaleMax = 150;
inline constexpr IntKey kColourSafe{"colour_safe", 0};
inline constexpr IntKey kReducedMotion{"reduced_motion", 0};
inline constexpr IntKey kSoundCaptions{"sound_captions", 0};

// The player's keyboard keys, chosen on the controls page (ui/ControlBindings.h): text such
// as "gas=W,shiftUp=Up,...". Absent until the player changes a key.
inline constexpr std::string_view kKeyBindings = "KeyBindings";

inline constexpr std::array<std::string_view, 18> kAllKeys{
    kStartGameTimer.name,  kFindingOpponentsTimer.name,
    kRatingPanel.name,     kFreeCar.name,
    kRoboticMode.name,     kAutomaticMode.name,
    kMusicVolume.name,     kCarRacingSound.name,
    kDragRacingSound.name, kDragRacingVibration.name,
    kLocaleKey.name,       kCurrentQualityButton,
    kGhostCar.name,        kInterfaceScale.name,
    kColourSafe.name,      kReducedMotion.name,
    kSoundCaptions.name,   kKeyBindings,
};

// The store of the runtime; nullptr when the runtime has none.
platform::SettingsStore* StoreOf(const platform::Runtime& runtime);

int32_t Get(const platform::SettingsStore& store, IntKey key);
float Get(const platform::SettingsStore& store, FloatKey key);
// The float key with another absent value (the sound settings read).
float Get(const platform::SettingsStore& store, FloatKey key, float absentValue);
void Set(platform::SettingsStore& store, IntKey key, int32_t value);
void Set(platform::SettingsStore& store, FloatKey key, float value);
bool Has(const platform::SettingsStore& store, std::string_view key);
// A switch of the runtime's store is 1; false without a store.
bool IsOn(const platform::Runtime& runtime, IntKey key);
// A switch looked at every frame (a screen's or a lamp's): IsOn reads the store again only
// when the store's values have changed since the last look.
class WatchedSwitch {
 public:
  explicit WatchedSwitch(IntKey key) : key_(key) {}
  bool IsOn(const platform::Runtime& runtime);

 private:
  IntKey key_;
  const platform::SettingsStore* store_ = nullptr;  // the runtime's, found at the first look
  uint64_t seenVersion_ = 0;
  bool seen_ = false;
  bool on_ = false;
};
// The stored interface scale as a factor, kept within its range.
float InterfaceScale(const platform::Runtime& runtime);
// Deletes every key, so each reads its absent value again.
void DeleteAll(platform::SettingsStore& store);

}  // namespace game::StoredSettings
