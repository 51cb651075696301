/*
 * Shows or hides the racing screen's own parts, then passes the call on to its dashboards.
 */
#include "ui/GameUI.h"

#include "ui/UIHelp.h"

namespace game::UIHelp {

void GameUI::ActivateAll(int selectedDashboard) {
  Activate(pauseButton);
  Activate(tachometerArrow2);
  Activate(gasButton2);
  Activate(countdownText);
  SwitchNode(mainObject, true);
  // An index outside the list, such as -1, shows the screen without a cockpit.
  if (!dashboards.empty() && selectedDashboard >= 0 &&
      static_cast<size_t>(selectedDashboard) < dashboards.size()) {
    dashboards[static_cast<size_t>(selectedDashboard)].ActivateAll();
  }
}

void GameUI::DisableAll() {
  SwitchNode(countdownText, false);
  SwitchNode(gamePopUp, false);
  SwitchNode(startGamePopUp, false);
  SwitchNode(pauseButton, false);
  SwitchNode(tachometerArrow2, false);
  SwitchNode(gasButton2, false);
  SwitchNode(mainObject, false);
  // Covers each layout, because the one that was shown is not remembered.
  for (Dashboard& dashboard : dashboards) dashboard.DisableAll();
}

}  // namespace game::UIHelp
