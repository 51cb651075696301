#pragma once
// The face of a round gauge behind its needle, drawn in code: a disc with a rim, bands of
// colour between needle angles (a red zone, the band to shift in) and ticks, long ones at each
// step and short ones between. Angles are those of the needle's node (degrees about the screen
// axis, counter-clockwise, 0 pointing straight up), so the face agrees with the needle.
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

struct DialBand {
  float from = 0, to = 0;  // needle angles, either order
  Color color = Color::White();
  float inner = 0.78f;  // the band's inner edge as a share of the radius (the outer is the rim)
  void Describe(Fields f) { f("from", from)("to", to)("color", color)("inner", inner); }
};

class GaugeDial : public ComponentOf<GaugeDial, Graphic> {
 public:
  static constexpr std::string_view kTypeName = "GaugeDial";

  // The scale runs from 0 at startAngle (at rest) to scaleMax at endAngle (full scale); a
  // long tick every tickStep, short ones between.
  float startAngle = 100;
  float endAngle = -100;
  float scaleMax = 7.28f;
  float tickStep = 1;
  int32_t minorPerMajor = 1;
  Color rimColor = Color::Bytes(70, 78, 96);
  Color tickColor = Color::Bytes(235, 240, 246);
  std::vector<DialBand> bands;

  void Describe(Fields f) override {
    Graphic::Describe(f);
    f("startAngle", startAngle)("endAngle", endAngle)("scaleMax", scaleMax)("tickStep", tickStep)(
        "minorPerMajor", minorPerMajor)("rimColor", rimColor)("tickColor", tickColor)("bands",
                                                                                      bands);
  }

  // The needle angle at a value of the scale.
  float AngleAt(float value) const {
    return scaleMax > 0 ? startAngle + (endAngle - startAngle) * (value / scaleMax) : startAngle;
  }
};

}  // namespace platform
