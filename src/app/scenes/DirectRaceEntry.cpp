/*
 * Waits for the menu scene to load, then prepares the stored state and switches to the race scene.
 * SceneLoaded is the trigger and Enter does the work in a fixed order: saved record, car choice,
 * car numbers, start timer, mode, and the scene load last.
 */
#include "app/scenes/DirectRaceEntry.h"

#include <string>

#include "app/scenes/BuildList.h"
#include "app/scenes/GarageNumbers.h"
#include "audio_text/StoredSettings.h"
#include "progress/GameAssets.h"
#include "race/RacePlatform.h"
#include "vehicle/GameModes.h"

namespace app {

DirectRaceEntry::DirectRaceEntry(std::shared_ptr<const GameContent> content, int mode, int carIndex)
    : content_(std::move(content)), mode_(mode), carIndex_(carIndex) {}

void DirectRaceEntry::SceneLoaded(platform::Runtime& runtime, platform::Scene& scene) {
  if (done_ || scene.buildIndex() != kMenuScene) return;
  // Set before Enter, so neither a later return to the menu nor an attempt that found no game data
  // leads to a second try.
  done_ = true;
  Enter(runtime);
}

void DirectRaceEntry::Enter(platform::Runtime& runtime) {
  game::GameAssets* found = game::GameAssets::Load(runtime);
  if (found == nullptr) {
    runtime.log().Error("No game data to start a race with.");
    return;
  }
  game::GameAssets& assets = *found;
  // Read first: the selected car goes into this same record, and a later read could overwrite it.
  game::GameAssets::LoadDataFromFile(runtime, assets.valuesToSave);
  // An index outside the list is kept: the race scene reports it and returns to the menu.
  assets.valuesToSave.selectedCar = carIndex_;
  StoreGarageNumbers(assets, *content_, carIndex_);
  game::race_platform::StoreInt(runtime, game::StoredSettings::kStartGameTimer,
                                content_->data.startGameTimer);
  game::GameModes::setMode(mode_);
  runtime.log().Info("Entering the race of mode " + std::to_string(mode_) + " with car " +
                     std::to_string(carIndex_));
  runtime.LoadScene(RaceSceneOf(mode_));
}

}  // namespace app
