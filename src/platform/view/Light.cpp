/*
 * Adds a light to the view module's list on joining and removes it on leaving, doing nothing
 * without that module.
 */
#include "platform/view/Light.h"

#include "platform/core/Runtime.h"
#include "platform/view/ViewModule.h"

namespace platform {

void Light::JoinModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->lights().Add(*this);
}

void Light::LeaveModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->lights().Remove(*this);
}

}  // namespace platform
