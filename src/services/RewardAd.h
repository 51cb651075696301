#pragma once
// Rewarded adverts on request: the registered requester is paid first, then the advert is
// shown if one is ready. A missing advert never costs the player the reward.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/RewardVideoCallBack.h"

namespace game {

class RewardAd : public platform::ComponentOf<RewardAd> {
 public:
  static constexpr std::string_view kTypeName = "RewardAd";

  // The first instance created; later ones stay inert.
  static thread_local platform::Handle<RewardAd> Instance;

  // Nothing to do: the mediation service loads adverts by itself.
  void LoadRewardedAd();
  // Replaces the requester and the word passed back to it. The requester must be an engine
  // object (a scene controller), so the registration ends when it is destroyed.
  void SetRewardCallback(RewardVideoCallBack& callback, std::string action);
  void ShowRewardedAd();

  void Describe(platform::Fields f) override {
    f("_adUnitId", _adUnitId)("rewardVideoCallBack", rewardVideoCallBack)("_action", _action)(
        "loadAd", loadAd);
  }
  void OnCreate() override;

 private:
  std::string _adUnitId;
  platform::Handle<platform::Tracked> rewardVideoCallBack;
  std::string _action;
  bool loadAd = true;
};

}  // namespace game
