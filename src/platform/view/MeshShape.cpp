/*
 * Puts a shape on the view module's list and takes it off again; in a runtime without that module
 * both do nothing.
 */
#include "platform/view/MeshShape.h"

#include "platform/core/Runtime.h"
#include "platform/view/ViewModule.h"

namespace platform {

void MeshShape::JoinModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->meshShapes().Add(*this);
}

void MeshShape::LeaveModules(Runtime& runtime) {
  if (auto* view = runtime.module<ViewModule>()) view->meshShapes().Remove(*this);
}

}  // namespace platform
