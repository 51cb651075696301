/*
 * Runs a clip's clock without decoding anything. Requests set flags or a pending seek, and Advance
 * carries them out in a fixed order: it finishes preparation, applies the seek, then moves the
 * clock. The clock moves only while both prepared_ and playing_ hold. Advance changes the position
 * through ShowTime, which keeps time_ and frame_ in agreement; Stop resets both directly.
 */
#include "platform/ui/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiModule.h"

namespace platform {

void VideoPlayer::JoinModules(Runtime& runtime) {
  if (auto* ui = runtime.module<UiModule>()) ui->AddPlayer(*this);
}

void VideoPlayer::LeaveModules(Runtime& runtime) {
  if (auto* ui = runtime.module<UiModule>()) ui->RemovePlayer(*this);
}

void VideoPlayer::Describe(Fields f) {
  f("clip", clip)("url", url)("isLooping", isLooping)("playOnAwake", playOnAwake)(
      "playbackSpeed", playbackSpeed)("targetTexture", targetTexture)("isPreparing", preparing_)(
      "isPrepared", prepared_)("isPlaying", playing_)("playWhenPrepared", playWhenPrepared_)(
      "time", time_)("frame", frame_)("pendingTime", pendingTime_);
}

// The clip handle wins over url, and url is looked up only while attached, since the lookup needs
// the runtime.
VideoClip* VideoPlayer::Source() const {
  if (VideoClip* c = clip.Get()) return c;
  if (url.empty() || !attached()) return nullptr;
  return runtime().LoadResource<VideoClip>(url);
}

int32_t VideoPlayer::frameCount() const {
  VideoClip* c = Source();
  return c == nullptr ? 0 : c->frameCount();
}

float VideoPlayer::frameRate() const {
  VideoClip* c = Source();
  return c == nullptr ? 0.0f : c->frameRate;
}

float VideoPlayer::length() const {
  VideoClip* c = Source();
  return c == nullptr ? 0.0f : std::max(0.0f, c->length);
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  preparing_ = true;
}

void VideoPlayer::Play() {
  float len = length();
  // A finished clip restarts: at 10 s of a 10 s clip a seek to 0 is queued, unless another seek is
  // already waiting.
  if (!isLooping && len > 0 && time_ >= len && pendingTime_ < 0) pendingTime_ = 0;
  Prepare();
  if (prepared_) {
    playing_ = true;
  } else {
    playWhenPrepared_ = true;
  }
}

void VideoPlayer::Pause() {
  Prepare();
  playing_ = false;
  playWhenPrepared_ = false;
}

void VideoPlayer::Stop() {
  preparing_ = false;
  prepared_ = false;
  playing_ = false;
  playWhenPrepared_ = false;
  time_ = 0;
  frame_ = 0;
  pendingTime_ = -1;
}

void VideoPlayer::SetFrame(int32_t frame) {
  float rate = frameRate();
  // Kept at zero or above, because a negative value means no seek; frame 45 at 30 frames per
  // second asks for 1.5 s.
  pendingTime_ = rate > 0 && frame > 0 ? static_cast<float>(frame) / rate : 0.0f;
}

void VideoPlayer::SetTime(float seconds) {
  pendingTime_ = std::isnan(seconds) ? 0.0f : std::max(0.0f, seconds);
}

void VideoPlayer::ShowTime(float seconds) {
  time_ = seconds;
  int32_t count = frameCount();
  auto f = static_cast<int32_t>(std::floor(seconds * frameRate()));
  // The clip's end falls one past its last frame: 2 s at 30 gives 60, held to 59.
  frame_ = std::clamp(f, 0, std::max(0, count - 1));
}

void VideoPlayer::Advance(float deltaTime) {
  if (preparing_) {
    // A clip that cannot be found keeps the player unprepared.
    if (Source() == nullptr) return;
    preparing_ = false;
    prepared_ = true;
    if (playWhenPrepared_) {
      playWhenPrepared_ = false;
      playing_ = true;
    }
    prepareCompleted.Invoke(*this);
  }
  // Tested after the event, since a handler may have called Stop.
  if (!prepared_) return;
  float len = length();
  if (pendingTime_ >= 0) {
    ShowTime(std::min(pendingTime_, len));
    pendingTime_ = -1;
  }
  if (!playing_ || len <= 0) return;
  float t = time_ + deltaTime * playbackSpeed;
  if (t < len) {
    ShowTime(std::max(0.0f, t));
    return;
  }
  if (isLooping) {
    // Carries the overshoot into the next round: 10.5 s in a 10 s clip shows 0.5 s.
    ShowTime(std::fmod(t, len));
  } else {
    playing_ = false;
    ShowTime(len);
  }
  // Raised last, so a handler sees the final position and its own Play or Stop is not overwritten
  // here.
  loopPointReached.Invoke(*this);
}

}  // namespace platform
