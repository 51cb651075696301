// The profile on the main page, the erasing of all progress and the rewarded coins.
#include <charconv>
#include <string>

#include "audio_text/LocalizationManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuElements.h"
#include "platform/core/Runtime.h"
#include "progress/GameHelpLevel.h"
#include "progress/GameHelpParameters.h"
#include "progress/SaturatingInt.h"
#include "services/RewardAd.h"
#include "ui/ControlBindings.h"
#include "ui/UIHelp.h"
#include "vehicle/VehicleController.h"

namespace game {

using MenuElements::SetText;

namespace {

constexpr int32_t kRewardedCoins = 100;
constexpr float kLevelUpNoticeSeconds = 3.0f;
// Handed over when the reward callback is registered; onRewardSuccess pays the same coins without
// looking at it.
constexpr std::string_view kRewardAction = "add coins";

// A single-precision value in the general format with up to seven significant digits:
// 1500 shows as 1500, 1234.5 as 1234.5, 12345678 as 1.234568e+07.
std::string GeneralFormat(float value) {
  // Seven significant digits of a float need at most 13 characters, as in -1.234568e-07, so the
  // conversion always fits and its error code needs no check.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}

}  // namespace

// Recomputes the level from the progress before showing it, so the texts and the fill bar below
// use the new value. The stored level is read first because CalculateLevel may change it, and the
// comparison needs the old one.
void MainMenuManager::UpdateProfileMenu() {
  if (!gameAssets) return;
  const int32_t storedLevel = gameAssets->valuesToSave.currentLevel;
  GameHelp::CalculateLevel(runtime(), *gameAssets);
  // The race raises the level on its results; should the profile ever find the player
  // higher, the player hears of it too.
  if (gameAssets->valuesToSave.currentLevel > storedLevel) ShowLevelUpNotice();
  ShowMoney();
  UIManager* ui = currentUIManager.Get();
  const GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;
  if (ui == nullptr) return;
  UIHelp::MainMenu& page = ui->menuUI.mainMenu;
  SetText(page.currentScore, std::to_string(progress.currentScore));
  const int32_t count = static_cast<int32_t>(levels().size());
  // The level always indexes the list (the level computation never moves past its end); a
  // level from a longer list of an older content is shown as nothing.
  if (count == 0 || progress.currentLevel < 0 || progress.currentLevel >= count) return;

  const platform::Vec2 limits = levels()[static_cast<size_t>(progress.currentLevel)].limits;
  if (platform::Image* fill = page.currentLevelFill.Get()) {
    if (progress.currentLevel + 1 == count) {
      // The last level has no next one to fill towards, so its bar is shown full.
      fill->SetFillAmount(1.0f);
    } else {
      // The share of the current level already covered: with limits 1000 to 3000 and a score of
      // 1500 it is 500 / 2000 = 0.25.
      fill->SetFillAmount((static_cast<float>(progress.currentScore) - limits.x) /
                          (limits.y - limits.x));
    }
  }
  const std::string levelWord = LocalizationManager::Localized("level");
  // Levels are stored from 0 and shown from 1, hence +1 here and +2 for the next level.
  SetText(page.currentLevel, levelWord + " " + std::to_string(progress.currentLevel + 1));
  // With 10 levels, stored level 8 still names level 10 as the next one, along with the score
  // limit that ends the current level; stored level 9 is the last and clears the text.
  if (count >= progress.currentLevel + 2) {
    SetText(page.nextLevel, levelWord + " " + std::to_string(progress.currentLevel + 2) + "\n(" +
                                GeneralFormat(limits.y) + ")");
  } else {
    SetText(page.nextLevel, "");
  }
}

// Uses the level as already raised by the caller: stored level 4 is announced as 5. Without the
// notice element nothing is shown and no timer is started.
void MainMenuManager::ShowLevelUpNotice() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr || !gameAssets) return;
  platform::Text* notice = ui->menuUI.mainMenu.levelUpNotice.Get();
  if (notice == nullptr) return;
  notice->text = LocalizationManager::Localized("level") + " " +
                 std::to_string(gameAssets->valuesToSave.currentLevel + 1) + "!";
  UIHelp::EnableAllParents(&notice->object());
  Invoke("HideLevelUpNotice", kLevelUpNoticeSeconds, &MainMenuManager::HideLevelUpNotice);
}

