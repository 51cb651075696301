#pragma once
// The loading bar of the splash scene; it stays empty until the menu scene replaces it.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

class LoadingBar : public platform::ComponentOf<LoadingBar> {
 public:
  static constexpr std::string_view kTypeName = "LoadingBar";
  static constexpr int kMenuSceneIndex = 1;

  platform::Handle<platform::RectTransform> rectComponent;
  platform::Handle<platform::Image> imageComp;
  float speed = 0;

  // Moves on to the main menu.
  void StartNextScene();

  void Describe(platform::Fields f) override {
    f("rectComponent", rectComponent)("imageComp", imageComp)("speed", speed);
  }
  void OnEnable() override;

 private:
  bool firstEnableDone_ = false;
};

}  // namespace game
