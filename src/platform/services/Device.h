#pragma once
// What the game sees of the device: screen size, safe area and orientation (with change
// notices), screen sleep, quality levels and vertical sync. The backend reports the window;
// the desktop backend also listens to the quality and vertical-sync notices.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace platform {

enum class DeviceOrientation : int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};
std::span<const EnumName> EnumNames(DeviceOrientation);

class Device {
 public:
  // Screen sleep settings besides a number of seconds.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  Device(int width, int height, std::vector<std::string> qualityLevels, int qualityLevel);

  bool isMobilePlatform() const { return false; }

  // ---- screen ----
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void SetScreenSize(int width, int height);
  // In pixels, origin at the bottom left. The test override when set, else what the backend
  // reports, else the whole screen.
  Rect safeArea() const;
  void SetReportedSafeArea(std::optional<Rect> area);
  void SetSafeAreaOverride(std::optional<Rect> area);
  DeviceOrientation orientation() const { return orientation_; }
  void SetOrientation(DeviceOrientation orientation);
  // Seconds without input before the screen dims, kNeverSleep or kSystemSetting.
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout);
  Event<int>& sleepTimeoutChanged() { return sleepTimeoutChanged_; }

  Event<int, int>& screenSizeChanged() { return screenSizeChanged_; }
  Event<Rect>& safeAreaChanged() { return safeAreaChanged_; }
  // Counts the changes of the safe area and of the orientation: a screen that follows them
  // every frame looks again only when the count has moved.
  uint64_t screenVersion() const { return screenVersion_; }
  Event<DeviceOrientation>& orientationChanged() { return orientationChanged_; }

  // ---- quality ----
  const std::vector<std::string>& qualityLevelNames() const { return qualityLevels_; }
  int qualityLevel() const { return qualityLevel_; }
  // Clamped to the known levels. applyExpensiveChanges: whether graphics resources are to be
  // rebuilt for the new level (the notice carries it to the backend).
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // The levels the backend offers (no notice: nothing was chosen).
  void ReplaceQualityLevels(std::vector<std::string> names, int current);
  // 0: off; n: wait for n screen refreshes per frame.
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);
  Event<int, bool>& qualityLevelChanged() { return qualityLevelChanged_; }
  Event<int>& vSyncCountChanged() { return vSyncCountChanged_; }

 private:
  // Runs change, then notices a changed safe area.
  template <class F>
  void WatchingSafeArea(F change);

  int width_;
  int height_;
  std::optional<Rect> reported_;
  std::optional<Rect> override_;
  DeviceOrientation orientation_ = DeviceOrientation::Unknown;
  int sleepTimeout_ = kSystemSetting;
  std::vector<std::string> qualityLevels_;
  int qualityLevel_;
  int vSyncCount_ = 1;
  uint64_t screenVersion_ = 0;
  Event<int, int> screenSizeChanged_;
  Event<Rect> safeAreaChanged_;
  Event<DeviceOrientation> orientationChanged_;
  Event<int, bool> qualityLevelChanged_;
  Event<int> vSyncCountChanged_;
  Event<int> sleepTimeoutChanged_;
};

}  // namespace platform
