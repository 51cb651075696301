#include "app/scenes/SettingsPage.h"

#include <algorithm>
#include <string>

#include "audio_text/LocalizedText.h"
#include "platform/backend/Backend.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

// Quality buttons when the device reports no quality levels.
constexpr int kFallbackQualityLevels = 3;
// Space between two language buttons (canvas units), and how many stand side by side.
constexpr float kLanguageGap = 8;
constexpr size_t kLanguageColumns = 3;

const platform::Backend* BackendOf(const platform::Runtime& runtime) {
  return runtime.module<platform::Backend>();
}

size_t LanguageCount(platform::Runtime& runtime) {
  auto* services = runtime.module<platform::Services>();
  return services != nullptr ? services->localization().availableLocales().size() : 0;
}

void SetCaption(const platform::Handle<platform::Button>& button, const std::string& words) {
  if (!button) return;
  if (auto* caption = button->object().GetComponentInChildren<platform::Text>(true))
    caption->text = words;
}

}  // namespace

void PrepareSettingsPage(game::UIManager& ui, platform::Runtime& runtime) {
  const platform::Backend* backend = BackendOf(runtime);
  const int levels = backend != nullptr && backend->QualityLevelCount() > 0
                         ? backend->QualityLevelCount()
                         : kFallbackQualityLevels;
  auto& quality = ui.menuUI.settingsMenu.graphicsButtons;
  quality.resize(static_cast<size_t>(levels));
  for (int i = 0; i < levels; ++i) quality[static_cast<size_t>(i)].qualitySettings = i;
  ui.menuUI.settingsMenu.languageButtons.resize(LanguageCount(runtime));
}

void FinishSettingsPage(game::UIManager& ui, platform::Runtime& runtime) {
  if (const platform::Backend* backend = BackendOf(runtime)) {
    auto& quality = ui.menuUI.settingsMenu.graphicsButtons;
    for (size_t i = 0; i < quality.size(); ++i) {
      const std::string name = backend->QualityLevelName(static_cast<int>(i));
      SetCaption(quality[i].button, name);
      // The device names its levels in English; the interface table translates them.
      if (!quality[i].button) continue;
      if (auto* caption = quality[i].button->object().GetComponentInChildren<platform::Text>(true))
        game::LocalizedText::Attach(*caption, name, game::LocalizedText::kInterfaceTable);
    }
  }
  auto* services = runtime.module<platform::Services>();
  if (services == nullptr) return;
  const auto& locales = services->localization().availableLocales();
  auto& languages = ui.menuUI.settingsMenu.languageButtons;
  // Each entry fills its parent, the list's rectangle: the buttons share it in rows of three
  // (fewer when there are fewer languages), the first row at the top.
  const size_t columns = std::min(kLanguageColumns, std::max<size_t>(languages.size(), 1));
  const size_t rows = (languages.size() + columns - 1) / columns;
  for (size_t i = 0; i < languages.size() && i < locales.size(); ++i) {
    SetCaption(languages[i].button, locales[i].name);
    if (!languages[i].button) continue;
    auto* rect = languages[i].button->object().GetComponent<platform::RectTransform>();
    if (rect == nullptr) continue;
    const float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
    const float across = static_cast<float>(columns), down = static_cast<float>(rows);
    rect->anchorMin = {column / across, 1 - (row + 1) / down};
    rect->anchorMax = {(column + 1) / across, 1 - row / down};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {-kLanguageGap, -kLanguageGap};
    rect->anchoredPosition = {};
  }
}

}  // namespace app
