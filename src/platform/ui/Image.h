#pragma once
// A sprite image: colour, sprite, and for the filled type a fill amount (a gauge).
#include <span>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

enum class ImageType { Simple, Sliced, Tiled, Filled };
std::span<const EnumName> EnumNames(ImageType);

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
std::span<const EnumName> EnumNames(FillMethod);

class Image : public ComponentOf<Image, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "Image";

  Handle<Sprite> sprite;
  // Set by a button's sprite-swap transition; shown instead of sprite while set.
  Handle<Sprite> overrideSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void Describe(Fields f) override;

  // 0..1: how much of a filled image shows.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  Sprite* activeSprite() const { return overrideSprite ? overrideSprite.Get() : sprite.Get(); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
