#pragma once
// The numbers of the content a race divides by, counts with or compares against, checked
// before the first frame: a number outside its range is a content fault naming its place
// (exit status 2), so that no content can make a race end before it starts, never end, drive
// a car backwards or make the arithmetic on it go wrong. docs/content-format.md lists the
// ranges.
#include <string>
#include <vector>

#include "app/content/SceneSettings.h"
#include "vehicle/CarHelp.h"

namespace app {

struct GameData;

// The tables and settings of game.json (the car templates are checked as they are built).
void CheckGameData(const GameData& data, const std::string& file);

// One car template; path names it ("cars[0].car").
struct CarTemplateNumbers {
  const game::CarHelp::CarInfo& carInfo;
  const std::vector<game::CarHelp::Gear>& gears;
  int32_t selectedDashboard;
  float startNitroTimeout;
};
void CheckCarTemplate(const CarTemplateNumbers& car, const std::string& file,
                      const std::string& path);

// The ranges, for the documentation and the tests.
inline constexpr int32_t kMaxTimerSeconds = 60;
inline constexpr float kMinRoadLength = 1.0f;
inline constexpr float kMaxFinishFlagDistance = 10000.0f;

}  // namespace app
