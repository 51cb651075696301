/*
 * Subscribes to a localized sentence while enabled and copies each formatted result into the text
 * component.
 */
#include "audio_text/ChangeDynamicText.h"

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace game {

void ChangeDynamicText::OnEnable() {
  // The argument must exist before the first formatting. Each enabling resets it to "1", so an
  // earlier addValue does not survive.
  localizedString.arguments.assign(1, "1");
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr) return;
  subscription_ = localizedString.Subscribe(services->localization(),
                                            [this](const std::string& s) { UpdateText(s); });
}

void ChangeDynamicText::OnDisable() {
  // Zero means no subscription, as when the services module was absent.
  if (subscription_ != 0) localizedString.Unsubscribe(subscription_);
  subscription_ = 0;
}

void ChangeDynamicText::addValue(int32_t s) {
  localizedString.SetArgument(0, s);
  localizedString.RefreshString();
}

void ChangeDynamicText::UpdateText(const std::string& value) {
  if (textComp) textComp->text = value;
}

}  // namespace game
