#pragma once
// The player's interface size (90 to 150 %, stored as "ui_scale") on top of the window's fit:
// each canvas it looks after lays its reference layout out on a screen that many times
// smaller, so every element grows by the scale and keeps its place relative to its anchors.
// A slider of the settings changes it at once; its words follow the language.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/services/LanguageListener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class InterfaceScale : public platform::ComponentOf<InterfaceScale> {
 public:
  static constexpr std::string_view kTypeName = "InterfaceScale";

  std::vector<platform::Handle<platform::Canvas>> canvases;
  platform::Handle<platform::Slider> slider;  // 90 to 150, in steps of 10
  platform::Handle<platform::Text> sliderLabel;
  float scale = 1;  // the one applied

  void Describe(platform::Fields f) override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  // Stores the percent (kept within its range and to whole tens) and applies it.
  void SetPercent(float percent);
  void Apply();

 private:
  void ShowLabel();
  std::vector<platform::Vec2> references_;  // each canvas's layout size at scale 1
  platform::LanguageListener languageListener_;
};

}  // namespace game
