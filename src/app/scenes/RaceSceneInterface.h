#pragma once
// The race scenes' screens: the screen holder "UI Manager" with the racing screen, the results
// and the pause menu, their sounds, the gauge faces, the line of the sound captions and the
// time-slip view.
#include "app/content/GameContent.h"

namespace platform {
class AudioSource;
class Scene;
}  // namespace platform
namespace game {
class GameManager;
class RaceTelemetry;
class SoundCaptions;
}  // namespace game

namespace app {

void AddRaceInterface(platform::Scene& scene, const GameContent& content,
                      platform::AudioSource& clickSound, game::GameManager& gm,
                      game::RaceTelemetry& telemetry, game::SoundCaptions& captions);

}  // namespace app
