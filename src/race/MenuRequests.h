#pragma once
// What a race asks of the menu scene it loads next. It lives here, beside the race that sets
// it, so that the race need not know the menu; the menu controller reads and clears it as
// MainMenuManager::openUpgradeMenu. Per thread, like all class-wide game state.
namespace game::MenuRequests {

// Open the upgrade shop once when the menu comes up.
inline thread_local bool openUpgradeMenu = false;

}  // namespace game::MenuRequests
