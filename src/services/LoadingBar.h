#pragma once
// The splash scene's loading bar: empty while the splash shows, and the hand-over to the
// main menu.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

class LoadingBar : public platform::ComponentOf<LoadingBar> {
 public:
  static constexpr std::string_view kTypeName = "LoadingBar";
  static constexpr int kMenuScene = 1;

  platform::Handle<platform::RectTransform> rectComponent;
  platform::Handle<platform::Image> imageComp;
  float speed = 0;

  void Describe(platform::Fields f) override {
    f("rectComponent", rectComponent)("imageComp", imageComp)("speed", speed);
  }
  void OnEnable() override;

  // Loads the main menu.
  void StartNextScene();
};

}  // namespace game
