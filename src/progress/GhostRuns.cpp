/*
 * Looks up, interpolates, replaces and persists ghost runs. Load and Save hand the whole list to
 * RecordFile under one file name; Store keeps a single entry per car id and mode by overwriting a
 * match.
 */
#include "progress/GhostRuns.h"

#include <cmath>

#include "progress/RecordFile.h"

namespace game {

namespace {
constexpr std::string_view kGhostRuns = "ghost runs";
}  // namespace

float GhostRun::DistanceAt(float t) const {
  if (distance.empty()) return 0;
  // The negated comparisons also catch NaN, so the division and the cast below see only positive
  // numbers.
  if (!(interval > 0) || !(t > 0)) return distance.front();
  const float position = t / interval;
  const size_t index = static_cast<size_t>(position);
  if (index + 1 >= distance.size()) return distance.back();
  // With interval 0.1 and t 0.25, position is 2.5: halfway between samples 2 and 3.
  const float share = position - static_cast<float>(index);
  return distance[index] + (distance[index + 1] - distance[index]) * share;
}

const GhostRun* GhostRuns::Find(std::string_view carId, int32_t mode) const {
  for (const GhostRun& run : runs) {
    // The pointer goes into runs; a later Store may invalidate it.
    if (run.carId == carId && run.mode == mode) return &run;
  }
  return nullptr;
}

void GhostRuns::Store(GhostRun run) {
  for (GhostRun& existing : runs) {
    if (existing.carId == run.carId && existing.mode == run.mode) {
      existing = std::move(run);
      return;
    }
  }
  runs.push_back(std::move(run));
}

GhostRuns GhostRuns::Load(const std::filesystem::path& folder, platform::Log& log) {
  GhostRuns ghosts;
  RecordFile::Load(folder / kFileName, kGhostRuns, ghosts, log);
  for (GhostRun& run : ghosts.runs) {
    if (run.distance.size() > kMaxSamples) run.distance.resize(kMaxSamples);
  }
  return ghosts;
}

bool GhostRuns::Save(const std::filesystem::path& folder, platform::Log& log) {
  return RecordFile::Save(folder / kFileName, kGhostRuns, *this, log);
}

}  // namespace game
