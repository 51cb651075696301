// The upgrade shop: five kinds of stages for the selected car, bought one after the other.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "audio_text/LocalizationManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuElements.h"
#include "menu/UIHelpUpgradeValues.h"
#include "platform/core/Runtime.h"
#include "progress/GameHelpParameters.h"
#include "progress/GameHelpPurchase.h"
#include "progress/SaturatingInt.h"
#include "ui/UIHelp.h"
#include "vehicle/VehicleController.h"

namespace game {

using MenuElements::SetInteractable;
using MenuElements::SetText;

namespace {

// One upgrade kind: its slot number is its index in kKinds.
struct UpgradeKind {
  // ChooseUpgrade compares its argument with this text, so a caller must pass exactly one of the
  // five spellings in kKinds.
  std::string_view type;
  // Joined to the car's id, this forms the key under which the installed stage is stored, for
  // example in UpdateUpgradeMenu and BuyUpgrade.
  std::string_view suffix;
  std::string_view nameKey;
  // Pointers to members let one table row pick its button on the page and its stage list in the
  // parameters, so the shop's methods need no branch for each kind.
  platform::Handle<platform::Button> UIHelp::UpgradeMenu::*button;
  std::vector<GameHelp::UpgradeParameter> GameHelp::AllUpgradeParameters::*stages;
};

// The order counts: _currentUpgradeSlot holds an index into this table, so moving a row changes
// which kind a slot number means.
const std::array<UpgradeKind, 5> kKinds{{
    {"engine", GameHelp::kEngineStage, "upgrade_engine", &UIHelp::UpgradeMenu::engineButton,
     &GameHelp::AllUpgradeParameters::engineUpgrades},
    {"turbo", GameHelp::kTurboStage, "upgrade_turbo", &UIHelp::UpgradeMenu::turboButton,
     &GameHelp::AllUpgradeParameters::turboUpgrades},
    {"transmission", GameHelp::kTransmissionStage, "upgrade_trans",
     &UIHelp::UpgradeMenu::transmissionButton,
     &GameHelp::AllUpgradeParameters::transmissionUpgrades},
    {"nitro", GameHelp::kNitroStage, "upgrade_nitro", &UIHelp::UpgradeMenu::nitroButton,
     &GameHelp::AllUpgradeParameters::nitroUpgrades},
    {"weight", GameHelp::kWeightStage, "upgrade_weight", &UIHelp::UpgradeMenu::weightButton,
     &GameHelp::AllUpgradeParameters::weightUpgrades},
}};

// Turns the stored slot into its table row. A slot outside 0 to 4 gives null, which both callers
// take as no kind chosen and leave early.
const UpgradeKind* KindOfSlot(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(kKinds.size())) return nullptr;
  return &kKinds[static_cast<size_t>(slot)];
}

}  // namespace

// Makes every kind's button usable, then disables the chosen one so that it reads as selected. The
// slot is set even without a UI. A type that matches no row leaves the slot as it was and all five
// buttons usable.
void MainMenuManager::ChooseUpgrade(std::string_view type, bool showMenu) {
  UIManager* ui = currentUIManager.Get();
  if (ui != nullptr) {
    for (const UpgradeKind& kind : kKinds)
      SetInteractable(ui->menuUI.upgradeMenu.*kind.button, true);
  }
  for (size_t slot = 0; slot < kKinds.size(); ++slot) {
    if (kKinds[slot].type != type) continue;
    if (ui != nullptr) SetInteractable(ui->menuUI.upgradeMenu.*kKinds[slot].button, false);
    _currentUpgradeSlot = static_cast<int32_t>(slot);
  }
  if (showMenu) UpdateUpgradeMenu();
}

// Writes the car's present figures first, then passes the chosen kind to SetStage. The figures are
// therefore refreshed even when no kind is chosen.
void MainMenuManager::UpdateUpgradeMenu() {
  const VehicleController* car = DisplayedCar();
  UIManager* ui = currentUIManager.Get();
  if (car == nullptr || ui == nullptr) return;
  const UIHelp::UpgradeMenu& page = ui->menuUI.upgradeMenu;
  const CarHelp::CarInfo& figures = car->carInfo;
  SetText(page.maxSpeedText, std::to_string(figures.MaxSpeed));
  SetText(page.accelerationText, std::to_string(figures.Acceleration));
  SetText(page.powerText, std::to_string(figures.Power));
  SetText(page.nitroTimeText, std::to_string(figures.nitroTime));
  SetText(page.massText, std::to_string(figures.Mass));
  const UpgradeKind* kind = KindOfSlot(_currentUpgradeSlot);
  if (kind == nullptr) return;
  // The key must be built just as in BuyUpgrade, since the page reads the entry that a purchase
  // writes.
  SetStage(LocalizationManager::Localized(kind->nameKey), car->carId + std::string(kind->suffix),
           &(UpgradeStages().*kind->stages));
}

