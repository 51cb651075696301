/*
 * Switches the search panel's root and both texts together, skipping unset handles.
 */
#include "ui/panels/PreGameTimer.h"

#include "ui/panels/PanelSwitching.h"

namespace game::UIHelp {

void PreGameTimer::ActivateAll() { ActivateEach(mainObject, status, timer); }

void PreGameTimer::DisableAll() { SwitchOffEach(mainObject, status, timer); }

}  // namespace game::UIHelp
