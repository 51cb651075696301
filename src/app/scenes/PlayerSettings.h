#pragma once
// The settings this game adds to the design's settings page: the ghost car, the interface
// size and the accessibility switches (colour-safe look, reduced motion, sound captions).
namespace platform {
class Canvas;
class Runtime;
}  // namespace platform
namespace game {
class UIManager;
}

namespace app {

// Below the settings page's own controls; the interface size applies to the holder's canvas.
void AddPlayerSettings(game::UIManager& ui, platform::Runtime& runtime);

}  // namespace app
