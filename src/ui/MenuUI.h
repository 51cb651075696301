#pragma once
// The screens of the menu scene (the settings screen is also used in a race).
#include "platform/core/Fields.h"
#include "ui/panels/MainMenu.h"
#include "ui/panels/Map.h"
#include "ui/panels/SelectModes.h"
#include "ui/panels/SettingsMenu.h"
#include "ui/panels/ShowDemo.h"
#include "ui/panels/UpgradeMenu.h"

namespace game {

struct MenuUI {
  // Made, copied and destroyed in MenuUI.cpp, once for every holder of the screens.
  MenuUI();
  MenuUI(const MenuUI&);
  MenuUI& operator=(const MenuUI&);
  ~MenuUI();

  UIHelp::MainMenu mainMenu;  // garage and lobby
  UIHelp::SettingsMenu settingsMenu;
  UIHelp::UpgradeMenu upgradeMenu;
  UIHelp::SelectModes selectModes;  // choice of gearbox mode
  UIHelp::Map openMap;
  UIHelp::ShowDemo showDemo;  // demonstration videos of the three modes

  void Describe(platform::Fields f) {
    f("mainMenu", mainMenu)("settingsMenu", settingsMenu)("upgradeMenu", upgradeMenu)(
        "selectModes", selectModes)("openMap", openMap)("showDemo", showDemo);
  }
};

}  // namespace game