void MainMenuManager::HideLevelUpNotice() {
  if (UIManager* ui = currentUIManager.Get()) {
    UIHelp::SwitchNode(ui->menuUI.mainMenu.levelUpNotice, false);
  }
}

// The order matters: the progress is erased first, then the displayed car is removed and its index
// set to -1, so the menu does not refer to a car from before the reset. The stage keys are put
// back before the save, so the saved data already contains them.
void MainMenuManager::ResetAllData() {
  if (!gameAssets) return;
  gameAssets->valuesToSave.ResetAllData(runtime());
  // The erased settings held the player's keys too.
  Controls::ApplyStored(runtime());
  eraseAllDataEvent.Invoke();
  _currentCarInMenuIndex = -1;
  if (platform::SceneObject* car = currentCarInMenu.Get()) runtime().Destroy(*car);
  currentCarInMenu = nullptr;
  AddMissingStageKeys();
  SaveGameData();
}

// Builds one key per car and upgrade kind from the car's id and the kind's suffix, so two cars
// give ten keys. Cars without a template have no id to build from and are skipped.
void MainMenuManager::AddMissingStageKeys() {
  if (!gameAssets) return;
  GameAssets::UpgradesDictionary& upgrades = gameAssets->valuesToSave.installedUpgrades;
  for (const GameHelp::Car& car : cars()) {
    const VehicleController* carTemplate = car.vehicleController.Get();
    if (carTemplate == nullptr) continue;
    for (std::string_view suffix :
         {GameHelp::kEngineStage, GameHelp::kTurboStage, GameHelp::kTransmissionStage,
          GameHelp::kNitroStage, GameHelp::kWeightStage}) {
      upgrades.Add(carTemplate->carId + std::string(suffix), -1);
    }
  }
}

// The callback is registered before the ad is shown, so this object is already in place when the
// result arrives. Without an ad service the button does nothing.
void MainMenuManager::ShowRewardedAd() {
  RewardAd* ads = RewardAd::Instance.Get();
  if (ads == nullptr) return;
  ads->SetRewardCallback(*this, std::string(kRewardAction));
  ads->ShowRewardedAd();
}

// The only place that pays for an ad: a balance of 250 becomes 350, is shown at once and then
// saved.
void MainMenuManager::onRewardSuccess(const std::string& /*action*/) {
  if (!gameAssets) return;
  GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;
  // A plain + on a balance near the int32_t limit would be a signed overflow, which is undefined
  // behaviour in C++.
  progress.currentMoney = SaturatingAdd(progress.currentMoney, kRewardedCoins);
  ShowMoney();
  SaveGameData();
}

// Closing the ad changes nothing, because the coins depend on onRewardSuccess alone.
void MainMenuManager::onRewardClosed() {}

// The main page, the upgrade shop and the map each have their own notice element, so each needs
// its own method to hide it.
void MainMenuManager::CloseMenuAdNotAvailable() {
  if (UIManager* ui = currentUIManager.Get())
    UIHelp::SwitchNode(ui->menuUI.mainMenu.adNotAvailable, false);
}

void MainMenuManager::CloseUpgradeAdNotAvailable() {
  if (UIManager* ui = currentUIManager.Get())
    UIHelp::SwitchNode(ui->menuUI.upgradeMenu.adNotAvailable, false);
}

void MainMenuManager::CloseMapAdNotAvailable() {
  if (UIManager* ui = currentUIManager.Get())
    UIHelp::SwitchNode(ui->menuUI.openMap.adNotAvailable, false);
}

}  // namespace game
