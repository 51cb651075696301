#include "services/StorePage.h"

#include "platform/core/Runtime.h"
#include "platform/services/Services.h"

namespace game::StorePage {

bool Open(platform::Runtime& runtime, std::string_view address) {
  if (address.empty()) {
    runtime.log().Warning("No store page address is set; nothing was opened.");
    return false;
  }
  auto* services = runtime.module<platform::Services>();
  if (services == nullptr) {
    runtime.log().Warning("This run has no way to open web addresses; the store page stays shut.");
    return false;
  }
  // Refusals and failures are logged with their reason where they happen.
  return services->application().OpenURL(address);
}

}  // namespace game::StorePage
