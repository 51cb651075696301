/*
 * Initialises the social SDK, or only reports the activation when that is already done. Without
 * platform::Services init does nothing.
 */
#include "services/SocialSdkHelper.h"

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace game::SocialSdkHelper {
namespace {

platform::SocialSdk* SdkOf(platform::Runtime& runtime) {
  auto* services = runtime.module<platform::Services>();
  return services == nullptr ? nullptr : &services->social();
}

}  // namespace

void init(platform::Runtime& runtime) {
  platform::SocialSdk* sdk = SdkOf(runtime);
  if (sdk == nullptr) return;
  if (sdk->IsInitialised()) {
    sdk->ActivateApp();
    return;
  }
  // Both callbacks hold the runtime by reference, so it must outlive the SDK's use of them.
  sdk->Initialise([&runtime] { InitCallback(runtime); },
                  [&runtime](bool isGameShown) { OnHideGame(runtime, isGameShown); });
}

void InitCallback(platform::Runtime& runtime) {
  platform::SocialSdk* sdk = SdkOf(runtime);
  if (sdk != nullptr && sdk->IsInitialised()) {
    sdk->ActivateApp();
  } else {
    runtime.log().Warning("Failed to initialise the social SDK.");
  }
}

void OnHideGame(platform::Runtime& runtime, bool isGameShown) {
  // Returning sets the scale to 1; the value from before the hiding is not restored.
  runtime.time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace game::SocialSdkHelper
