#pragma once
// The device the game runs on: input, the presented frame, the audio device, the screen and
// the few operating-system services the game uses. Two implementations: headless (tests,
// scripts) and desktop (a window with sound). Nothing else in the program knows which one
// runs, and only the desktop backend knows SDL or OpenGL.
//
// The backend is a runtime module, so engine services find it with
// runtime.module<platform::Backend>(); its EndFrame presents the frame. Add it after the
// other modules, so that the frame it presents is complete (interface laid out, audio mixed).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioModule.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace platform {

// A rectangle in screen pixels, origin at the bottom left (as the interface lays out).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
};

// Where the events of one poll go (the application forwards them to the interface, the key
// map and the runtime).
class InputSink {
 public:
  virtual ~InputSink() = default;
  // Pointer (mouse or touch) in screen pixels, origin at the bottom left.
  virtual void PointerDown(Vec2 position) = 0;
  virtual void PointerUp(Vec2 position) = 0;
  virtual void PointerMove(Vec2 position) = 0;
  // A key by its name in the controls table (KeyMap.h).
  virtual void Key(std::string_view name, bool down) = 0;
  // The application goes to the background / comes back; gains or loses the focus.
  virtual void AppPause(bool paused) = 0;
  virtual void AppFocus(bool focused) = 0;
  // The window was closed.
  virtual void QuitRequested() = 0;
};

struct BackendSettings {
  std::string windowTitle = "Drag Race";
  int width = 1280;
  int height = 720;
  float fixedFrameTime = 1.0f / 60.0f;  // headless frame time
  // A window advances by fixedFrameTime per frame too instead of by the clock, so a scripted
  // run in a window plays alike however fast the machine draws.
  bool fixedFrameTimeInWindow = false;
  std::optional<ScreenRect> safeArea;  // default: the whole screen
  bool verticalSync = true;
  // Frames follow one another as fast as they are made, with no vertical sync and no pacing
  // to the display: for measuring how long a frame takes.
  bool uncappedFrames = false;
};

// How long the frames of the last second took (the frame-time read-out).
struct FrameTimeSummary {
  double medianMs = 0;
  double worstMs = 0;
  int frames = 0;
};

class Backend : public RuntimeModule {
 public:
  ~Backend() override = default;

  virtual std::string_view name() const = 0;
  virtual bool headless() const = 0;

  // ---- input, frames ----
  // Delivers the events that arrived since the last poll.
  virtual void PollEvents(InputSink& sink) = 0;
  // The unscaled frame time of the next frame: fixed when headless, measured in a window.
  virtual float NextFrameTime() = 0;
  // Shows the frame the runtime has just finished (nothing when headless).
  virtual void Present(Runtime& runtime) = 0;
  // A frame in which the application is in the background and runs nothing: the window
  // waits a little for events instead of spinning.
  virtual void WaitInBackground() {}
  void EndFrame(Runtime& runtime) override { Present(runtime); }

  // ---- audio ----
  // The sound device, fed by the audio module's mixer at the end of every frame
  // (interleaved stereo at sampleRate); nullptr when there is none (headless, no sound card):
  // the mixer then only advances.
  virtual std::unique_ptr<AudioOutput> OpenAudio(int sampleRate, std::string& error) = 0;

  // ---- screen ----
  virtual Vec2 ScreenSize() const = 0;
  virtual ScreenRect SafeArea() const = 0;
  virtual bool isMobilePlatform() const { return false; }
  // Whether the screen may dim and lock while the game runs.
  virtual void SetScreenSleep(bool allowed) = 0;
  // Quality levels, lowest first; the index chosen in the settings menu.
  virtual int QualityLevelCount() const = 0;
  virtual std::string QualityLevelName(int level) const = 0;
  virtual int qualityLevel() const = 0;
  virtual void SetQualityLevel(int level) = 0;
  // The level a first start uses, before the player picks one: the lowest on a phone, the
  // highest elsewhere unless the backend knows its machine holds the frame rate only lower.
  virtual int DefaultQualityLevel() const {
    return isMobilePlatform() ? 0 : std::max(0, QualityLevelCount() - 1);
  }
  virtual bool verticalSync() const = 0;
  virtual void SetVerticalSync(bool on) = 0;
  // The frames of the last second; headless, every frame takes the fixed frame time.
  virtual FrameTimeSummary FrameTimes() const { return {}; }
  // Writes the current frame as PNG; false with a message in error when it cannot.
  virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;

  // ---- operating system ----
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
  // Opens a web address in the browser. Only addresses that pass IsWebAddress are opened (an
  // address comes from content or settings and must never run anything else). False, with the
  // reason in why, when the address is refused or nothing could open it.
  virtual bool OpenAddress(std::string_view address, std::string& why) = 0;
};

// The desktop backend (built with DRAGRACE_DESKTOP, in platform/backend/desktop/): nullptr
// and a message in error when no window can be opened.
std::unique_ptr<Backend> CreateDesktopBackend(const BackendSettings& settings, std::string& error);

}  // namespace platform
