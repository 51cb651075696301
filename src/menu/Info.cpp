/*
 * Keeps the special members here, where MainMenuManager's own header is included, and names the
 * fields for Describe.
 */
#include "menu/Info.h"

#include "menu/MainMenuManager.h"

namespace game {

Info::Info() = default;
Info::Info(const Info&) = default;
Info::~Info() = default;

void Info::Describe(platform::Fields f) {
  f("mainCanvas", mainCanvas)("secondBoard", secondBoard)("menuManager", menuManager)(
      "showMenu", showMenu)("canShowMenu", canShowMenu);
}

}  // namespace game
