#pragma once
// The menu buttons, wired once when the menu scene is created: every click plays the menu's
// click sound (when sound is on) and then calls one operation of the menu controller. The
// keys press the same buttons.
namespace platform {
class Component;
}  // namespace platform

namespace game {

class MenuActions;
class UIManager;

namespace UIHelp {

// Adds one click listener to each menu button that is set; calling it twice on the same
// holder would add every listener twice.
void AddListeners(UIManager& currentUIManager, MenuActions& menuManager);

// Binds the keys of the controls to the menu buttons that carry them out (KeyMap.h), for as
// long as the menu controller lives.
void BindMenuKeys(UIManager& currentUIManager, platform::Component& menuManager);

}  // namespace UIHelp
}  // namespace game
