#pragma once
// The side of a race controller that the cars and their finish triggers see: the race flags
// and launch results they read, the perfect shifts they count, the events they fire and the
// racing screen they draw their gauges on. The race controller implements it; a car outside
// a race (the garage's display car) has none.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "vehicle/GameHelp.h"

namespace game {

class VehicleController;
namespace UIHelp {
struct Dashboard;
struct GameUI;
}  // namespace UIHelp

class RaceControl : public platform::Component {
 public:
  bool gameStarted = false;
  bool pause = false;
  bool pressGas = false;   // the dashboard's gas button is held
  bool pressGas2 = false;  // the launch gauge's gas button is held before the start
  bool playerPerfectStart = false;
  bool playerGoodStart = false;
  bool opponentPerfectStart = false;
  bool canCarAdd = true;
  bool isGameRunning = true;
  int32_t perfectShifts = 0;  // the player's perfect shifts in this race
  platform::Handle<platform::Transform> playerCar;
  platform::Handle<platform::Transform> opponentCar;

  GameHelp::DragRaceEvent shiftUpEvent;
  GameHelp::DragRaceEvent shiftDownEvent;
  GameHelp::DragRaceEvent perfectShiftEvent;
  GameHelp::DragRaceEvent startNitroEvent;
  GameHelp::DragRaceEvent endNitroEvent;

  // The racing screen and the dashboard of this race; nullptr when there is none.
  virtual UIHelp::GameUI* RacingScreen() const = 0;
  virtual UIHelp::Dashboard* CurrentDashboard() const = 0;
  // The up-shift timing notice of the race screen.
  virtual void ShowGearText() = 0;
  // The car's position with its rotation corrected by the model's yaw offset, in one scratch
  // transform (use it before the next call); nullptr without the scratch object.
  virtual platform::Transform* GetCorrectTransform(const VehicleController& vehicleController) = 0;
};

}  // namespace game
