#pragma once
// The screen holder "UI Manager" that the menu and the race scenes share: its node with the
// interface holder, and every element of its records built by the interface builder. Kept in
// one source so that the interface holder's large records are made, copied and destroyed in
// one place, not in each scene's assembler.
//
//   game::UIManager& ui = AddScreenHolder(scene);
//   ... settings that the elements are built from ...
//   const std::vector<std::string> unbuilt = BuildScreens(ui, kHiddenAtStart);
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform
namespace game {
class UIManager;
}

namespace app {

game::UIManager& AddScreenHolder(platform::Scene& scene);
// Prepares the settings page, then builds the element of each record path, hiding those
// listed until the game shows them. Returns the paths no element could be built for.
std::vector<std::string> BuildScreens(game::UIManager& ui,
                                      std::span<const std::string_view> hiddenAtStart);
// The screens keep clear of the display's unsafe edges.
void KeepScreensInSafeArea(platform::SceneObject& holderNode);

}  // namespace app
