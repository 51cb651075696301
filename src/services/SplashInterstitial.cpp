/*
 * Registers the first instance, copies the ad unit id when services exist and then starts the next
 * scene, all during creation. A later instance skips only the registration.
 */
#include "services/SplashInterstitial.h"

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace game {

thread_local platform::Handle<SplashInterstitial> SplashInterstitial::Instance;

void SplashInterstitial::OnCreate() {
  if (!Instance) {
    Instance = this;
    runtime().KeepAcrossScenes(object());
  }
  if (auto* services = runtime().module<platform::Services>())
    _adUnitId = services->account().ads.interstitialAdUnitId;
  if (LoadingBar* bar = loadingBar.Get()) bar->StartNextScene();
}

void SplashInterstitial::SetInterstitialCallback(InterstitialCallBack& callback) {
  // An object that is not a platform::Tracked gives null here, so no callback is stored.
  _interstitialCallBack = dynamic_cast<platform::Tracked*>(&callback);
}

void SplashInterstitial::RequestInterstitial() {
  runtime().log().Info("Ad available");
  runtime().log().Info("Loading the interstitial ad.");
}

void SplashInterstitial::ShowInterstitial() { runtime().log().Info("Ad available"); }

}  // namespace game
