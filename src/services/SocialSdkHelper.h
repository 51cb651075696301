#pragma once
// The social service: initialised once per run; while its own screens cover the game, the
// game stands still.
namespace platform {
class Runtime;
}

namespace game::SocialSdkHelper {

void init(platform::Runtime& runtime);
// Initialisation finished: report the app activation, or log the failure.
void InitCallback(platform::Runtime& runtime);
// Time scale 1 while the game is shown, 0 while the service hides it.
void OnHideGame(platform::Runtime& runtime, bool isGameShown);

}  // namespace game::SocialSdkHelper
