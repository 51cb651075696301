#pragma once
// The screens of a race scene.
#include "platform/core/Fields.h"
#include "ui/GameUI.h"
#include "ui/panels/GameOver.h"
#include "ui/panels/Pause.h"
#include "ui/panels/PreGameTimer.h"

namespace game {

struct InGameUI {
  // Made, copied and destroyed in InGameUI.cpp, once for every holder of the screens.
  InGameUI();
  InGameUI(const InGameUI&);
  InGameUI& operator=(const InGameUI&);
  ~InGameUI();

  UIHelp::GameUI gameUI;      // the racing screen
  UIHelp::GameOver gameOver;  // the results screen
  UIHelp::Pause pauseMenu;
  UIHelp::PreGameTimer preGameTimer;  // the opponent search before the countdown

  void Describe(platform::Fields f) {
    f("gameUI", gameUI)("gameOver", gameOver)("pauseMenu", pauseMenu)("preGameTimer", preGameTimer);
  }
};

}  // namespace game
