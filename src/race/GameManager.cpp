#include "race/GameManager.h"

#include "vehicle/VehicleController.h"

namespace game {

GameManager::GameManager() = default;
GameManager::GameManager(const GameManager&) = default;
GameManager::~GameManager() = default;

void GameManager::Describe(platform::Fields f) {
  f("UIManager", UIManager)("tempCarTransform", tempCarTransform)("gameAssets", gameAssets)(
      "gameStarted", gameStarted)("pause", pause)("pressGas", pressGas)("pressGas2", pressGas2)(
      "playerPerfectStart", playerPerfectStart)("playerGoodStart", playerGoodStart)(
      "opponentPerfectStart", opponentPerfectStart)("perfectShifts", perfectShifts);
}

void GameManager::ShowGearText() {
  // The timing notice ("too early", "too late") belongs to the in-race controls and arrives
  // with them; the cars only need the call.
}

platform::Transform* GameManager::GetCorrectTransform(const VehicleController& vehicleController) {
  platform::Transform* temp = tempCarTransform.Get();
  if (temp == nullptr || !vehicleController.attached()) return nullptr;
  const platform::Transform& car = vehicleController.transform();
  temp->SetPosition(car.position());
  temp->SetRotation(car.rotation() * platform::Quat::AngleAxis(vehicleController.rotationOffset,
                                                               platform::Vec3::Up()));
  return temp;
}

UIHelp::GameUI* GameManager::RacingScreen() const {
  ::game::UIManager* holder = UIManager.Get();
  return holder == nullptr ? nullptr : &holder->inGameUI.gameUI;
}

UIHelp::Dashboard* GameManager::CurrentDashboard() const {
  ::game::UIManager* holder = UIManager.Get();
  if (holder == nullptr) return nullptr;
  auto& dashboards = holder->inGameUI.gameUI.dashboards;
  if (holder->currentDashboard < 0 ||
      static_cast<size_t>(holder->currentDashboard) >= dashboards.size()) {
    return nullptr;
  }
  return &dashboards[static_cast<size_t>(holder->currentDashboard)];
}

}  // namespace game
