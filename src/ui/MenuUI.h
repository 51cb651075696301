#pragma once
// The screens of the menu scene (the settings screen is also used in a race). The panel
// records of the garage, settings, upgrade shop, modes, map and demo screens join here.
#include "platform/core/Fields.h"

namespace game {

struct MenuUI {
  void Describe(platform::Fields) {}
};

}  // namespace game
