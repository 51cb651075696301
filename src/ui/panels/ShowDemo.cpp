/*
 * Both calls switch mainObject alone; buttons, highlights and video players are not touched here.
 */
#include "ui/panels/ShowDemo.h"

#include "ui/UIHelp.h"

namespace game::UIHelp {

void ShowDemo::ActivateAll() { SwitchNode(mainObject, true); }

void ShowDemo::DisableAll() { SwitchNode(mainObject, false); }

}  // namespace game::UIHelp
