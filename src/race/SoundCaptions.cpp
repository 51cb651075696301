/*
 * Turns race events and changes of the countdown text into a caption that stands for showSeconds.
 * OnStart hides the strip and subscribes to the manager's events, while OnFrame polls the
 * countdown. Both paths end in Show, which restarts the clock that OnFrame runs out.
 */
#include "race/SoundCaptions.h"

#include "audio_text/LocalizationManager.h"
#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "race/GameManager.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace game {

void SoundCaptions::Describe(platform::Fields f) {
  f("gameManager", gameManager)("caption", caption)("strip", strip)("showSeconds", showSeconds)(
      "shownFor", shownFor)("lastKey", lastKey);
}

void SoundCaptions::OnStart() {
  if (strip) strip->SetActive(false);
  GameManager* gm = gameManager.Get();
  if (gm == nullptr) return;
  // The listeners capture a handle and test it, not a bare this. The key is kept as a view, so
  // callers must pass text that outlives the listener, as the literals below do.
  platform::Handle<SoundCaptions> self(this);
  auto on = [self](std::string_view key) {
    return [self, key] {
      if (self) self->Show(key);
    };
  };
  gm->shiftUpEvent.AddListener(on("caption_shift"));
  gm->shiftDownEvent.AddListener(on("caption_shift"));
  // Fired after the shift's own caption: the perfect one replaces it.
  gm->perfectShiftEvent.AddListener(on("caption_perfect_shift"));
  gm->startNitroEvent.AddListener(on("caption_nitro"));
}

void SoundCaptions::Show(std::string_view key) {
  if (!caption || !strip || !StoredSettings::IsOn(runtime(), StoredSettings::kSoundCaptions)) {
    return;
  }
  lastKey.assign(key);
  caption->text = LocalizationManager::Localized(key);
  UIHelp::EnableAllParents(&caption->object());
  shownFor = 0;
}

void SoundCaptions::OnFrame() {
  // Comes before the strip test, because a hidden strip returns early and the countdown must still
  // be able to raise it.
  FollowCountdown();
  if (!strip || !strip->activeSelf()) return;
  shownFor += runtime().time().deltaTime();
  if (shownFor >= showSeconds) strip->SetActive(false);
}

void SoundCaptions::FollowCountdown() {
  // Each new figure of the countdown comes with its beep, the last with the start's.
  const GameManager* gm = gameManager.Get();
  if (gm == nullptr || !gm->startCounter || gm->gameStarted) return;
  const UIHelp::GameUI* screen = gm->RacingScreen();
  const platform::Text* countdown = screen != nullptr ? screen->countdownText.Get() : nullptr;
  if (countdown == nullptr || countdown->text.empty() || countdown->text == countdownSeen_) return;
  // Noted even when Show then declines, so turning captions on mid-figure does not announce an old
  // beep.
  countdownSeen_ = countdown->text;
  Show("caption_countdown");
}

}  // namespace game
