/*
 * Holds the pause screen's root and buttons; a button added here must also join the lists in
 * Describe, ActivateAll and DisableAll.
 */
#pragma once
// The pause screen of a race.
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace game::UIHelp {

struct Pause {
  platform::Handle<platform::SceneObject> mainObject;
  platform::Handle<platform::Button> exitButton;
  platform::Handle<platform::Button> resumeButton;
  platform::Handle<platform::Button> optionsButton;

  void Describe(platform::Fields f) {
    f("mainObject", mainObject)("exitButton", exitButton)("resumeButton", resumeButton)(
        "optionsButton", optionsButton);
  }
  // Also turns on the ancestors, which DisableAll leaves on.
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
