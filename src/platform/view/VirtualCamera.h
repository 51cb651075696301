#pragma once
// A camera placement the view module can make live: the live one is the highest priority
// among the active and enabled ones, the most recently activated winning a tie; the main
// camera takes its pose and field of view every frame.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/view/TargetGroup.h"

namespace platform {

class VirtualCamera : public ComponentOf<VirtualCamera> {
 public:
  static constexpr std::string_view kTypeName = "VirtualCamera";

  int32_t priority = 10;
  // Placed at follow's position + followOffset (in follow's frame when offsetInTargetSpace)
  // + its own object's local position, so an animation of the object moves the camera about
  // its target; without a follow target it stays where its own object is.
  Handle<Transform> follow;
  // Turned to face lookAt (its position plus lookAtOffset, world units); without one it keeps
  // its own object's rotation.
  Handle<Transform> lookAt;
  Vec3 lookAtOffset{};
  float fieldOfView = 60;
  Vec3 followOffset{0, 2, -6};
  bool offsetInTargetSpace = true;
  // When set, the camera backs off along its offset until the group's members (with their
  // radii, times framePadding) fit in its field of view across the screen's narrower side;
  // the offset is the nearest it comes.
  Handle<TargetGroup> frameGroup;
  float framePadding = 1.2f;

  void Describe(Fields f) override {
    f("priority", priority)("follow", follow)("lookAt", lookAt)("lookAtOffset", lookAtOffset)(
        "fieldOfView", fieldOfView)("followOffset", followOffset)(
        "offsetInTargetSpace", offsetInTargetSpace)("frameGroup", frameGroup)("framePadding",
                                                                              framePadding);
  }

  // Where the camera stands and looks this frame.
  Vec3 CameraPosition() const;
  Quat CameraRotation() const;

  // Activation order (larger is more recent); stamped each time it becomes active and enabled.
  uint64_t activationStamp() const { return activationStamp_; }
  void OnEnable() override;

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;

 private:
  uint64_t activationStamp_ = 0;
};

}  // namespace platform
