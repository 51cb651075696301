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

// The race scene of a gearbox mode (1 manual, 2 robotic, 3 automatic): "Level 1" to "Level 3";
// -1 for another number.
int RaceSceneOf(int mode);

// Goes straight to the race of that mode, as the modes page would after its hand-over (tests,
// tools): selects the mode and requests its scene, which loads at the end of the frame. The
// progress record must name a car (selectedCar) for the race to have one. False for a mode
// that does not exist.
bool EnterRace(platform::Runtime& runtime, int mode);

}  // namespace app
