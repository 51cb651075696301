#pragma once
// The graphics-quality buttons of the settings screen: exactly one shows as selected;
// clicking another selects it, applies its engine quality level and stores the choice,
// which every new screen holder applies again. The language buttons beside them work alike.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "ui/panels/SettingsMenu.h"

namespace platform {
class Runtime;
}

namespace game {

class UIManager;

namespace UIHelp {

inline constexpr std::string_view kQualityParameter = "quality";

// Set-up, once per holder: captures each button's laid-out look and wires its click.
void ManageSettingsButtons(UIManager& uiManager);

// Selects entry index of settingsButtons (-1: the stored choice under the key value), stores
// it, applies it when type is "quality", and restyles the row. Without a stored choice, -1 is
// the first button on a phone and the last one elsewhere; a stored index past the end is the
// last entry. An empty list changes nothing.
void SetSettingsParameter(UIManager& uiManager,
                          std::vector<SettingsMenu::SettingsButton>& settingsButtons, int32_t index,
                          std::string_view value, std::string_view type);

// Entry currentButtonIndex in its selected look, every other entry in its normal look.
void ResetSettingsButtons(std::vector<SettingsMenu::SettingsButton>& buttons,
                          int32_t currentButtonIndex);

// Gives the button this normal look: its normal tint colour, or (sprite swap) this sprite
// when one is given.
void ChangeButtonColor(platform::Button& button, platform::Color color, platform::Sprite* sprite);

// The language buttons: entry i selects language i of the content (the stored "LocaleKey"
// index) through the scene's language selector. Set-up, once per holder: captures the looks,
// wires the clicks and shows the stored language as selected (the first one when the stored
// index names no language, as the selector falls back to it).
void ManageLanguageButtons(UIManager& uiManager);
// Changes the language to entry index and shows it as the selected one.
void SelectLanguage(UIManager& uiManager, int32_t index);

// Switches the engine to quality level value; off a phone vertical sync goes off as well.
void SetQuality(platform::Runtime& runtime, int32_t value);

}  // namespace UIHelp
}  // namespace game
