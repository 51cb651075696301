#include "ui/Dashboard.h"

#include "ui/UIHelp.h"

namespace game::UIHelp {

void Dashboard::ActivateAll() { Activate(mainObject); }

void Dashboard::DisableAll() { SwitchNode(mainObject, false); }

}  // namespace game::UIHelp
