#pragma once
// The game in a window with sound: an SDL window with an OpenGL 3.3 core context, the scene
// and interface drawers, mouse and keyboard input, the audio device, the clipboard and the
// browser. Created through CreateDesktopBackend (Backend.h), which reports failure (no
// display, no OpenGL 3.3) instead of crashing.
//
// Frames: the scene is drawn, then the interface over it, each in one pass. At the full
// resolution without multisampling both go straight into the window; a scaled-down scene is
// drawn into a smaller target of its own and stretched into the window under the interface;
// with multisampling scene and interface share one multisampled target, resolved into the
// window at the end. The targets are made when the window's size or the quality changes.
// Frames follow the display (vertical sync where the system offers it, else paced to the
// display's rate), or come as fast as they can be made for measuring (uncappedFrames). F3
// shows how long the frames of the last second took.
//
// Sound: the audio module mixes on the main thread at the end of every frame and writes into
// the output OpenAudio gives it, an AudioRing; the device thread only drains the ring, so it
// never touches a scene object.
//
// The window's size reaches the interface module when each frame begins. F11 or Alt+Enter
// toggle full screen.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/backend/Backend.h"
#include "platform/backend/desktop/AudioRing.h"
#include "platform/backend/desktop/GameControllers.h"
#include "platform/backend/desktop/GlObjects.h"
#include "platform/backend/desktop/RecentFrames.h"

namespace platform {

class SceneDrawer;
class InterfaceDrawer;

class DesktopBackend final : public Backend {
 public:
  // Quality levels, lowest first: the share of the resolution the scene is drawn at, its
  // multisampling, the details drawn (shadows, scenery: shapes up to this level), the share
  // of each effect's particles and how far the view reaches.
  struct QualityLevel {
    const char* name;
    float resolutionScale;
    int samples;
    int detail;
    float particleShare;
    float drawDistance;
  };

  static std::unique_ptr<DesktopBackend> Create(const BackendSettings& settings,
                                                std::string& error);
  ~DesktopBackend() override;
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  std::string_view name() const override { return "desktop"; }
  bool headless() const override { return false; }

  void PollEvents(InputSink& sink) override;
  float NextFrameTime() override;
  void Present(Runtime& runtime) override;
  void BeginFrame(Runtime& runtime) override;
  // Meshes and texts of the new scene made ready, so that its frames need nothing new.
  void SceneLoaded(Runtime& runtime, Scene& scene) override;

  // Opens the device (once) at sampleRate, stereo; null with the reason when there is none.
  std::unique_ptr<AudioOutput> OpenAudio(int sampleRate, std::string& error) override;
  void CloseAudio();
  bool audioRunning() const { return device_ != 0; }

  Vec2 ScreenSize() const override;
  ScreenRect SafeArea() const override;
  void SetScreenSleep(bool allowed) override;
  int QualityLevelCount() const override;
  std::string QualityLevelName(int level) const override;
  int qualityLevel() const override { return quality_; }
  void SetQualityLevel(int level) override;
  int DefaultQualityLevel() const override { return defaultQuality_; }
  bool verticalSync() const override { return vsync_; }
  void SetVerticalSync(bool on) override;
  FrameTimeSummary FrameTimes() const override;
  // The frame-time read-out (F3).
  bool showingFrameTimes() const { return showFrameTimes_; }
  bool Screenshot(const std::filesystem::path& file, std::string& error) override;

  std::string ClipboardText() const override;
  void SetClipboardText(std::string_view text) override;
  bool OpenAddress(std::string_view address, std::string& why) override;
  void WaitInBackground() override;

 private:
  explicit DesktopBackend(const BackendSettings& settings);
  bool Open(std::string& error);
  void EnsureTargets(int width, int height);
  void EnsureCaptureTarget(int width, int height);
  // The scene and the interface into the framebuffer target (0: the window).
  void RenderFrame(Runtime& runtime, GLuint target, int width, int height);
  void DrawFrameTimes(int width, int height);
  void PaceFrame();
  void ToggleFullScreen();
  void ReapOpeners();
  void Note(std::string message);

  BackendSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlStarted_ = false;
  bool minimised_ = false;
  std::unique_ptr<GameControllers> controllers_;

  std::unique_ptr<SceneDrawer> scene_;
  std::unique_ptr<InterfaceDrawer> interface_;

  // The scene's own target, when it is scaled down or multisampled (the interface then joins
  // it in the multisampled one).
  GlFramebuffer sceneFbo_;
  GlRenderbuffer sceneColor_;
  GlRenderbuffer sceneDepth_;
  bool sceneOffscreen_ = false;
  int targetWidth_ = 0, targetHeight_ = 0, targetQuality_ = -1;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  int samples_ = 0;
  int maxSamples_ = 0;
  // A screenshot draws the last frame again into a target of its own and reads it back.
  GlFramebuffer captureFbo_;
  GlRenderbuffer captureColor_;
  GlRenderbuffer captureDepth_;
  int captureWidth_ = 0, captureHeight_ = 0;
  Runtime* lastRuntime_ = nullptr;
  bool framePresented_ = false;

  int quality_;
  int defaultQuality_;
  bool vsync_ = true;
  double displayInterval_ = 1.0 / 60.0;  // seconds between the display's refreshes
  uint64_t lastCounter_ = 0;
  uint64_t presentCounter_ = 0;
  RecentFrames frameTimes_;
  bool showFrameTimes_ = false;
  double readoutShownAt_ = -1;
  std::array<char, 96> readout_{};

  // Sound.
  SDL_AudioDeviceID device_ = 0;
  std::shared_ptr<AudioRing> ring_;

  std::vector<std::string> notes_;  // logged when the next frame begins
  std::vector<int> openers_;        // browser processes not reaped yet
};

}  // namespace platform
