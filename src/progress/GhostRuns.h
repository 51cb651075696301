#pragma once
// The best run per car and gearbox mode as the ghost replays it: the distance the car had
// covered, sampled at a fixed interval from the green light to the finish. A race of 20 s is
// 200 numbers, a few kB in "Ghosts.json" of the data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace game {

struct GhostRun {
  std::string carId;
  int32_t mode = 0;
  float finishTime = -1;
  float interval = 0.1f;        // seconds between samples
  std::vector<float> distance;  // covered distance at 0, interval, 2 interval, ...

  void Describe(platform::Fields f) {
    f("carId", carId)("mode", mode)("finishTime", finishTime)("interval", interval)("distance",
                                                                                    distance);
  }

  // The covered distance t seconds after the green light (held at the last sample).
  float DistanceAt(float t) const;
};

struct GhostRuns {
  static constexpr std::string_view kFileName = "Ghosts.json";
  // More samples than this is no run of this game (an hour at 0.1 s): such a file is cut.
  static constexpr size_t kMaxSamples = 36000;

  std::vector<GhostRun> runs;

  void Describe(platform::Fields f) { f("runs", runs); }

  const GhostRun* Find(std::string_view carId, int32_t mode) const;
  // Replaces the run of the same car and mode.
  void Store(GhostRun run);

  static GhostRuns Load(const std::filesystem::path& folder, platform::Log& log);
  bool Save(const std::filesystem::path& folder, platform::Log& log);
};

}  // namespace game
