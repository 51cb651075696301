/*
 * Shows or hides one cockpit's root, read-outs and driving buttons by passing each handle to the
 * UIHelp helpers.
 */
#include "ui/Dashboard.h"

#include "ui/UIHelp.h"

namespace game::UIHelp {

void Dashboard::ActivateAll() {
  Activate(mainObject);
  Activate(speedometerText);
  Activate(tachometerArrow);
  Activate(currentGearText);
  Activate(nextGearButton);
  Activate(previousGearButton);
  Activate(useNitroButton);
  Activate(gasButton);
}

// Mirrors ActivateAll part for part; one added there but not here would stay switched on.
void Dashboard::DisableAll() {
  SwitchNode(mainObject, false);
  SwitchNode(speedometerText, false);
  SwitchNode(tachometerArrow, false);
  SwitchNode(currentGearText, false);
  SwitchNode(nextGearButton, false);
  SwitchNode(previousGearButton, false);
  SwitchNode(useNitroButton, false);
  SwitchNode(gasButton, false);
}

}  // namespace game::UIHelp
