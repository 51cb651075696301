#pragma once
// The menu controller of the menu scene. For now only the hand-off from a race: the results
// screen sets openUpgradeMenu before it loads the menu, and the menu opens the upgrade shop
// when it finds the flag set.

namespace game {

class MainMenuManager {
 public:
  static inline bool openUpgradeMenu = false;
};

}  // namespace game
