/*
 * Adds and removes one callback on the localization service's text-change notice; a non-zero id_
 * marks it as registered, which makes repeated Listen or Stop calls harmless.
 */
#include "platform/services/LanguageListener.h"

#include <utility>

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace platform {

void LanguageListener::Listen(Runtime& runtime, std::function<void()> onChange) {
  if (id_ != 0) return;
  services_ = runtime.module<Services>();
  if (services_ == nullptr) return;
  id_ = services_->localization().textsChanged().Add(std::move(onChange));
}

void LanguageListener::Stop() {
  if (services_ != nullptr && id_ != 0) services_->localization().textsChanged().Remove(id_);
  id_ = 0;
}

}  // namespace platform
