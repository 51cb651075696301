#pragma once
// The race controller of a race scene. This holds the members the cars read and write:
// the race flags, the launch results, the perfect-shift count, the route to the racing
// screen and the events the cars fire. Set-up, countdown, race loop and results build on it.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "progress/GameAssets.h"
#include "ui/UIManager.h"
#include "vehicle/GameHelp.h"

namespace game {

class VehicleController;

class GameManager : public platform::ComponentOf<GameManager> {
 public:
  static constexpr std::string_view kTypeName = "GameManager";

  GameManager();
  GameManager(const GameManager&);
  ~GameManager() override;

  // The holder of the race screens.
  platform::Handle<::game::UIManager> UIManager;
  // A hidden scratch object reused by GetCorrectTransform.
  platform::Handle<platform::Transform> tempCarTransform;
  // The game-wide data asset, loaded by name on creation.
  platform::Handle<GameAssets> gameAssets;

  bool gameStarted = false;  // the green light has shown
  bool pause = false;
  bool pressGas = false;   // the dashboard's gas button is held
  bool pressGas2 = false;  // the launch gauge's gas button is held before the start
  bool playerPerfectStart = false;
  bool playerGoodStart = false;
  bool opponentPerfectStart = false;
  int32_t perfectShifts = 0;  // the player's perfect shifts in this race

  GameHelp::DragRaceEvent shiftUpEvent;
  GameHelp::DragRaceEvent shiftDownEvent;
  GameHelp::DragRaceEvent startNitroEvent;
  GameHelp::DragRaceEvent endNitroEvent;
  GameHelp::DragRaceEvent perfectShiftEvent;

  void Describe(platform::Fields f) override;

  // The up-shift timing notice of the race screen.
  void ShowGearText();
  // The car's position with its rotation corrected by the model's yaw offset, in the one
  // scratch transform (use it before the next call); nullptr without the scratch object.
  platform::Transform* GetCorrectTransform(const VehicleController& vehicleController);

  // The racing screen (inGameUI.gameUI of the holder) and the dashboard of this race (its
  // entry currentDashboard); nullptr when the holder is unset or the index is out of range.
  UIHelp::GameUI* RacingScreen() const;
  UIHelp::Dashboard* CurrentDashboard() const;
};

}  // namespace game
