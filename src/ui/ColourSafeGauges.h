#pragma once
// The colour-safe look of the racing screen ("colour_safe" on): the bands to aim for on the
// gauge dials are drawn striped, and the shift lamps show arrows beside their word, so no
// one needs to tell the accent colour from the others. Follows the setting while it changes.
#include <string_view>
#include <vector>

#include "audio_text/StoredSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/GaugeDial.h"

namespace game {

class ColourSafeGauges : public platform::ComponentOf<ColourSafeGauges> {
 public:
  static constexpr std::string_view kTypeName = "ColourSafeGauges";
  // Stripes a patterned band is cut into (each followed by a gap).
  static constexpr int kStripes = 7;

  bool patterned = false;  // the look now shown

  // The band of the dial (an index of its bands) is striped in the colour-safe look.
  void Stripe(platform::GaugeDial& dial, size_t bandIndex);
  // The node shows only in the colour-safe look.
  void ShowOnlyWhenSafe(platform::SceneObject& node);

  void Describe(platform::Fields f) override { f("patterned", patterned); }
  void OnStart() override;
  void OnFrame() override;
  void Apply(bool safe);

 private:
  struct Watched {
    platform::Handle<platform::GaugeDial> dial;
    std::vector<platform::DialBand> plain;
    std::vector<size_t> striped;
  };
  std::vector<Watched> dials_;
  std::vector<platform::Handle<platform::SceneObject>> shapes_;
  StoredSettings::WatchedSwitch colourSafe_{StoredSettings::kColourSafe};
};

}  // namespace game
