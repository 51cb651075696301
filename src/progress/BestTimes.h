#pragma once
// The player's best times per car and gearbox mode: finish time, reaction time and trap
// speed, each the best of its own (a best reaction may come from another race than the best
// finish). Kept in "BestTimes.json" of the data folder, beside the game data.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace game {

struct BestTime {
  static constexpr float kNone = -1;

  std::string carId;
  int32_t mode = 0;  // the gearbox mode, 1 to 3
  float finishTime = kNone;
  float reactionTime = kNone;
  float trapSpeed = kNone;

  void Describe(platform::Fields f) {
    f("carId", carId)("mode", mode)("finishTime", finishTime)("reactionTime", reactionTime)(
        "trapSpeed", trapSpeed);
  }
};

struct BestTimes {
  static constexpr std::string_view kFileName = "BestTimes.json";

  // Which of the bests a race improved.
  struct Improved {
    bool finish = false;
    bool reaction = false;
    bool trap = false;
  };

  std::vector<BestTime> entries;

  void Describe(platform::Fields f) { f("entries", entries); }

  // The entry of the car in the mode; nullptr when it has none yet.
  const BestTime* Find(std::string_view carId, int32_t mode) const;
  // Folds a finished race in (a value of kNone, a mark not reached, is left out).
  Improved Record(std::string_view carId, int32_t mode, float finishTime, float reactionTime,
                  float trapSpeed);

  // The file of the folder; an empty record when there is none or it cannot be read (it is
  // then kept aside).
  static BestTimes Load(const std::filesystem::path& folder, platform::Log& log);
  bool Save(const std::filesystem::path& folder, platform::Log& log);
};

}  // namespace game
