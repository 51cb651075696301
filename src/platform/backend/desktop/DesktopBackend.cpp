#include "platform/backend/desktop/DesktopBackend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend/desktop/InterfaceDrawer.h"
#include "platform/backend/desktop/InterfaceGeometry.h"
#include "platform/backend/desktop/KeyboardKeys.h"
#include "platform/backend/desktop/PngFile.h"
#include "platform/backend/desktop/SceneDrawer.h"
#include "platform/core/WebAddress.h"
#include "platform/ui/UiModule.h"
#include "platform/view/ViewModule.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::array<DesktopBackend::QualityLevel, 3> kQualityLevels{{
    {"Low", 0.7f, 0, 0, 0.4f, 200},
    {"Medium", 1.0f, 0, 1, 0.7f, 300},
    {"High", 1.0f, 4, 2, 1.0f, 650},
}};
// What a software renderer holds the frame rate at (the graphics card's work done by the
// processor): the full resolution without multisampling.
constexpr int kSoftwareRendererQuality = 1;

// A frame never counts as longer than this: after a stall (a dragged window, a slow disk)
// the game goes on from where it was instead of leaping ahead.
constexpr float kMaxFrameTime = 0.1f;
// The display's rate when the system does not say.
constexpr int kAssumedRefreshRate = 60;
// How often the frame-time read-out changes its figures (seconds), so they can be read.
constexpr double kReadoutInterval = 0.25;

// Sound buffered ahead of the device: the ring holds up to a quarter second (a longer backlog
// is dropped rather than heard late), and playback starts (again) once 50 ms are in, which
// covers a frame that arrives late.
constexpr double kRingSeconds = 0.25;
constexpr double kPrimeSeconds = 0.05;
constexpr int kDeviceFrames = 1024;

