#pragma once
// No window, no audio device: frames advance by a fixed frame time, so a run with one seed
// repeats exactly. Screenshots fail with a message; opened addresses are only remembered.
#include <vector>

#include "platform/backend/Backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const BackendSettings& settings);

  std::string_view name() const override { return "headless"; }
  bool headless() const override { return true; }

  void PollEvents(InputSink&) override {}
  float NextFrameTime() override { return frameTime_; }
  void Present(Runtime&) override {}

  std::unique_ptr<AudioOutput> OpenAudio(int, std::string& error) override {
    error = "no audio device when headless";
    return nullptr;
  }

  Vec2 ScreenSize() const override { return size_; }
  ScreenRect SafeArea() const override { return safeArea_; }
  void SetScreenSleep(bool allowed) override { screenSleep_ = allowed; }
  bool screenSleep() const { return screenSleep_; }
  int QualityLevelCount() const override;
  std::string QualityLevelName(int level) const override;
  int qualityLevel() const override { return quality_; }
  void SetQualityLevel(int level) override;
  bool verticalSync() const override { return vsync_; }
  void SetVerticalSync(bool on) override { vsync_ = on; }
  FrameTimeSummary FrameTimes() const override {
    const double ms = static_cast<double>(frameTime_) * 1000.0;
    return {ms, ms, static_cast<int>(1.0f / frameTime_)};
  }
  bool Screenshot(const std::filesystem::path& file, std::string& error) override;

  std::string ClipboardText() const override { return clipboard_; }
  void SetClipboardText(std::string_view text) override { clipboard_ = text; }
  bool OpenAddress(std::string_view address, std::string& why) override;
  // Every address the game asked to open, in order.
  const std::vector<std::string>& openedAddresses() const { return opened_; }

 private:
  float frameTime_;
  Vec2 size_;
  ScreenRect safeArea_;
  int quality_;
  bool vsync_;
  bool screenSleep_ = true;
  std::string clipboard_;
  std::vector<std::string> opened_;
};

}  // namespace platform
