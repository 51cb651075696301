#include "services/MediationAdHelper.h"

// No ad-mediation service is part of the build yet: no advert is ever ready, so the show
// operations do nothing, as they do whenever no advert is ready.
namespace game::MediationAdHelper {

void init(platform::Runtime&) {}
void showRewardedAutoVideo(platform::Runtime&) {}
void showInterstitialAutoAd(platform::Runtime&) {}

}  // namespace game::MediationAdHelper