// The window's icon: a chequered flag, drawn here rather than loaded from a file.
void SetFlagIcon(SDL_Window* window) {
  constexpr int kSize = 32;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_LockSurface(icon);
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < kSize; ++x) {
      const bool pole = x < 4;
      const bool cloth = x >= 6 && y >= 3 && y < 23;
      const bool dark = ((x - 6) / 5 + (y - 3) / 5) % 2 == 0;
      Uint8 r = 0, g = 0, b = 0, a = 0;
      if (pole) r = g = b = 90, a = 255;
      if (cloth) r = g = b = dark ? 20 : 245, a = 255;
      row[x] = SDL_MapRGBA(icon->format, r, g, b, a);
    }
  }
  SDL_UnlockSurface(icon);
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The renderers that run on the processor instead of a graphics card.
bool IsSoftwareRenderer(const char* renderer) {
  if (renderer == nullptr) return false;
  for (const char* word : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (std::strstr(renderer, word) != nullptr) return true;
  return false;
}

double Seconds(uint64_t counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool HasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

void AudioCallback(void* user, Uint8* stream, int bytes) {
  auto* ring = static_cast<AudioRing*>(user);
  const auto frames =
      static_cast<size_t>(bytes) / sizeof(float) / static_cast<size_t>(ring->channels());
  ring->Read(reinterpret_cast<float*>(stream), frames);
}

// While it lives, standard error goes nowhere: the sound libraries write pages of complaints
// there when a machine has no sound card, where one line in the log says it all.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(2)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ >= 0) {
      ::dup2(saved_, 2);
      ::close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

class RingOutput final : public AudioOutput {
 public:
  explicit RingOutput(std::shared_ptr<AudioRing> ring) : ring_(std::move(ring)) {}
  void Write(const float* interleaved, int frames) override {
    if (frames > 0) ring_->Write(interleaved, static_cast<size_t>(frames));
  }

 private:
  std::shared_ptr<AudioRing> ring_;
};

}  // namespace

std::unique_ptr<Backend> CreateDesktopBackend(const BackendSettings& settings, std::string& error) {
  return DesktopBackend::Create(settings, error);
}

std::unique_ptr<DesktopBackend> DesktopBackend::Create(const BackendSettings& settings,
                                                       std::string& error) {
  std::unique_ptr<DesktopBackend> backend(new DesktopBackend(settings));
  if (!backend->Open(error)) return nullptr;
  return backend;
}

DesktopBackend::DesktopBackend(const BackendSettings& settings)
    : settings_(settings),
      quality_(static_cast<int>(kQualityLevels.size()) - 1),
      defaultQuality_(quality_) {}

DesktopBackend::~DesktopBackend() {
  CloseAudio();
  // The graphics objects go while their context is still there.
  if (context_ != nullptr) SDL_GL_MakeCurrent(window_, context_);
  scene_.reset();
  interface_.reset();
  sceneFbo_.Release();
  sceneColor_.Release();
  sceneDepth_.Release();
  captureFbo_.Release();
  captureColor_.Release();
  captureDepth_.Release();
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  controllers_.reset();  // before the library shuts down
  if (sdlStarted_) SDL_Quit();
  ReapOpeners();
}

bool DesktopBackend::Open(std::string& error) {
  // Without a display the video library would fall back to drawing off screen, and the game
  // would run where nobody sees it. A driver chosen on purpose (SDL_VIDEODRIVER) is respected.
  const bool driverChosen = HasEnvironment("SDL_VIDEODRIVER");
  if (!driverChosen && !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) {
    error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return false;
  }
  sdlStarted_ = true;
  const std::string_view driver =
      SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : std::string_view{};
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    error = "no display available (only an off-screen video driver could start)";
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The scene is drawn straight into the window at full resolution, so the window has depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(settings_.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, std::max(settings_.width, 320),
                             std::max(settings_.height, 200),
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 200);
  SetFlagIcon(window_);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return false;
  }
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; this system offers " + std::to_string(epoxy_gl_version() / 10) +
            "." + std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  if (IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
    defaultQuality_ = kSoftwareRendererQuality;
    quality_ = defaultQuality_;
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const int rate =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  displayInterval_ = 1.0 / (rate > 0 ? rate : kAssumedRefreshRate);
  SetVerticalSync(settings_.verticalSync);

  scene_ = std::make_unique<SceneDrawer>();
  if (!scene_->Init(error)) {
    error = "the scene shaders do not build: " + error;
    return false;
  }
  interface_ = std::make_unique<InterfaceDrawer>();
  std::string note;
  if (!interface_->Init(note)) {
    error = "the interface shaders do not build: " + note;
    return false;
  }
  if (!note.empty()) Note("desktop: " + note);
  // Game controllers are welcome but not needed: without them the keyboard and mouse play.
  controllers_ = std::make_unique<GameControllers>();
  if (std::string why; !controllers_->Start(why))
    Note("desktop: no game controllers (" + why + ")");
  lastCounter_ = SDL_GetPerformanceCounter();
  presentCounter_ = lastCounter_;
  return true;
}

void DesktopBackend::Note(std::string message) { notes_.push_back(std::move(message)); }

// ---- input, frames ----

void DesktopBackend::PollEvents(InputSink& sink) {
  ReapOpeners();
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (controllers_ && controllers_->Handle(e, sink)) continue;
    switch (e.type) {
      case SDL_QUIT:
        sink.QuitRequested();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            sink.AppFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            sink.AppFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            if (!minimised_) sink.AppPause(true);
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) sink.AppPause(false);
            minimised_ = false;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        const Vec2 windowSize{static_cast<float>(ww), static_cast<float>(wh)};
        const Vec2 drawable{static_cast<float>(dw), static_cast<float>(dh)};
        if (e.type == SDL_MOUSEMOTION) {
          sink.PointerMove(
              WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                             windowSize, drawable));
        } else if (e.button.button == SDL_BUTTON_LEFT) {
          const Vec2 p =
              WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                             windowSize, drawable);
          if (e.type == SDL_MOUSEBUTTONDOWN) {
            sink.PointerDown(p);
          } else {
            sink.PointerUp(p);
          }
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat != 0) break;
        // The window's own key: F11 (or Alt+Enter) toggles full screen; the game never sees it.
        const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0;
        if (e.key.keysym.sym == SDLK_F11 || altEnter) {
          if (e.type == SDL_KEYDOWN) ToggleFullScreen();
          break;
        }
        // F3 shows or hides the frame-time read-out; also the window's own.
        if (e.key.keysym.sym == SDLK_F3) {
          if (e.type == SDL_KEYDOWN) {
            showFrameTimes_ = !showFrameTimes_;
            readoutShownAt_ = -1;
          }
          break;
        }
        const std::string_view name = KeyName(e.key.keysym.sym);
        if (!name.empty()) sink.Key(name, e.type == SDL_KEYDOWN);
        break;
      }
      default:
        break;
    }
  }
}

void DesktopBackend::WaitInBackground() {
  // Wakes for the event that brings the window back; the event stays queued for the poll.
  SDL_WaitEventTimeout(nullptr, 50);
}

void DesktopBackend::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

float DesktopBackend::NextFrameTime() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds =
      static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  if (settings_.fixedFrameTimeInWindow) return settings_.fixedFrameTime;
  return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxFrameTime)));
}

