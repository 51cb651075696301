/*
 * Defines the defaulted special members out of line, so including code only calls them.
 */
#include "ui/InGameUI.h"

namespace game {

InGameUI::InGameUI() = default;
InGameUI::InGameUI(const InGameUI&) = default;
InGameUI& InGameUI::operator=(const InGameUI&) = default;
InGameUI::~InGameUI() = default;

}  // namespace game
