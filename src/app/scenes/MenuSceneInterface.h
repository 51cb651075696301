#pragma once
// The menu scene's screens: the screen holder "UI Manager" with every element of the menu
// pages and the demo page's videos, the hint overlay "Info" over the garage, the share button
// of the main page, and, once the scene's other parts stand, the player settings, the best
// times and the layout.
#include "app/content/GameContent.h"

namespace platform {
class AudioSource;
class Scene;
}  // namespace platform
namespace game {
class Info;
class MainMenuManager;
class UIManager;
}  // namespace game

namespace app {

game::UIManager& AddMenuScreens(platform::Scene& scene, platform::AudioSource& click);
game::Info& AddHintOverlay(platform::Scene& scene);
void AddShareButton(platform::Scene& scene);
// Last, so the share button and the player settings (menuUI.settingsMenu.playerSettings.*) are
// laid out with the rest.
void FinishMenuScreens(platform::Scene& scene, const GameContent& content,
                       game::MainMenuManager& menu);

}  // namespace app
