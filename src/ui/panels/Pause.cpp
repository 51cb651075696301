/*
 * Switches the pause screen's root and its three buttons together, on or off.
 */
#include "ui/panels/Pause.h"

#include "ui/panels/PanelSwitching.h"

namespace game::UIHelp {

void Pause::ActivateAll() { ActivateEach(mainObject, exitButton, resumeButton, optionsButton); }

void Pause::DisableAll() { SwitchOffEach(mainObject, exitButton, resumeButton, optionsButton); }

}  // namespace game::UIHelp