// Fills the page for one of three cases: no stages at all, a next stage to offer, or every stage
// installed. Installed stages are stored as a 0-based index, with -1 for none, while the player
// sees them counted from 1.
void MainMenuManager::SetStage(const std::string& name, const std::string& key,
                               const std::vector<GameHelp::UpgradeParameter>* parameters) {
  UIManager* ui = currentUIManager.Get();
  const VehicleController* car = DisplayedCar();
  if (ui == nullptr || !gameAssets) return;
  UIHelp::UpgradeMenu& page = ui->menuUI.upgradeMenu;
  GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;

  // Shared by the two cases with nothing to buy: no purchase is possible and no added values are
  // previewed.
  const auto commonEnd = [&] {
    SetInteractable(page.buyButton, false);
    UIHelp::DisableAllAdditionalTexts(*ui);
  };

  if (parameters == nullptr || parameters->empty()) {
    SetText(page.nameText, LocalizationManager::Localized("upgrade_name_txt"));
    UIHelp::SwitchNode(page.priceAndLevelText, false);
    commonEnd();
    return;
  }

  // Looking at a kind for the first time already records it as "none installed" and saves, so
  // merely opening the page can write the progress.
  if (!progress.installedUpgrades.ContainsKey(key)) {
    progress.installedUpgrades.Add(key, -1);
    SaveGameData();
  }
  int32_t installed = -1;
  progress.installedUpgrades.TryGetValue(key, installed);
  const int32_t count = static_cast<int32_t>(parameters->size());
  const std::string stageText = LocalizationManager::Localized("upgrade_stage_txt");

  // With three stages, an installed index of 0 gives next = 1 and the text "2 | 3"; an index of 2
  // fails this test and falls through to the completed text "3 | 3".
  if (installed < count - 1) {
    // A stored index below -1 (a hand-edited file) still offers the first stage.
    const int32_t next = installed + 1 < 0 ? 0 : installed + 1;
    const GameHelp::UpgradeParameter& stage = (*parameters)[static_cast<size_t>(next)];
    if (car != nullptr) UIHelp::SetUpgradeValues(*ui, stage, car->carInfo, upgradesType);
    // An empty list shown earlier may have left this text switched off.
    UIHelp::EnableAllParents(UIHelp::NodeOf(page.priceAndLevelText));
    SetText(page.nameText, name + " - " + stageText + "  " + std::to_string(next + 1) + " | " +
                               std::to_string(count));
    // The hint compares the 0-based level with the stage's level, as the shop always did.
    if (progress.currentLevel >= stage.level && progress.currentMoney < stage.price) {
      // The hint appears when money alone is lacking; too low a level or enough money takes it
      // away.
      ShowUpgradeTapImage();
    } else {
      StopUpgradeTapImage();
    }
    SetText(page.priceAndLevelText,
            LocalizationManager::Localized("required_level") + " " + std::to_string(stage.level));
    SetText(page.priceTxt, std::to_string(stage.price));
    // Upgrades are for the player's own cars: another car on display is only looked at.
    SetInteractable(page.buyButton,
                    DisplayedCarOwned() && GameHelp::CanBuy(progress, stage.price, stage.level));
    return;
  }

  // The stored index comes from the player's file: it may be as large as an int holds.
  SetText(page.nameText, name + " - " + stageText + " " +
                             std::to_string(SaturatingAdd(installed, 1)) + " | " +
                             std::to_string(count));
  UIHelp::EnableAllParents(UIHelp::NodeOf(page.priceAndLevelText));
  SetText(page.priceAndLevelText, LocalizationManager::Localized("upgrade_price_level_txt"));
  // Nothing is for sale any more: the last stage's price would read as the price of more.
  SetText(page.priceTxt, "");
  // Without this the last stage's preview and a usable buy button could remain from the previous
  // display.
  commonEnd();
}

// Shows the hint and asks for its removal two seconds later; SetStage may remove it sooner.
void MainMenuManager::ShowUpgradeTapImage() {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr || !ui->menuUI.upgradeMenu.tapImage) return;
  ui->menuUI.upgradeMenu.tapImage->SetActive(true);
  Invoke("StopUpgradeTapImage", 2.0f, &MainMenuManager::StopUpgradeTapImage);
}

void MainMenuManager::StopUpgradeTapImage() {
  if (UIManager* ui = currentUIManager.Get())
    UIHelp::SwitchNode(ui->menuUI.upgradeMenu.tapImage, false);
}

// The event fires before any check, so its listeners hear of every call, even one that buys
// nothing. The car, kind and ownership are then checked before AddValues does the purchase.
void MainMenuManager::BuyUpgrade() {
  upgradeEvent.Invoke();
  const VehicleController* car = DisplayedCar();
  const UpgradeKind* kind = KindOfSlot(_currentUpgradeSlot);
  if (car == nullptr || kind == nullptr || !DisplayedCarOwned()) return;
  AddValues(car->carId + std::string(kind->suffix), UpgradeStages().*kind->stages);
}

// Installs the stage after the stored one: the index is recorded, the car's figures are changed
// and the price is taken. The page is redrawn only after that, because it reads all three, and the
// save comes last so that it holds the finished purchase.
void MainMenuManager::AddValues(const std::string& key,
                                const std::vector<GameHelp::UpgradeParameter>& parameters) {
  VehicleController* car = DisplayedCar();
  if (car == nullptr || !gameAssets) return;
  GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;
  int32_t installed = -1;
  progress.installedUpgrades.TryGetValue(key, installed);
  // A stored -5 gives -4, raised to 0, the first stage, as in SetStage. The largest int stays
  // where it is instead of overflowing and is then turned away by the size test.
  const int32_t next = std::max(SaturatingAdd(installed, 1), 0);
  // Only the buy button reaches here, and it is usable only while a next stage exists; a
  // stage past the list is never installed.
  if (next >= static_cast<int32_t>(parameters.size())) return;
  progress.installedUpgrades.Set(key, next);
  const GameHelp::UpgradeParameter& stage = parameters[static_cast<size_t>(next)];
  GameHelp::ApplyUpgradeStage(car->carInfo, stage, upgradesType);
  GameHelp::CheckCarParameters(*car);
  progress.currentMoney = SaturatingAdd(progress.currentMoney, -stage.price);
  ShowMoney();
  UpdateUpgradeMenu();
  SaveGameData();
}

}  // namespace game
