#include "audio_text/LocalizedText.h"

#include "audio_text/LocalizationManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"

namespace game {

LocalizedText& LocalizedText::Attach(platform::Text& text, std::string_view key,
                                     std::string_view table) {
  auto* found = text.object().GetComponent<LocalizedText>();
  auto& caption = found != nullptr ? *found : text.object().AddComponent<LocalizedText>();
  caption.textComp = &text;
  caption.localizedString.table = std::string(table);
  caption.localizedString.entry = std::string(key);
  // A caption that follows an entry already (it was shown before it knew its key, or with
  // another) follows the new one.
  if (caption.isActiveAndEnabled() || caption.subscription_ != 0) {
    caption.Unsubscribe();
    caption.Subscribe();
  } else {
    // A hidden caption already reads right, before it is first shown.
    if (auto* services = text.object().runtime().module<platform::Services>()) {
      if (auto words = services->localization().GetString(table, key)) text.text = *words;
    }
  }
  return caption;
}

void LocalizedText::OnEnable() {
  if (subscription_ == 0) Subscribe();
}

void LocalizedText::Subscribe() {
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr || localizedString.entry.empty()) return;
  platform::Handle<LocalizedText> self(this);
  platform::Localization& localization = services->localization();
  subscription_ = localizedString.Subscribe(localization, [self](const std::string& s) {
    if (self && self->textComp) self->textComp->text = s;
  });
  // The package answers in the selected language before it has finished initialising; the
  // subscription only speaks once it has.
  if (!localization.IsInitialised() && textComp) {
    if (auto text = localization.GetString(localizedString.table, localizedString.entry)) {
      textComp->text = *text;
    }
  }
}

void LocalizedText::OnDestroy() { Unsubscribe(); }

void LocalizedText::Unsubscribe() {
  if (subscription_ != 0) localizedString.Unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace game
