/*
 * Holds the device state the game reads and raises a notice when a setter changes it. Setters
 * store the new value before invoking their event, so a listener that reads the device back sees
 * the new state. The safe area is derived from the override, the reported area and the screen
 * size, so the setters of those three go through WatchingSafeArea, which compares the result
 * before and after.
 */
#include "platform/services/Device.h"

#include <algorithm>

namespace platform {

std::span<const EnumName> EnumNames(DeviceOrientation) {
  static constexpr EnumName kNames[] = {
      {"Unknown", 0},        {"Portrait", 1}, {"PortraitUpsideDown", 2}, {"LandscapeLeft", 3},
      {"LandscapeRight", 4}, {"FaceUp", 5},   {"FaceDown", 6},
  };
  return kNames;
}

Device::Device(int width, int height, std::vector<std::string> qualityLevels, int qualityLevel)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      qualityLevels_(std::move(qualityLevels)) {
  // The list is kept non-empty so that the upper bound of the clamp is at least 0. With three
  // levels, a request for 7 becomes 2 and -1 becomes 0.
  if (qualityLevels_.empty()) qualityLevels_.push_back("Default");
  qualityLevel_ = std::clamp(qualityLevel, 0, static_cast<int>(qualityLevels_.size()) - 1);
}

template <class F>
void Device::WatchingSafeArea(F change) {
  const Rect before = safeArea();
  change();
  const Rect after = safeArea();
  // A change hidden by a higher-ranking source raises nothing: while an override is set, a new
  // reported area leaves the result the same.
  if (after == before) return;
  ++screenVersion_;
  safeAreaChanged_.Invoke(after);
}

void Device::SetScreenSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  WatchingSafeArea([&] {
    width_ = width;
    height_ = height;
  });
  // Comes after any safe-area notice; both see the new width and height.
  screenSizeChanged_.Invoke(width_, height_);
}

Rect Device::safeArea() const {
  if (override_) return *override_;
  if (reported_) return *reported_;
  return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void Device::SetReportedSafeArea(std::optional<Rect> area) {
  // The backend reports it every frame; the same area again changes nothing.
  if (area.has_value() == reported_.has_value() && (!area || SameBits(*area, *reported_))) return;
  WatchingSafeArea([&] { reported_ = area; });
}

void Device::SetSafeAreaOverride(std::optional<Rect> area) {
  WatchingSafeArea([&] { override_ = area; });
}

void Device::SetOrientation(DeviceOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  ++screenVersion_;
  orientationChanged_.Invoke(orientation);
}

void Device::SetQualityLevel(int level, bool applyExpensiveChanges) {
  qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityLevels_.size()) - 1);
  // Noticed every time, as choosing the same level again applies it again.
  qualityLevelChanged_.Invoke(qualityLevel_, applyExpensiveChanges);
}

void Device::SetSleepTimeout(int timeout) {
  if (timeout == sleepTimeout_) return;
  sleepTimeout_ = timeout;
  sleepTimeoutChanged_.Invoke(timeout);
}

void Device::ReplaceQualityLevels(std::vector<std::string> names, int current) {
  qualityLevels_ = std::move(names);
  if (qualityLevels_.empty()) qualityLevels_.push_back("Default");
  qualityLevel_ = std::clamp(current, 0, static_cast<int>(qualityLevels_.size()) - 1);
}

void Device::SetVSyncCount(int count) {
  // A request for 6 becomes 4, and is then compared, so asking for 6 again raises no second
  // notice.
  count = std::clamp(count, 0, 4);
  if (count == vSyncCount_) return;
  vSyncCount_ = count;
  vSyncCountChanged_.Invoke(count);
}

}  // namespace platform
