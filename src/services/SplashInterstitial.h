#pragma once
// The advertisement component of the splash scene: it starts the move to the main menu as
// soon as it is created.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/InterstitialCallBack.h"
#include "services/LoadingBar.h"

namespace game {

class SplashInterstitial : public platform::ComponentOf<SplashInterstitial> {
 public:
  static constexpr std::string_view kTypeName = "SplashInterstitial";

  // The first instance created.
  static thread_local platform::Handle<SplashInterstitial> Instance;

  platform::Handle<LoadingBar> loadingBar;

  // Stores the callback (an engine object, like the reward requesters).
  void SetInterstitialCallback(InterstitialCallBack& callback);
  // These two only report to the log; the mediation service shows the interstitials.
  void RequestInterstitial();
  void ShowInterstitial();
  bool isRequestCompleted() const { return loadAd; }

  void Describe(platform::Fields f) override {
    f("loadAd", loadAd)("_interstitialCallBack", _interstitialCallBack)("loadingBar", loadingBar)(
        "_adUnitId", _adUnitId);
  }
  void OnCreate() override;

 private:
  bool loadAd = true;
  platform::Handle<platform::Tracked> _interstitialCallBack;
  std::string _adUnitId;
};

}  // namespace game
