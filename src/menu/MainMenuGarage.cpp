// The garage: the car on display, its figures, browsing, buying and selecting.
#include <algorithm>
#include <array>
#include <string>

#include "audio_text/LocalizationManager.h"
#include "audio_text/SoundManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuElements.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsModule.h"
#include "progress/GameHelpParameters.h"
#include "progress/GameHelpPurchase.h"
#include "progress/SaturatingInt.h"
#include "vehicle/VehicleController.h"

namespace game {

using MenuElements::SetInteractable;
using MenuElements::SetOnlyListener;
using MenuElements::SetText;

namespace {

// Each suffix is joined to a car's id to make one key in installedUpgrades.
constexpr std::array<std::string_view, 5> kStageSuffixes{
    GameHelp::kEngineStage, GameHelp::kTurboStage, GameHelp::kTransmissionStage,
    GameHelp::kNitroStage, GameHelp::kWeightStage};

}  // namespace

// Replaces the car on display with a copy of the one at this index. A car already shown is left
// alone, so a caller that needs a fresh load first sets _currentCarInMenuIndex to -1.
void MainMenuManager::LoadCar(int32_t index) {
  // An index outside the list (a stored selection from a longer car list) shows nothing new.
  if (cars().empty() || index < 0 || index >= static_cast<int32_t>(cars().size())) return;
  const VehicleController* carTemplate = cars()[static_cast<size_t>(index)].vehicleController.Get();
  // These tests come before the old car is destroyed, so a request that cannot be met leaves the
  // display as it is.
  if (carTemplate == nullptr || index == _currentCarInMenuIndex || !carSpawnPoint) return;

  platform::Runtime& rt = runtime();
  _currentCarInMenuIndex = index;
  if (platform::SceneObject* old = currentCarInMenu.Get()) rt.Destroy(*old);
  currentCarInMenu = nullptr;

  const platform::Transform& spawn = *carSpawnPoint;
  // The spawn point itself is used when there is no physics module or the ray finds no ground
  // below it.
  platform::Vec3 position = spawn.position();
  platform::RaycastHit hit;
  if (auto* physics = rt.module<platform::PhysicsModule>();
      physics != nullptr && physics->Raycast(rt, spawn.position(), platform::Vec3::Down(), hit)) {
    position = hit.point + platform::Vec3::Up() * 0.01f;
  }
  const platform::SceneObject& templateObject = carTemplate->object();
  platform::SceneObject& car = rt.Instantiate(templateObject, position, spawn.rotation());
  car.SetName(templateObject.name());
  currentCarInMenu = &car;

  if (gameAssets) {
    if (VehicleController* controller = car.GetComponent<VehicleController>()) {
      // The stage keys are put in place before gameAssets goes to LoadCarParameters, and the
      // figures are written to the page last, after CheckCarParameters has had the controller.
      EnsureStageKeys(controller->carId);
      GameHelp::LoadCarParameters(*controller, *gameAssets, UpgradeStages(), upgradesType);
      GameHelp::CheckCarParameters(*controller);
      updateCarParameters(*controller);
    }
  }
}

// Gives a car its stage keys, with -1 for those newly added, and saves only if something was
// added. The caller must have gameAssets, which is used here without a test.
void MainMenuManager::EnsureStageKeys(const std::string& carId) {
  GameAssets::UpgradesDictionary& upgrades = gameAssets->valuesToSave.installedUpgrades;
  bool added = false;
  for (std::string_view suffix : kStageSuffixes) {
    // Add stands on the left of the || so that it runs for every suffix. The other way round, the
    // first added key would short-circuit the rest and leave them out.
    added = upgrades.Add(carId + std::string(suffix), -1) || added;
  }
  if (added) SaveGameData();
}

void MainMenuManager::updateCarParameters(const VehicleController& carController) {
  UIManager* ui = currentUIManager.Get();
  if (ui == nullptr) return;
  const UIHelp::MainMenu& page = ui->menuUI.mainMenu;
  const CarHelp::CarInfo& figures = carController.carInfo;
  SetText(page.maxSpeedText, std::to_string(figures.MaxSpeed));
  SetText(page.accelerationText, std::to_string(figures.Acceleration));
  SetText(page.powerText, std::to_string(figures.Power));
  SetText(page.nitroTimeText, std::to_string(figures.nitroTime));
  SetText(page.massText, std::to_string(figures.Mass));
}

// Sets the page for the car on display in one of two forms: an owned car can be selected or raced,
// any other can be bought. Both forms use selectCarButton, so its listener is replaced on each
// call.
void MainMenuManager::UpdateCarMenu() {
  UIManager* ui = currentUIManager.Get();
  const VehicleController* shown = DisplayedCar();
  if (ui == nullptr || shown == nullptr || !gameAssets || _currentCarInMenuIndex < 0 ||
      _currentCarInMenuIndex >= static_cast<int32_t>(cars().size()))
    return;
  UIHelp::MainMenu& page = ui->menuUI.mainMenu;
  const GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;
  const GameHelp::Car& car = cars()[static_cast<size_t>(_currentCarInMenuIndex)];
  // Ownership is looked up by carId, whereas selectedCar holds an index into the car list; the two
  // must not be compared with each other.
  const bool owned = std::find(progress.purchasedCars.begin(), progress.purchasedCars.end(),
                               shown->carId) != progress.purchasedCars.end();
  SetText(page.carName, car.name);

  if (owned) {
    UIHelp::SwitchNode(page.upgradeBtn, true);
    UIHelp::SwitchNode(page.selectBtn, true);
    UIHelp::SwitchNode(page.buyImage, false);
    CloseInfoCanvas();
    const bool selected = _currentCarInMenuIndex == progress.selectedCar;
    SetText(page.carStatus, "");
    // Selecting and racing exclude each other: the selected car can only be raced, and an owned
    // car that is not selected must be selected first.
    SetInteractable(page.selectCarButton, !selected);
    SetInteractable(page.selectBtn, !selected);
    const std::string caption = LocalizationManager::Localized(selected ? "selected" : "select");
    SetText(page.selectButtonText, caption);
    SetText(page.selectCarTxt2, caption);
    SetInteractable(page.raceButton, selected);
    // The upgradeBtn switched on above for owned cars goes off again here, which leaves it to the
    // selected car.
    if (!selected) {
      UIHelp::SwitchNode(page.upgradeBtn, false);
      UIHelp::SwitchNode(page.upgradeButton, false);
    }
    SetOnlyListener(page.selectCarButton, [this] { SelectCar(); });
    SetOnlyListener(page.selectBtn, [this] { SelectCar(); });
    return;
  }

  UIHelp::SwitchNode(page.upgradeBtn, false);
  UIHelp::SwitchNode(page.selectBtn, false);
  UIHelp::SwitchNode(page.buyImage, true);
  SetText(page.selectButtonText, LocalizationManager::LocalizedOr("buy", "Buy"));
  SetOnlyListener(page.selectCarButton, [this] { BuyCar(); });
  SetText(page.carStatus,
          LocalizationManager::Localized("required_level") + " " + std::to_string(car.level));
  SetText(page.carPriceTxt, std::to_string(car.price));
  // The price and level tests are made here, and their result reaches BuyCar only through the
  // state of the buttons.
  const bool affordable = GameHelp::CanBuy(progress, car.price, car.level);
  SetInteractable(page.selectCarButton, affordable);
  SetInteractable(page.selectBtn, affordable);
}

// Steps through the list and wraps at both ends: "+" goes forward, and any other text goes back.
// With five cars, "+" from index 4 gives 0 and a step back from 0 gives 4.
void MainMenuManager::ChangeCar(std::string_view type) {
  if (cars().empty()) return;
  const int32_t last = static_cast<int32_t>(cars().size()) - 1;
  int32_t index = 0;
  if (type == "+") {
    index = _currentCarInMenuIndex + 1 > last ? 0 : _currentCarInMenuIndex + 1;
  } else {
    index = _currentCarInMenuIndex - 1 < 0 ? last : _currentCarInMenuIndex - 1;
  }
  LoadCar(index);
  UpdateCarMenu();
  if (UIManager* ui = currentUIManager.Get(); ui != nullptr && gameAssets)
    SetInteractable(ui->menuUI.mainMenu.raceButton, index == gameAssets->valuesToSave.selectedCar);
}

// Pays for the car on display, records it as owned and selects it. Price and level are not tested
// again, so this must be reached through a button that UpdateCarMenu has made interactable.
void MainMenuManager::BuyCar() {
  const VehicleController* shown = DisplayedCar();
  if (shown == nullptr || !gameAssets || _currentCarInMenuIndex < 0 ||
      _currentCarInMenuIndex >= static_cast<int32_t>(cars().size()))
    return;
  GameAssets::ValuesToSave& progress = gameAssets->valuesToSave;
  const GameHelp::Car& car = cars()[static_cast<size_t>(_currentCarInMenuIndex)];
  // The price is added negated: 500 with a price of 200 leaves 300.
  progress.currentMoney = SaturatingAdd(progress.currentMoney, -car.price);
  ShowMoney();
  // The id must be in the list before SelectCar runs, because UpdateCarMenu looks there to choose
  // between the owned and the buying form.
  progress.purchasedCars.push_back(shown->carId);
  carPurchaseEvent.Invoke();
  SelectCar();
  SaveGameData();
  if (UIManager* ui = currentUIManager.Get())
    SetInteractable(ui->menuUI.mainMenu.upgradeButton, progress.selectedCar != -1);
}

void MainMenuManager::SelectCar() {
  if (!gameAssets) return;
  if (SoundManager::Sound(runtime())) {
    if (platform::AudioSource* click = clickSound.Get()) click->Play();
  }
  // The new selection is stored before the event, the page refresh and the save, so that all three
  // work with the new value.
  gameAssets->valuesToSave.selectedCar = _currentCarInMenuIndex;
  carSelectEvent.Invoke();
  UpdateCarMenu();
  SaveGameData();
}

}  // namespace game
