/*
 * Follows the parent links from a node upward, switching each node on.
 */
#include "ui/UIHelp.h"

namespace game::UIHelp {

void EnableAllParents(platform::SceneObject* childObject) {
  for (platform::SceneObject* node = childObject; node != nullptr; node = node->parent()) {
    node->SetActive(true);
  }
}

}  // namespace game::UIHelp
