#include "platform/ui/Image.h"

#include <array>
#include <cmath>

namespace platform {

std::span<const EnumName> EnumNames(ImageType) {
  static constexpr std::array<EnumName, 4> kNames{
      {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}}};
  return kNames;
}

std::span<const EnumName> EnumNames(FillMethod) {
  static constexpr std::array<EnumName, 5> kNames{
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}}};
  return kNames;
}

void Image::Describe(Fields f) {
  Graphic::Describe(f);
  f("sprite", sprite)("overrideSprite", overrideSprite)("type", type)("fillMethod", fillMethod)(
      "fillAmount", fillAmount_)("fillOrigin", fillOrigin)("fillClockwise", fillClockwise)(
      "preserveAspect", preserveAspect);
  // Content and automation write through this description too; keep the amount in range.
  SetFillAmount(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  // A gauge fed with 0/0 shows empty rather than carrying NaN to the drawer.
  fillAmount_ = std::isnan(amount) ? 0.0f : mathf::Clamp01(amount);
}

}  // namespace platform
