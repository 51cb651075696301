#pragma once
// The time-slip view on the race's results screen, and its "Time slip" button and "New best!"
// line (race/TimeSlipView fills them).
namespace platform {
class Scene;
}
namespace game {
class GameManager;
class RaceTelemetry;
class UIManager;
}  // namespace game

namespace app {

void AddTimeSlipView(platform::Scene& scene, game::UIManager& ui, game::GameManager& gm,
                     game::RaceTelemetry& telemetry);

}  // namespace app
