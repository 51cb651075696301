#pragma once
// The ad-mediation service: initialised once per run by the advertisement controller, with
// one automatically loaded placement for rewarded videos and one for interstitials.
namespace platform {
class Runtime;
}

namespace game::MediationAdHelper {

// Initialises the service with the build's account settings and registers both placements.
void init(platform::Runtime& runtime);
// Shows the rewarded video (or the interstitial) when the service has one ready; otherwise
// nothing happens.
void showRewardedAutoVideo(platform::Runtime& runtime);
void showInterstitialAutoAd(platform::Runtime& runtime);

}  // namespace game::MediationAdHelper
