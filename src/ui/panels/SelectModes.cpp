/*
 * Disables two mode buttons before showing the root, so an unlock from an earlier visit does not
 * carry over.
 */
#include "ui/panels/SelectModes.h"

#include "ui/UIHelp.h"

namespace game::UIHelp {

void SelectModes::ActivateAll() {
  if (auto* b = roboticstartGameButton.Get()) b->SetInteractable(false);
  if (auto* b = automaticstartGameButton.Get()) b->SetInteractable(false);
  SwitchNode(mainObject, true);
}

void SelectModes::DisableAll() { SwitchNode(mainObject, false); }

}  // namespace game::UIHelp
