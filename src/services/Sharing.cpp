/*
 * Binds the share button once and turns a tap into a routine that shares the text, then keeps
 * isProcessing set until further taps may count again.
 */
#include "services/Sharing.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/WebAddress.h"
#include "platform/services/Services.h"

namespace game {

void Sharing::OnEnable() {
  if (bound_) return;
  platform::SceneObject* node = runtime().FindObject(kShareButton);
  if (node == nullptr) return;
  shareButton = node->GetComponent<platform::Button>();
  if (!shareButton) return;
  // The listener holds a handle, so a click after this component is gone does nothing.
  platform::Handle<Sharing> self(this);
  shareButton->onClick.AddListener([self] {
    if (self) self->ShareText();
  });
  bound_ = true;
}

void Sharing::ShareText() {
  // Recorded before the check, so ignored taps also prolong the wait: with a share at 10.0 s and
  // taps at 10.3 and 10.6, the next share is possible from about 11.1.
  lastTap_ = runtime().time().unscaledTimeAsDouble();
  if (isProcessing) return;
  StartRoutine(ShareTextInAnroid());
}

platform::Routine Sharing::ShareTextInAnroid() {
  isProcessing = true;
  if (auto* services = runtime().module<platform::Services>()) {
    const std::string& store = services->account().storePageUrl;
    if (!store.empty() && !platform::IsWebAddress(store))
      runtime().log().Warning("The store page address is not a web address; it is not shared.");
    services->share().Share(ShareMessage(store), kSubject);
  }
  co_await platform::WaitUntil{[this] {
    return isFocus && runtime().time().unscaledTimeAsDouble() - lastTap_ >= kBurstSeconds;
  }};
  isProcessing = false;
}

std::string Sharing::ShareMessage(std::string_view storePageUrl) {
  std::string message(kText);
  message += '\n';
  if (platform::IsWebAddress(storePageUrl)) message += storePageUrl;
  return message;
}

}  // namespace game
