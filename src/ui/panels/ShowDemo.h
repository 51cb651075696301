/*
 * Holds the handles of a page that offers one demonstration video per gearbox mode. Each mode has
 * a button, a highlight object and a video player of its own, and these three belong together by
 * name only, so code that picks a mode must pick the same one in all three groups. Showing and
 * hiding go through the two methods at the end, while Describe hands every handle to the field
 * visitor.
 */
#pragma once
// The demonstration videos of the three gearbox modes.
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/VideoPlayer.h"

namespace game::UIHelp {

struct ShowDemo {
  template <class T>
  using H = platform::Handle<T>;

  H<platform::SceneObject> mainObject;
  H<platform::Button> backButton;
  H<platform::Button> manualModeDemo;
  H<platform::Button> roboticModeDemo;
  H<platform::Button> autoModeDemo;
  // Highlights of the playing video.
  H<platform::SceneObject> selectedManualModeDemo;
  H<platform::SceneObject> selectedRoboticModeDemo;
  H<platform::SceneObject> selectedAutoModeDemo;
  H<platform::VideoPlayer> manualVideoPlayer;
  H<platform::VideoPlayer> roboticVideoPlayer;
  H<platform::VideoPlayer> autoVideoPlayer;
  H<platform::SceneObject> tapImage;

  // Each string repeats its member's name, so a renamed or added handle needs the same change
  // here.
  void Describe(platform::Fields f) {
    f("mainObject", mainObject)("backButton", backButton)("manualModeDemo", manualModeDemo)(
        "roboticModeDemo", roboticModeDemo)("autoModeDemo", autoModeDemo)(
        "selectedManualModeDemo", selectedManualModeDemo)("selectedRoboticModeDemo",
                                                          selectedRoboticModeDemo)(
        "selectedAutoModeDemo", selectedAutoModeDemo)("manualVideoPlayer", manualVideoPlayer)(
        "roboticVideoPlayer", roboticVideoPlayer)("autoVideoPlayer", autoVideoPlayer)("tapImage",
                                                                                      tapImage);
  }
  void ActivateAll();
  void DisableAll();
};

}  // namespace game::UIHelp
