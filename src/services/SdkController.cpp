/*
 * Lets only the first instance initialise the services and run the repeating showAd, which flips
 * adType at each turn.
 */
#include "services/SdkController.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "services/MediationAdHelper.h"
#include "services/SocialSdkHelper.h"

namespace game {

thread_local platform::Handle<SdkController> SdkController::sdkController;

void SdkController::OnCreate() {
  if (sdkController) {
    runtime().Destroy(object());
    return;
  }
  sdkController = this;
  runtime().KeepAcrossScenes(object());
  SocialSdkHelper::init(runtime());
  MediationAdHelper::init(runtime());
}

void SdkController::OnStart() {
  // The first delay is the full interval too, so adverts are tried at 60, 120 and 180 seconds
  // after the start.
  if (IsTheLiveOne()) InvokeRepeating("showAd", kAdInterval, kAdInterval, &SdkController::showAd);
}

void SdkController::OnDestroy() {
  if (IsTheLiveOne()) CancelInvoke("showAd");
}

void SdkController::showAd() {
  // The turn passes on even when no advert was ready.
  if (adType == 0) {
    MediationAdHelper::showRewardedAutoVideo(runtime());
    adType = 1;
  } else {
    MediationAdHelper::showInterstitialAutoAd(runtime());
    adType = 0;
  }
}

}  // namespace game