void DesktopBackend::BeginFrame(Runtime& runtime) {
  for (const std::string& n : notes_) runtime.log().Warning(n);
  notes_.clear();
  const Vec2 size = ScreenSize();
  if (auto* ui = runtime.module<UiModule>()) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w > 0 && h > 0 && (ui->screenWidth() != w || ui->screenHeight() != h))
      ui->SetScreenSize(w, h);
  }
  if (auto* view = runtime.module<ViewModule>(); view != nullptr && size.y > 0)
    view->SetScreenAspect(size.x / size.y);
}

void DesktopBackend::SceneLoaded(Runtime& runtime, Scene&) {
  if (scene_) scene_->Prepare(runtime);
  if (interface_) interface_->Prepare(runtime);
}

void DesktopBackend::EnsureTargets(int width, int height) {
  if (width == targetWidth_ && height == targetHeight_ && quality_ == targetQuality_) return;
  targetWidth_ = width;
  targetHeight_ = height;
  targetQuality_ = quality_;
  const QualityLevel& q = kQualityLevels[static_cast<size_t>(quality_)];
  samples_ = std::min(q.samples, maxSamples_);
  // A multisampled picture resolves only at its own size.
  const float scale = samples_ > 0 ? 1.0f : q.resolutionScale;
  sceneWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  sceneHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  sceneOffscreen_ = samples_ > 0 || sceneWidth_ != width || sceneHeight_ != height;
  sceneFbo_.Release();
  sceneColor_.Release();
  sceneDepth_.Release();
  if (sceneOffscreen_) {
    sceneColor_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, sceneWidth_,
                                     sceneHeight_);
    sceneDepth_ = MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, sceneWidth_,
                                     sceneHeight_);
    sceneFbo_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              sceneColor_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth_.get());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  framePresented_ = false;
}

void DesktopBackend::EnsureCaptureTarget(int width, int height) {
  if (captureFbo_ && width == captureWidth_ && height == captureHeight_) return;
  captureWidth_ = width;
  captureHeight_ = height;
  captureColor_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, captureColor_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  captureDepth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, captureDepth_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  captureFbo_ = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, captureFbo_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            captureColor_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            captureDepth_.get());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DesktopBackend::RenderFrame(Runtime& runtime, GLuint target, int w, int h) {
  const QualityLevel& q = kQualityLevels[static_cast<size_t>(quality_)];
  const SceneDrawer::Detail detail{q.detail, q.particleShare, q.drawDistance};
  UiModule* ui = runtime.module<UiModule>();
  auto drawInterface = [&] {
    if (ui != nullptr) interface_->Draw(*ui, w, h);
    if (showFrameTimes_) DrawFrameTimes(w, h);
  };
  if (!sceneOffscreen_) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    scene_->Draw(runtime, w, h, detail);
    drawInterface();
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_.get());
  scene_->Draw(runtime, sceneWidth_, sceneHeight_, detail);
  if (samples_ > 0) {
    // The interface shares the multisampled target (smooth needles and rounded corners);
    // the whole is resolved into the window at once.
    drawInterface();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return;
  }
  // The smaller scene stretched over the window, the interface sharp over it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  drawInterface();
}

void DesktopBackend::DrawFrameTimes(int width, int height) {
  const double now = Seconds(SDL_GetPerformanceCounter());
  if (readoutShownAt_ < 0 || now - readoutShownAt_ >= kReadoutInterval) {
    readoutShownAt_ = now;
    const RecentFrames::Summary s = frameTimes_.Summarise(now);
    std::snprintf(readout_.data(), readout_.size(), "%.1f ms median  %.1f ms worst  %d fps",
                  s.median * 1000.0, s.worst * 1000.0, s.frames);
  }
  interface_->DrawReadout(readout_.data(), width, height);
}

FrameTimeSummary DesktopBackend::FrameTimes() const {
  const RecentFrames::Summary s = frameTimes_.Summarise(Seconds(SDL_GetPerformanceCounter()));
  return {s.median * 1000.0, s.worst * 1000.0, s.frames};
}

void DesktopBackend::Present(Runtime& runtime) {
  if (minimised_) {
    SDL_Delay(16);  // nothing to show; do not spin
    return;
  }
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  EnsureTargets(w, h);
  RenderFrame(runtime, 0, w, h);
  SDL_GL_SwapWindow(window_);
  framePresented_ = true;
  lastRuntime_ = &runtime;
  PaceFrame();
}

