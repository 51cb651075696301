#pragma once
// Show and hide several elements of a panel in one call, in the order given; unset elements
// are skipped.
#include "ui/UIHelp.h"

namespace game::UIHelp {

// Activates each element together with its ancestors.
template <class... Handles>
void ActivateEach(const Handles&... elements) {
  (Activate(elements), ...);
}

// Switches each element's own node off.
template <class... Handles>
void SwitchOffEach(const Handles&... elements) {
  (SwitchNode(elements, false), ...);
}

}  // namespace game::UIHelp
