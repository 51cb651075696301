#include "menu/BestTimesBoard.h"

#include "audio_text/LocalizationManager.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "race/TimeSlip.h"
#include "vehicle/GameModes.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

constexpr const char* kModeNames[] = {"Manual", "Robotic", "Automatic"};

// The mode's name as the modes page writes it, in the player's language.
std::string ModeName(platform::Runtime& runtime, int mode) {
  const char* english = kModeNames[mode - 1];
  auto* services = runtime.module<platform::Services>();
  if (services == nullptr) return english;
  auto text = services->localization().GetString("Interface", english);
  return text ? *text : std::string(english);
}

std::string Seconds(float time) {
  char buf[32];
  return std::string(FormatSlipTime(time, buf));
}

}  // namespace

void BestTimesBoard::Describe(platform::Fields f) {
  f("menu", menu)("garageText", garageText)("times", times);
}

void BestTimesBoard::OnStart() {
  auto* services = runtime().module<platform::Services>();
  if (services == nullptr) return;
  times = BestTimes::Load(services->dataFolder(), runtime().log());
}

void BestTimesBoard::OnEnable() {
  // The next frame writes the line again: the language may have changed while it was hidden,
  // and changes while it is shown are heard.
  shownCar_.clear();
  platform::Handle<BestTimesBoard> self(this);
  languageListener_.Listen(runtime(), [self] {
    if (self) self->shownCar_.clear();
  });
}

void BestTimesBoard::OnDisable() { languageListener_.Stop(); }

void BestTimesBoard::OnFrame() {
  // The garage line follows the car on show.
  const MainMenuManager* m = menu.Get();
  const platform::SceneObject* shown = m != nullptr ? m->currentCarInMenu.Get() : nullptr;
  const VehicleController* car =
      shown != nullptr ? shown->GetComponent<VehicleController>() : nullptr;
  if (car == nullptr || car->carId == shownCar_) return;
  shownCar_ = car->carId;
  ShowGarage();
}

void BestTimesBoard::ShowGarage() {
  if (!garageText) return;
  std::string line = LocalizationManager::LocalizedOr("best_times", "Best times") + ":";
  for (int mode = GameModes::MANUAL; mode <= GameModes::AUTOMATIC; ++mode) {
    const BestTime* best = times.Find(shownCar_, mode);
    line += "   " + ModeName(runtime(), mode) + " " +
            (best != nullptr && best->finishTime >= 0 ? Seconds(best->finishTime) + " s" : "-");
  }
  garageText->text = line;
}

}  // namespace game
