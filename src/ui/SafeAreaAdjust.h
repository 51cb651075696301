#pragma once
// Stretches an interface rectangle over its parent and pulls the chosen edges in to the
// screen's safe area (clear of notches and rounded corners); follows changes of the safe
// area and of the device orientation.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/services/Device.h"
#include "platform/ui/RectTransform.h"

namespace game {

// A screen rectangle in pixels, origin at the bottom left.
struct ScreenArea {
  float x = 0, y = 0, width = 0, height = 0;
  void Describe(platform::Fields f) { f("x", x)("y", y)("width", width)("height", height); }
  bool operator==(const ScreenArea&) const = default;
};

// Which component lays out which rectangle: a rectangle claimed here is positioned by its
// driver and is not to be changed by hand.
struct DrivenRectProperties {
  platform::Handle<platform::Component> driver;
  platform::Handle<platform::RectTransform> target;
  void Describe(platform::Fields f) { f("driver", driver)("target", target); }
  void Clear() {
    driver.Reset();
    target.Reset();
  }
  void Add(platform::Component& by, platform::RectTransform& rect) {
    driver = &by;
    target = &rect;
  }
};

class SafeAreaAdjust : public platform::ComponentOf<SafeAreaAdjust> {
 public:
  static constexpr std::string_view kTypeName = "SafeAreaAdjust";

  void Describe(platform::Fields f) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  // Recomputes the anchors from the current safe area.
  void Apply();

  // Edge flags (content sets them through the description).
  void SetEdges(bool topEdge, bool bottomEdge, bool leftEdge, bool rightEdge) {
    top = topEdge;
    bottom = bottomEdge;
    left = leftEdge;
    right = rightEdge;
  }
  const DrivenRectProperties& tracker() const { return _tracker; }

 private:
  void UpdateTracker();
  platform::Device* device() const;

  bool top = true;
  bool bottom = true;
  bool left = true;
  bool right = true;
  platform::Handle<platform::RectTransform> _rectTransform;
  DrivenRectProperties _tracker;
  platform::DeviceOrientation orientation = platform::DeviceOrientation::Unknown;
  ScreenArea lastSafeArea;
  // The services' device, looked up once: it lives as long as the runtime.
  mutable platform::Device* device_ = nullptr;
  // The area and orientation were applied at this count of the device's screen changes.
  bool settled_ = false;
  uint64_t settledVersion_ = 0;
};

}  // namespace game
