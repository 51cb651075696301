#pragma once
// The menu buttons, wired once when the menu scene is created: every click plays the menu's
// click sound (when sound is on) and then calls one operation of the menu controller.
namespace game {

class MenuActions;
class UIManager;

namespace UIHelp {

// Adds one click listener to each menu button that is set; calling it twice on the same
// holder would add every listener twice.
void AddListeners(UIManager& currentUIManager, MenuActions& menuManager);

}  // namespace UIHelp
}  // namespace game
