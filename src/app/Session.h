#pragma once
// One run of the game: the data folder and its log, the runtime with the engine modules and
// the backend, the scenes of the build list. The frame loop and the automation runner both
// advance it one frame at a time.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/content/GameContent.h"
#include "platform/backend/Backend.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/UiModule.h"

namespace app {

// Every log line of the run, in the data folder.
inline constexpr std::string_view kLogFile = "log.txt";

struct SessionSettings {
  std::filesystem::path dataDir;
  uint32_t seed = 1;
};

class Session final : private platform::InputSink {
 public:
  // Sets up the data folder (throws std::runtime_error when it cannot be made), the log file
  // in it, the runtime and its modules, the data asset with the car templates (throws
  // platform::JsonError for an invalid template), and loads the first scene.
  Session(const SessionSettings& settings, std::shared_ptr<const GameContent> content,
          std::unique_ptr<platform::Backend> backend);
  ~Session() override;

  platform::Runtime& runtime() { return *runtime_; }
  platform::Backend& backend() { return *backend_; }
  platform::KeyMap& keys() { return *keys_; }
  platform::UiModule& ui() { return *ui_; }
  platform::Services& services() { return *services_; }
  const GameContent& content() const { return *content_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Input since the last frame, then one frame of the backend's frame time. While the
  // application is in the background (a minimised window, app-pause) the frame's time passes
  // but nothing of the game advances: no time, no steps, no updates, no sound.
  void RunFrame();
  // The application goes to the background (it loses the focus, then pauses) or comes back.
  void SetInBackground(bool background);
  bool inBackground() const { return inBackground_; }
  // Seconds since the start of the run, the time in the background included (what the
  // automation's waits count).
  double elapsed() const;
  // The game asked to quit, or the window was closed.
  bool quit() const;

  // The stored setting as text (int or float), nullopt when absent.
  std::optional<std::string> StoredSetting(std::string_view key) const;

 private:
  void PointerDown(platform::Vec2 position) override;
  void PointerUp(platform::Vec2 position) override;
  void PointerMove(platform::Vec2 position) override;
  void Key(std::string_view name, bool down) override;
  void AppPause(bool paused) override;
  void AppFocus(bool focused) override;
  void QuitRequested() override;
  void SelectStoredLanguage();

  std::filesystem::path dataDir_;
  std::shared_ptr<const GameContent> content_;
  std::unique_ptr<platform::Runtime> runtime_;
  platform::Backend* backend_ = nullptr;  // owned by the runtime as its last module
  platform::KeyMap* keys_ = nullptr;
  platform::UiModule* ui_ = nullptr;
  platform::Services* services_ = nullptr;
  bool windowClosed_ = false;
  bool inBackground_ = false;
  double backgroundSeconds_ = 0;
};

}  // namespace app
