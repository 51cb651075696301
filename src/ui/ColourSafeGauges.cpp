/*
 * Switches gauge dials between their plain bands and a striped look, and shows registered nodes
 * only with the latter. Stripe and ShowOnlyWhenSafe register what to change, OnStart copies the
 * plain bands, and OnFrame calls Apply when the setting differs from the look shown. Stripe must
 * name a dial before OnStart, since Apply rebuilds its bands from that copy.
 */
#include "ui/ColourSafeGauges.h"

#include <algorithm>

#include "audio_text/StoredSettings.h"
#include "platform/core/Runtime.h"

namespace game {

void ColourSafeGauges::Stripe(platform::GaugeDial& dial, size_t bandIndex) {
  auto it = std::find_if(dials_.begin(), dials_.end(),
                         [&](const Watched& w) { return w.dial.Get() == &dial; });
  if (it == dials_.end()) {
    dials_.push_back({&dial, {}, {}});
    it = dials_.end() - 1;
  }
  it->striped.push_back(bandIndex);
}

void ColourSafeGauges::ShowOnlyWhenSafe(platform::SceneObject& node) {
  shapes_.emplace_back(&node);
  node.SetActive(patterned);
}

void ColourSafeGauges::OnStart() {
  // The dials' bands as laid out are the plain look.
  for (Watched& w : dials_) {
    if (w.dial) w.plain = w.dial->bands;
  }
  Apply(colourSafe_.IsOn(runtime()));
}

void ColourSafeGauges::OnFrame() {
  const bool safe = colourSafe_.IsOn(runtime());
  if (safe != patterned) Apply(safe);
}

void ColourSafeGauges::Apply(bool safe) {
  patterned = safe;
  for (Watched& w : dials_) {
    platform::GaugeDial* dial = w.dial.Get();
    if (dial == nullptr) continue;
    dial->bands.clear();
    // Indices follow the plain copy, because the dial's own list grows when seven stripes replace
    // one band.
    for (size_t i = 0; i < w.plain.size(); ++i) {
      const platform::DialBand& band = w.plain[i];
      if (!safe || std::find(w.striped.begin(), w.striped.end(), i) == w.striped.end()) {
        dial->bands.push_back(band);
        continue;
      }
      // Stripes with gaps between them, the outermost ones at the band's ends.
      const float step = (band.to - band.from) / static_cast<float>(2 * kStripes - 1);
      // With 7 stripes a band is cut into 13 steps: one from 0 to 130 gives stripes 0 to 10, 20 to
      // 30, and so on up to 120 to 130.
      for (int k = 0; k < kStripes; ++k) {
        platform::DialBand stripe = band;
        stripe.from = band.from + step * static_cast<float>(2 * k);
        stripe.to = stripe.from + step;
        dial->bands.push_back(stripe);
      }
    }
  }
  for (auto& shape : shapes_) {
    if (shape) shape->SetActive(safe);
  }
}

}  // namespace game
