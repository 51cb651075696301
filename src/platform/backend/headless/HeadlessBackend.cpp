/*
 * Answers the backend's calls from plain stored values: the constructor settles them, the setters
 * change them, and requests that need a screen or a browser fail with a message or are only
 * recorded.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <array>

#include "platform/core/WebAddress.h"

namespace platform {

namespace {
constexpr std::array<std::string_view, 3> kQualityNames{"Low", "Medium", "High"};
}

// A fixed frame time of zero or less becomes 1/60 s, so FrameTimes never divides by zero. size_
// must stay declared before safeArea_, whose default reads it.
HeadlessBackend::HeadlessBackend(const BackendSettings& settings)
    : frameTime_(settings.fixedFrameTime > 0 ? settings.fixedFrameTime : 1.0f / 60.0f),
      size_(static_cast<float>(settings.width), static_cast<float>(settings.height)),
      safeArea_(settings.safeArea.value_or(ScreenRect{0, 0, size_.x, size_.y})),
      quality_(static_cast<int>(kQualityNames.size()) - 1),
      vsync_(settings.verticalSync) {}

int HeadlessBackend::QualityLevelCount() const { return static_cast<int>(kQualityNames.size()); }

std::string HeadlessBackend::QualityLevelName(int level) const {
  if (level < 0 || level >= QualityLevelCount()) return {};
  return std::string(kQualityNames[static_cast<size_t>(level)]);
}

// A level outside 0 to 2 is ignored and the current one stays.
void HeadlessBackend::SetQualityLevel(int level) {
  if (level >= 0 && level < QualityLevelCount()) quality_ = level;
}

bool HeadlessBackend::Screenshot(const std::filesystem::path&, std::string& error) {
  error = "screenshots need a window; this run is headless (start without --headless)";
  return false;
}

// why is written only on refusal.
bool HeadlessBackend::OpenAddress(std::string_view address, std::string& why) {
  if (!IsWebAddress(address)) {
    why = "not a web address";
    return false;
  }
  opened_.emplace_back(address);
  return true;
}

}  // namespace platform
