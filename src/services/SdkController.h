#pragma once
// The advertisement controller: lives for the whole run, initialises the social and the
// ad-mediation services once, and shows an advert every 60 seconds of game time, a rewarded
// video and an interstitial in turn.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

class SdkController : public platform::ComponentOf<SdkController> {
 public:
  static constexpr std::string_view kTypeName = "SdkController";
  static constexpr float kAdInterval = 60.0f;

  // Kind of the next automatic showing: 0 the rewarded video, otherwise the interstitial.
  int32_t adType = 0;

  void showAd();

  void Describe(platform::Fields f) override { f("adType", adType); }
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The one live instance; a later one removes itself.
  static thread_local platform::Handle<SdkController> sdkController;
  bool IsTheLiveOne() const { return sdkController.Get() == this; }
};

}  // namespace game
