#pragma once
// The opponent search shown before the countdown.
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game::UIHelp {

struct PreGameTimer {
  platform::Handle<platform::SceneObject> mainObject;
  platform::Handle<platform::Text> status;  // search status
  platform::Handle<platform::Text> timer;   // seconds left

  void Describe(platform::Fields f) {
    f("mainObject", mainObject)("status", status)("timer", timer);
  }
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
