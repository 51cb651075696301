#pragma once
// The screens of a race scene. The results, pause and opponent-search panels join here.
#include "platform/core/Fields.h"
#include "ui/GameUI.h"

namespace game {

struct InGameUI {
  UIHelp::GameUI gameUI;  // the racing screen

  void Describe(platform::Fields f) { f("gameUI", gameUI); }
};

}  // namespace game
