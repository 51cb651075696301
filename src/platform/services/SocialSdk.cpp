/*
 * Imitates a social SDK within the process: initialisation sets a flag, activation reports count
 * only after that, and changes of visibility go to the listeners.
 */
#include "platform/services/SocialSdk.h"

#include "platform/core/Log.h"

namespace platform {

void SocialSdk::Initialise(std::function<void()> onInitialised,
                           std::function<void(bool)> onHideGame) {
  // Added before onInitialised runs, so a visibility change made inside that callback already
  // reaches it.
  if (onHideGame) hideGame_.AddListener(std::move(onHideGame));
  if (!initialised_ && !initialisationFails_) {
    initialised_ = true;
    log_.Info(std::string("Social SDK stand-in initialised (application identifier ") +
              (appId_.empty() ? "not set" : "set") + ").");
  }
  if (onInitialised) onInitialised();
}

void SocialSdk::ActivateApp() {
  if (!initialised_) {
    log_.Warning("Social SDK: app activation reported before initialisation; ignored.");
    return;
  }
  ++activationReports_;
}

void SocialSdk::SetGameShown(bool isGameShown) {
  // Only changes are announced; gameShown_ starts true, so a first call with true is silent.
  if (isGameShown == gameShown_) return;
  gameShown_ = isGameShown;
  hideGame_.Invoke(isGameShown);
}

}  // namespace platform
