/*
 * Answers the engine's questions about its device with fixed phone values, and takes no input,
 * draws nothing and plays no sound. What the game changes or opens is kept in the public fields,
 * where a test can set it beforehand or check it afterwards.
 */
#pragma once
// The headless device, but reporting itself as a phone: portrait screen, mobile platform.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/core/WebAddress.h"

namespace testsupport {

class PhoneBackend final : public platform::Backend {
 public:
  std::string_view name() const override { return "phone"; }
  bool headless() const override { return true; }
  void PollEvents(platform::InputSink&) override {}
  float NextFrameTime() override { return 1.0f / 60; }
  void Present(platform::Runtime&) override {}
  std::unique_ptr<platform::AudioOutput> OpenAudio(int, std::string&) override { return nullptr; }
  platform::Vec2 ScreenSize() const override { return {720, 1280}; }
  // Covers the whole screen, so layouts get no inset from a notch or rounded corner.
  platform::ScreenRect SafeArea() const override { return {0, 0, 720, 1280}; }
  bool isMobilePlatform() const override { return true; }
  void SetScreenSleep(bool) override {}
  int QualityLevelCount() const override { return 3; }
  std::string QualityLevelName(int) const override { return "level"; }
  int qualityLevel() const override { return quality; }
  // Stored without a range check: a level outside 0 to 2 comes back unchanged from qualityLevel().
  void SetQualityLevel(int level) override { quality = level; }
  bool verticalSync() const override { return vsync; }
  void SetVerticalSync(bool on) override { vsync = on; }
  bool Screenshot(const std::filesystem::path&, std::string&) override { return false; }
  std::string ClipboardText() const override { return {}; }
  void SetClipboardText(std::string_view) override {}
  // The store opens over the game, as a phone's does.
  bool OpenAddress(std::string_view address, std::string& why) override {
    // A refused address fills why and leaves opened as it was, so opened holds just the accepted
    // ones, in order.
    if (!platform::IsWebAddress(address)) {
      why = "not a web address";
      return false;
    }
    opened.emplace_back(address);
    return true;
  }

  int quality = 2;
  bool vsync = true;
  std::vector<std::string> opened;
};

}  // namespace testsupport
