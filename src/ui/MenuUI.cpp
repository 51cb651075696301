/*
 * Gives the struct of menu screens its defaulted special members, out of line.
 */
#include "ui/MenuUI.h"

namespace game {

MenuUI::MenuUI() = default;
MenuUI::MenuUI(const MenuUI&) = default;
MenuUI& MenuUI::operator=(const MenuUI&) = default;
MenuUI::~MenuUI() = default;

}  // namespace game
