#pragma once
// The settings page's rows that depend on the machine and the content: one graphics-quality
// button per engine quality level (named after the level) and one language button per
// language of the content (named in its own language), in the menu and in the race alike.
//
//   PrepareSettingsPage(ui, runtime);   // before the interface builder makes the elements
//   builder.Build(holderNode, ui);  ApplyInterfaceLayout(...);
//   FinishSettingsPage(ui, runtime);    // captions, and the language row spread across its list
#include "platform/core/Runtime.h"
#include "ui/UIManager.h"

namespace app {

void PrepareSettingsPage(game::UIManager& ui, platform::Runtime& runtime);
void FinishSettingsPage(game::UIManager& ui, platform::Runtime& runtime);

}  // namespace app
