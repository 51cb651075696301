/*
 * Showing the map turns on eight buttons with their ancestors, then the root, while the lock
 * images keep their flags.
 */
#include "ui/panels/Map.h"

#include "ui/panels/PanelSwitching.h"

namespace game::UIHelp {

void Map::ActivateAll() {
  ActivateEach(manualstartGameButton, roboticstartGameButton, automaticstartGameButton,
               upgradeButton, selectCarButton, settingsButton, backButton, rewardVideoBtn);
  Activate(mainObject);
}

void Map::DisableAll() { SwitchNode(mainObject, false); }

}  // namespace game::UIHelp