void DesktopBackend::PaceFrame() {
  // Frames follow the display: with vertical sync the swap has waited for it already;
  // without (the system offers none, or the game switched it off) the loop waits out the
  // rest of a refresh rather than spin. Measuring runs go as fast as frames are made.
  uint64_t now = SDL_GetPerformanceCounter();
  if (!settings_.uncappedFrames) {
    const double spent = Seconds(now - presentCounter_);
    if (spent < displayInterval_) {
      const auto ms = static_cast<Uint32>((displayInterval_ - spent) * 1000.0);
      if (ms > 0) SDL_Delay(ms);
      now = SDL_GetPerformanceCounter();
    }
  }
  if (presentCounter_ != 0) frameTimes_.Record(Seconds(now), Seconds(now - presentCounter_));
  presentCounter_ = now;
}

// ---- audio ----

std::unique_ptr<AudioOutput> DesktopBackend::OpenAudio(int sampleRate, std::string& error) {
  if (device_ != 0) return std::make_unique<RingOutput>(ring_);
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("the sound system did not start (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate > 0 ? sampleRate : 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  auto ring = std::make_shared<AudioRing>(2, static_cast<size_t>(want.freq * kRingSeconds),
                                          static_cast<size_t>(want.freq * kPrimeSeconds));
  want.callback = &AudioCallback;
  want.userdata = ring.get();
  SDL_AudioSpec have{};
  // No changes allowed: the sound system converts to whatever the hardware takes.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = std::string("no sound device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  ring_ = std::move(ring);
  device_ = id;
  SDL_PauseAudioDevice(device_, 0);
  return std::make_unique<RingOutput>(ring_);
}

void DesktopBackend::CloseAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // returns once the callback has finished
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  // An output the audio module still holds keeps the ring alive; it is only written to now.
}

// ---- screen ----

Vec2 DesktopBackend::ScreenSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

ScreenRect DesktopBackend::SafeArea() const {
  if (settings_.safeArea) return *settings_.safeArea;
  const Vec2 s = ScreenSize();
  return {0, 0, s.x, s.y};
}

void DesktopBackend::SetScreenSleep(bool allowed) {
  if (allowed) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

int DesktopBackend::QualityLevelCount() const { return static_cast<int>(kQualityLevels.size()); }

std::string DesktopBackend::QualityLevelName(int level) const {
  if (level < 0 || level >= QualityLevelCount()) return {};
  return kQualityLevels[static_cast<size_t>(level)].name;
}

void DesktopBackend::SetQualityLevel(int level) {
  if (level >= 0 && level < QualityLevelCount()) quality_ = level;
}

void DesktopBackend::SetVerticalSync(bool on) {
  vsync_ = on;
  if (settings_.uncappedFrames) on = false;
  // Adaptive sync first (late frames tear instead of halving the rate), then plain.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool DesktopBackend::Screenshot(const std::filesystem::path& file, std::string& error) {
  if (!framePresented_ || lastRuntime_ == nullptr) {
    error = "no frame has been drawn yet";
    return false;
  }
  // The window's picture is gone once it is shown: the same frame is drawn again (the
  // scene has not changed since) into a target that can be read.
  const int w = targetWidth_, h = targetHeight_;
  EnsureTargets(w, h);
  EnsureCaptureTarget(w, h);
  RenderFrame(*lastRuntime_, captureFbo_.get(), w, h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, captureFbo_.get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The interface blends its alpha into the frame; a picture file wants it opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return WritePngBottomUp(file, w, h, pixels, error);
}

// ---- operating system ----

std::string DesktopBackend::ClipboardText() const {
  char* text = SDL_GetClipboardText();
  std::string out = text != nullptr ? text : "";
  SDL_free(text);
  return out;
}

void DesktopBackend::SetClipboardText(std::string_view text) {
  const std::string s(text);
  SDL_SetClipboardText(s.c_str());
}

bool DesktopBackend::OpenAddress(std::string_view address, std::string& why) {
  if (!IsWebAddress(address)) {
    why = "not a web address";
    return false;
  }
  // The address is one argument of the opener, never words of a shell command line.
  std::string program = "xdg-open";
  std::string url(address);
  std::array<char*, 3> argv{program.data(), url.data(), nullptr};
  pid_t pid = 0;
  if (const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
      rc != 0) {
    why = program + " could not be started (" + std::strerror(rc) + ")";
    return false;
  }
  openers_.push_back(pid);
  return true;
}

void DesktopBackend::ReapOpeners() {
  std::erase_if(openers_, [](int pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace platform
