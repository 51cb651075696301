#pragma once
// The game in a window with sound: an SDL window with an OpenGL 3.3 core context, the scene
// and interface drawers, mouse and keyboard input, the audio device, the clipboard and the
// browser. Created through CreateDesktopBackend (Backend.h), which reports failure (no
// display, no OpenGL 3.3) instead of crashing.
//
// Frames: the scene is drawn into an off-screen target whose resolution and multisampling
// follow the quality level, then the interface is drawn over it at full resolution (with
// multisampling too at the highest level, for smooth needles and rounded corners) into the
// finished frame, which is shown and kept for screenshots.
//
// Sound: the audio module mixes on the main thread at the end of every frame and writes into
// the output OpenAudio gives it, an AudioRing; the device thread only drains the ring, so it
// never touches a scene object.
//
// The window's size reaches the interface module when each frame begins. F11 or Alt+Enter
// toggle full screen.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/backend/Backend.h"
#include "platform/backend/desktop/AudioRing.h"
#include "platform/backend/desktop/GameControllers.h"
#include "platform/backend/desktop/GlObjects.h"

namespace platform {

class SceneDrawer;
class InterfaceDrawer;
class FrameCopy;

class DesktopBackend final : public Backend {
 public:
  // Quality levels, lowest first: the share of the resolution the scene is drawn at and its
  // multisampling.
  struct QualityLevel {
    const char* name;
    float resolutionScale;
    int samples;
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
  bool verticalSync() const override { return vsync_; }
  void SetVerticalSync(bool on) override;
  bool Screenshot(const std::filesystem::path& file, std::string& error) override;

  std::string ClipboardText() const override;
  void SetClipboardText(std::string_view text) override;
  bool OpenAddress(std::string_view address, std::string& why) override;
  void WaitInBackground() override;

 private:
  explicit DesktopBackend(const BackendSettings& settings);
  bool Open(std::string& error);
  void EnsureTargets(int width, int height);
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
  std::unique_ptr<FrameCopy> copy_;

  // Render targets: the scene (multisampled or scaled), the scene resolved into a texture and
  // the multisampled interface target (both used only when the interface is multisampled),
  // and the finished frame.
  GlFramebuffer sceneFbo_;
  GlRenderbuffer sceneColor_;
  GlRenderbuffer sceneDepth_;
  GlFramebuffer sceneResolvedFbo_;
  GlTexture sceneResolved_;
  GlFramebuffer interfaceFbo_;
  GlRenderbuffer interfaceColor_;
  int interfaceSamples_ = 0;
  GlFramebuffer frameFbo_;
  GlTexture frameColor_;
  int targetWidth_ = 0, targetHeight_ = 0, targetQuality_ = -1;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  bool framePresented_ = false;
  int maxSamples_ = 0;

  int quality_;
  bool vsync_ = true;
  uint64_t lastCounter_ = 0;
  uint64_t presentCounter_ = 0;

  // Sound.
  SDL_AudioDeviceID device_ = 0;
  std::shared_ptr<AudioRing> ring_;

  std::vector<std::string> notes_;  // logged when the next frame begins
  std::vector<int> openers_;        // browser processes not reaped yet
};

}  // namespace platform
