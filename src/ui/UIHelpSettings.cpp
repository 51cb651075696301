#include "ui/UIHelpSettings.h"

#include "audio_text/LocaleSelector.h"
#include "audio_text/StoredSettings.h"
#include "platform/backend/Backend.h"
#include "platform/core/Runtime.h"
#include "platform/services/SettingsStore.h"
#include "ui/UIManager.h"

namespace game::UIHelp {

namespace {

constexpr float kClickDelaySeconds = 0.1f;

bool OnMobilePlatform(const platform::Runtime& runtime) {
  const auto* backend = runtime.module<platform::Backend>();
  return backend != nullptr && backend->isMobilePlatform();
}

// The button of the backend's default quality level (the last when no button has it).
int32_t DefaultQualityButton(const platform::Runtime& runtime,
                             const std::vector<SettingsMenu::SettingsButton>& buttons,
                             int32_t last) {
  const auto* backend = runtime.module<platform::Backend>();
  if (backend == nullptr) return last;
  const int level = backend->DefaultQualityLevel();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].qualitySettings == level) return static_cast<int32_t>(i);
  return OnMobilePlatform(runtime) ? 0 : last;
}

// The looks as laid out, before anything restyles a button.
void CaptureLooks(std::vector<SettingsMenu::SettingsButton>& entries) {
  for (SettingsMenu::SettingsButton& entry : entries) {
    const platform::Button* button = entry.button.Get();
    if (button == nullptr) continue;
    if (button->transition == platform::Transition::ColorTint) {
      entry.normColor = button->colors().normalColor;
    } else if (button->transition == platform::Transition::SpriteSwap) {
      const platform::Image* image = button->image();
      entry.normSprite = image != nullptr ? image->sprite : platform::Handle<platform::Sprite>();
    }
  }
}

// Numbers a row of settings buttons and wires each to `choose` (the interface holder and the
// row's index), followed by the row's own click, heard whatever the sound switch says.
template <typename Choose>
void WireRow(UIManager& uiManager, std::vector<SettingsMenu::SettingsButton>& entries,
             Choose choose) {
  CaptureLooks(entries);
  const platform::Handle<UIManager> holder(uiManager);
  for (size_t i = 0; i < entries.size(); ++i) {
    platform::Button* button = entries[i].button.Get();
    if (button == nullptr) continue;
    entries[i].indexNumber = static_cast<int32_t>(i);
    button->onClick.AddListener([holder, i, choose] {
      UIManager* ui = holder.Get();
      if (ui == nullptr) return;
      choose(*ui, i);
      if (platform::AudioSource* click = ui->clickSound.Get())
        click->PlayDelayed(kClickDelaySeconds);
    });
  }
}

}  // namespace

void ManageSettingsButtons(UIManager& uiManager) {
  WireRow(uiManager, uiManager.menuUI.settingsMenu.graphicsButtons, [](UIManager& ui, size_t i) {
    std::vector<SettingsMenu::SettingsButton>& live = ui.menuUI.settingsMenu.graphicsButtons;
    if (i >= live.size()) return;
    SetSettingsParameter(ui, live, live[i].indexNumber, StoredSettings::kCurrentQualityButton,
                         kQualityParameter);
  });
}

void ManageLanguageButtons(UIManager& uiManager) {
  std::vector<SettingsMenu::SettingsButton>& entries =
      uiManager.menuUI.settingsMenu.languageButtons;
  WireRow(uiManager, entries,
          [](UIManager& ui, size_t i) { SelectLanguage(ui, static_cast<int32_t>(i)); });
  const platform::SettingsStore* store = StoredSettings::StoreOf(uiManager.runtime());
  int32_t stored = store != nullptr ? store->GetInt(LocaleSelector::kLocaleKey, 0) : 0;
  if (stored < 0 || stored >= static_cast<int32_t>(entries.size())) stored = 0;
  ResetSettingsButtons(entries, stored);
}

void SelectLanguage(UIManager& uiManager, int32_t index) {
  std::vector<SettingsMenu::SettingsButton>& entries =
      uiManager.menuUI.settingsMenu.languageButtons;
  if (index < 0 || index >= static_cast<int32_t>(entries.size())) return;
  if (auto* selector = uiManager.runtime().FindComponent<LocaleSelector>())
    selector->ChangeLocale(index);
  ResetSettingsButtons(entries, index);
}

void SetSettingsParameter(UIManager& uiManager,
                          std::vector<SettingsMenu::SettingsButton>& settingsButtons, int32_t index,
                          std::string_view value, std::string_view type) {
  if (settingsButtons.empty()) return;
  platform::Runtime& rt = uiManager.runtime();
  platform::SettingsStore* store = StoredSettings::StoreOf(rt);
  const int32_t last = static_cast<int32_t>(settingsButtons.size()) - 1;
  if (index == -1) {
    // No choice stored yet (a first start, or the progress was erased): the platform's
    // first choice, the lowest on a phone and otherwise the highest the machine's renderer
    // holds the frame rate at. A click always selects the button clicked, stored or not.
    if (store == nullptr || !store->HasKey(value)) {
      index = DefaultQualityButton(rt, settingsButtons, last);
    } else {
      index = store->GetInt(value, 0);
    }
  }
  if (index > last) index = last;
  // A stored negative index (written by hand) counts as the first button.
  if (index < 0) index = 0;
  if (store != nullptr) store->SetInt(value, index);
  if (type == kQualityParameter)
    SetQuality(rt, settingsButtons[static_cast<size_t>(index)].qualitySettings);
  ResetSettingsButtons(settingsButtons, index);
}

void ResetSettingsButtons(std::vector<SettingsMenu::SettingsButton>& buttons,
                          int32_t currentButtonIndex) {
  platform::Button* chosen = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    platform::Button* button = buttons[i].button.Get();
    if (button == nullptr) continue;
    ChangeButtonColor(*button, buttons[i].normColor, buttons[i].normSprite.Get());
    if (static_cast<int32_t>(i) == currentButtonIndex) chosen = button;
  }
  if (buttons.empty() || chosen == nullptr) return;
  ChangeButtonColor(*chosen, chosen->colors().selectedColor,
                    chosen->spriteState.selectedSprite.Get());
}

void ChangeButtonColor(platform::Button& button, platform::Color color, platform::Sprite* sprite) {
  switch (button.transition) {
    case platform::Transition::SpriteSwap:
      if (sprite != nullptr) {
        if (platform::Image* image = button.image()) image->sprite = sprite;
      }
      break;
    case platform::Transition::ColorTint: {
      platform::ColorBlock block = button.colors();
      block.normalColor = color;
      button.SetColors(block);
      break;
    }
    default:
      break;
  }
}

void SetQuality(platform::Runtime& runtime, int32_t value) {
  platform::Backend* backend = runtime.module<platform::Backend>();
  if (backend == nullptr) return;
  // The backend rebuilds its graphics resources itself where that applies.
  backend->SetQualityLevel(value);
  if (!backend->isMobilePlatform()) backend->SetVerticalSync(false);
}

}  // namespace game::UIHelp
