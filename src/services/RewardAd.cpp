/*
 * Keeps one requester with its word and, on ShowRewardedAd, calls it back before handing the
 * showing to MediationAdHelper.
 */
#include "services/RewardAd.h"

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "services/MediationAdHelper.h"

namespace game {

thread_local platform::Handle<RewardAd> RewardAd::Instance;

void RewardAd::OnCreate() {
  if (Instance) return;
  Instance = this;
  runtime().KeepAcrossScenes(object());
  if (auto* services = runtime().module<platform::Services>())
    _adUnitId = services->account().ads.rewardedAdUnitId;
}

void RewardAd::LoadRewardedAd() {}

void RewardAd::SetRewardCallback(RewardVideoCallBack& callback, std::string action) {
  // The handle needs a platform::Tracked, so this casts across from the callback interface. An
  // object that is not one gives null, which leaves no requester.
  rewardVideoCallBack = dynamic_cast<platform::Tracked*>(&callback);
  _action = std::move(action);
}

void RewardAd::ShowRewardedAd() {
  if (auto* callback = dynamic_cast<RewardVideoCallBack*>(rewardVideoCallBack.Get()))
    callback->onRewardSuccess(_action);
  MediationAdHelper::showRewardedAutoVideo(runtime());
}

}  // namespace game
