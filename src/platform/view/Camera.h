#pragma once
// The camera that draws the scene. The main camera is the one tagged "MainCamera" (else the
// first active one); the view module moves it to the live virtual camera every frame.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Runtime;

class Camera : public ComponentOf<Camera> {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  static constexpr std::string_view kMainTag = "MainCamera";

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor = Color::Bytes(49, 77, 121);
  // On a screen narrower than this shape (width over height; 0: no such limit) the view
  // widens, so it keeps the width it has at that shape instead of cutting its sides off.
  float keepWidthOfAspect = 0;
  // Whether the sky's gradient fills what no solid covers; without it the background colour
  // does, which is all a set that closes round the camera needs (and spares a software
  // renderer a pass over the whole window).
  bool showSky = true;

  void Describe(Fields f) override {
    f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)(
        "backgroundColor", backgroundColor)("keepWidthOfAspect", keepWidthOfAspect)("showSky",
                                                                                    showSky);
  }

  // The vertical field of view to draw with on a screen of this aspect, degrees.
  float VerticalFieldOfView(float aspect) const;

  // The camera tagged "MainCamera", else the first one, among the active and enabled ones.
  static Camera* Main(Runtime& runtime);

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
};

}  // namespace platform
