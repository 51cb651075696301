#pragma once
// Plays a video clip on game time: a clock over the clip's length, reporting frames and
// the end of the clip. No pictures are decoded (see VideoClip.h).
//
// Like a real decoder, preparing and seeking finish on the next frame: right after
// SetFrame the player still reports the frame it stood at, and Prepare() makes isPrepared()
// true (and raises prepareCompleted) when the next frame runs.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Texture.h"
#include "platform/ui/VideoClip.h"

namespace platform {

class VideoPlayer : public ComponentOf<VideoPlayer> {
 public:
  static constexpr std::string_view kTypeName = "VideoPlayer";

  Handle<VideoClip> clip;
  // Used when clip is unset: the resource name of a clip.
  std::string url;
  bool isLooping = false;
  bool playOnAwake = false;
  float playbackSpeed = 1.0f;
  // Where the pictures go; a raw image shows this texture.
  Handle<Texture> targetTexture;

  // Raised when the clip reaches its end (each time round when looping).
  Event<VideoPlayer&> loopPointReached;
  Event<VideoPlayer&> prepareCompleted;

  void Describe(Fields f) override;

  void Prepare();
  bool isPrepared() const { return prepared_; }
  // Prepares first when needed, and plays from the current time.
  void Play();
  // Holds the current frame; prepares when needed.
  void Pause();
  // Back to the start; releases the prepared clip.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return prepared_ && !playing_; }

  // The frame on show; 0 before anything played.
  int32_t frame() const { return frame_; }
  // Asks for a frame; it is on show from the next frame on.
  void SetFrame(int32_t frame);
  int32_t frameCount() const;
  float frameRate() const;
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds);
  float length() const;

  // One frame of game time (the interface module calls it).
  void Advance(float deltaTime);

  void OnStart() override {
    if (playOnAwake) Play();
  }

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;

 private:
  VideoClip* Source() const;
  void ShowTime(float seconds);

  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  float time_ = 0;
  int32_t frame_ = 0;
  float pendingTime_ = -1;  // a requested seek, < 0 when none
};

}  // namespace platform
