#include "ui/GameUI.h"

#include "ui/UIHelp.h"

namespace game::UIHelp {

void GameUI::ActivateAll(int selectedDashboard) {
  SwitchNode(mainObject, true);
  if (!dashboards.empty() && selectedDashboard >= 0 &&
      static_cast<size_t>(selectedDashboard) < dashboards.size()) {
    dashboards[static_cast<size_t>(selectedDashboard)].ActivateAll();
  }
}

void GameUI::DisableAll() {
  SwitchNode(mainObject, false);
  for (Dashboard& dashboard : dashboards) dashboard.DisableAll();
}

}  // namespace game::UIHelp
