#pragma once
// The few device and service calls of the race controller, in one place: stored settings,
// localized texts, the sound switch, the ray cast that puts a car on the road, the audio
// listener pause, the screen-sleep setting and the store page.
#include <cstdint>
#include <string>
#include <string_view>

#include "audio_text/StoredSettings.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace game::race_platform {

// The stored value, or the key's absent value when the runtime has no store or lacks the key.
int32_t StoredInt(platform::Runtime& runtime, StoredSettings::IntKey key);
// Nothing when the runtime has no store.
void StoreInt(platform::Runtime& runtime, StoredSettings::IntKey key, int32_t value);

// The text of key in the selected language ("Nill" when it cannot be found).
std::string Localized(platform::Runtime& runtime, std::string_view key);
// The sound-effects switch, read at every sound.
bool SoundOn(platform::Runtime& runtime);

// The first collider straight down from origin (world down, any length); its point in hit.
bool RaycastDown(platform::Runtime& runtime, platform::Vec3 origin, platform::Vec3& hit);

void SetListenerPaused(platform::Runtime& runtime, bool paused);
void KeepScreenAwake(platform::Runtime& runtime);
// The store page in the browser; false (the log says why) when it cannot be opened.
bool OpenStorePage(platform::Runtime& runtime, std::string_view address);
// A phone or tablet: opening the store there sends the game to the background.
bool IsMobilePlatform(platform::Runtime& runtime);
// Where a developer build would stop in the debugger; nothing in a release build.
void DebugBreak();

}  // namespace game::race_platform
