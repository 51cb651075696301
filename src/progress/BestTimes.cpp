/*
 * Keeps the best marks per car and mode and stores them through RecordFile. Record finds or adds
 * the entry, then judges each mark apart from the others and reports which improved; it changes
 * memory only, so a caller must call Save to keep the result.
 */
#include "progress/BestTimes.h"

#include "progress/RecordFile.h"

namespace game {

namespace {
constexpr std::string_view kWhat = "best times";

// Rejects kNone, which is -1, while a mark of exactly 0 counts.
bool Valid(float value) { return value >= 0; }
}  // namespace

const BestTime* BestTimes::Find(std::string_view carId, int32_t mode) const {
  for (const BestTime& e : entries) {
    if (e.carId == carId && e.mode == mode) return &e;
  }
  return nullptr;
}

BestTimes::Improved BestTimes::Record(std::string_view carId, int32_t mode, float finishTime,
                                      float reactionTime, float trapSpeed) {
  BestTime* entry = const_cast<BestTime*>(Find(carId, mode));
  if (entry == nullptr) {
    // Growing the vector may move its entries, so pointers from an earlier Find must not be used
    // after this.
    entry = &entries.emplace_back();
    entry->carId = std::string(carId);
    entry->mode = mode;
  }
  Improved improved;
  // The first valid time improves on kNone; an equal one later does not.
  if (Valid(finishTime) && (!Valid(entry->finishTime) || finishTime < entry->finishTime)) {
    entry->finishTime = finishTime;
    improved.finish = true;
  }
  if (Valid(reactionTime) && (!Valid(entry->reactionTime) || reactionTime < entry->reactionTime)) {
    entry->reactionTime = reactionTime;
    improved.reaction = true;
  }
  if (Valid(trapSpeed) && (!Valid(entry->trapSpeed) || trapSpeed > entry->trapSpeed)) {
    entry->trapSpeed = trapSpeed;
    improved.trap = true;
  }
  return improved;
}

BestTimes BestTimes::Load(const std::filesystem::path& folder, platform::Log& log) {
  BestTimes times;
  RecordFile::Load(folder / kFileName, kWhat, times, log);
  return times;
}

bool BestTimes::Save(const std::filesystem::path& folder, platform::Log& log) {
  return RecordFile::Save(folder / kFileName, kWhat, *this, log);
}

}  // namespace game
