// The menu tells the player when the progress cannot be saved (a read-only data folder, a full
// disk): the progress is then held in memory only, and every later save tries again.
#include <cerrno>
#include <string>

#include "audio_text/LocalizationManager.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "ui/UIHelp.h"

namespace game {

namespace {

// The reason in the player's words: the two that the player can mend by name, else the
// system's own message.
std::string ReasonOf(const platform::SaveStatus::Failure& failure) {
  switch (failure.errorNumber) {
    case ENOSPC:
    case EDQUOT:
      return LocalizationManager::LocalizedOr("save_failed_full", "the disk is full");
    case EROFS:
    case EACCES:
    case EPERM:
      return LocalizationManager::LocalizedOr("save_failed_read_only",
                                              "the data folder cannot be written to");
    default:
      return failure.detail;
  }
}

}  // namespace

void MainMenuManager::ShowSaveProblem() {
  auto* services = runtime().module<platform::Services>();
  UIManager* ui = currentUIManager.Get();
  if (services == nullptr || ui == nullptr) return;
  // Looked at again only when the failures or the language changed.
  const uint64_t changes = services->saveStatus().changes();
  const int locale = services->localization().selectedLocaleIndex();
  if (changes == shownSaveChanges_ && locale == shownSaveLocale_) return;
  shownSaveChanges_ = changes;
  shownSaveLocale_ = locale;
  const auto failures = services->saveStatus().failures();
  if (failures.empty()) {
    UIHelp::SwitchNode(ui->menuUI.mainMenu.saveNotice, false);
    return;
  }
  platform::Text* notice = ui->menuUI.mainMenu.saveNotice.Get();
  if (notice == nullptr) return;
  const std::string reason[] = {ReasonOf(failures.front())};
  notice->text = platform::Localization::FormatArguments(
      LocalizationManager::LocalizedOr("save_failed", "Progress can't be saved: {0}"), reason);
  // Its own switch only: the notice shows whenever the main page does.
  UIHelp::SwitchNode(ui->menuUI.mainMenu.saveNotice, true);
}

}  // namespace game
