#pragma once
// The scenes of the game in build order: "Splash" (0), "Menu" (1), "Level 1" to "Level 3"
// (2-4, one per gearbox mode). Each assembler turns the content into the scene's objects.
#include <array>
#include <memory>
#include <string_view>

#include "app/content/GameContent.h"
#include "platform/core/Runtime.h"

namespace app {

inline constexpr std::array<std::string_view, 5> kBuildList{"Splash", "Menu", "Level 1", "Level 2",
                                                            "Level 3"};
inline constexpr int kSplashScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kFirstRaceScene = 2;

// Adds the build list to the runtime; the assemblers keep the content alive.
void RegisterScenes(platform::Runtime& runtime, std::shared_ptr<const GameContent> content);

}  // namespace app
