/*
 * Enlarges the interface by dividing each canvas's reference size by the stored scale. OnStart
 * saves the original sizes, applies the setting and wires the slider. From then on a slider move
 * goes through SetPercent into the settings store, and Apply reads it back from there. While the
 * component is enabled, a change of language rewrites the label only.
 */
#include "ui/InterfaceScale.h"

#include <algorithm>
#include <cmath>

#include "audio_text/LocalizationManager.h"
#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/SettingsStore.h"

namespace game {

void InterfaceScale::Describe(platform::Fields f) {
  f("canvases", canvases)("slider", slider)("sliderLabel", sliderLabel)("scale", scale);
}

void InterfaceScale::OnStart() {
  // Saved before Apply overwrites the sizes, or the scale would compound at every change. An empty
  // canvas still adds an entry, so that the indices of both lists stay matched.
  for (auto& canvas : canvases) {
    references_.push_back(canvas ? canvas->referenceResolution : platform::Vec2{});
  }
  Apply();
  if (platform::Slider* s = slider.Get()) {
    s->minValue = static_cast<float>(StoredSettings::kInterfaceScaleMin);
    s->maxValue = static_cast<float>(StoredSettings::kInterfaceScaleMax);
    s->SetValueWithoutNotify(scale * 100.0f);
    platform::Handle<InterfaceScale> self(this);
    s->onValueChanged.AddListener([self](float value) {
      if (self) self->SetPercent(value);
    });
  }
}

void InterfaceScale::OnEnable() {
  platform::Handle<InterfaceScale> self(this);
  languageListener_.Listen(runtime(), [self] {
    if (self) self->ShowLabel();
  });
}

void InterfaceScale::OnDisable() { languageListener_.Stop(); }

void InterfaceScale::SetPercent(float percent) {
  platform::SettingsStore* store = StoredSettings::StoreOf(runtime());
  if (store == nullptr) return;
  // Rounds to the nearest ten: 113 gives 11.3, then 11, then 110. 84 gives 80, which the clamp
  // raises to 90.
  const int32_t tens = static_cast<int32_t>(std::lround(percent / 10.0f)) * 10;
  StoredSettings::Set(
      *store, StoredSettings::kInterfaceScale,
      std::clamp(tens, StoredSettings::kInterfaceScaleMin, StoredSettings::kInterfaceScaleMax));
  Apply();
}

void InterfaceScale::Apply() {
  scale = StoredSettings::InterfaceScale(runtime());
  for (size_t i = 0; i < canvases.size() && i < references_.size(); ++i) {
    platform::Canvas* canvas = canvases[i].Get();
    // A canvas without a reference layout keeps its own scale.
    if (canvas == nullptr || !(references_[i].x > 0)) continue;
    // At scale 1.25 a layout of 1280 by 720 becomes 1024 by 576.
    canvas->referenceResolution = references_[i] * (1.0f / scale);
  }
  ShowLabel();
}

void InterfaceScale::ShowLabel() {
  if (!sliderLabel) return;
  sliderLabel->text = LocalizationManager::LocalizedOr("setting_scale", "Interface size") + " " +
                      std::to_string(static_cast<int>(std::lround(scale * 100.0f))) + " %";
}

}  // namespace game
