/*
 * Keeps the player's progress in memory and moves it to and from the data folder. The upgrades map
 * pairs an insertion-ordered vector with a hash index of positions, and the two must change
 * together. Its _keys and _values lists are only the serialized form, so they are filled just
 * before writing and turned back into the map after reading. Saving queues text for a writer and
 * reports the outcome later through a callback, while loading flushes that queue before it reads.
 */
#include "progress/GameAssets.h"

#include <algorithm>

#include "audio_text/StoredSettings.h"
#include "platform/services/Services.h"
#include "progress/GameDataFile.h"

namespace game {

GameAssets::UpgradesDictionary::UpgradesDictionary() = default;
GameAssets::UpgradesDictionary::~UpgradesDictionary() = default;
GameAssets::UpgradesDictionary::UpgradesDictionary(const UpgradesDictionary&) = default;
GameAssets::UpgradesDictionary::UpgradesDictionary(UpgradesDictionary&&) noexcept = default;
GameAssets::UpgradesDictionary& GameAssets::UpgradesDictionary::operator=(
    const UpgradesDictionary&) = default;
GameAssets::UpgradesDictionary& GameAssets::UpgradesDictionary::operator=(
    UpgradesDictionary&&) noexcept = default;

bool GameAssets::UpgradesDictionary::Add(const std::string& key, int32_t value) {
  if (index_.find(key) != index_.end()) return false;
  // The position is taken before the append: with two entries stored, the new key maps to 2 and
  // its pair lands in entries_[2]. Entries are never removed singly, so stored positions stay
  // valid until Clear.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, value);
  return true;
}

void GameAssets::UpgradesDictionary::Set(const std::string& key, int32_t value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    // Replacing in place keeps the key's position, so the enumeration order and the order in the
    // file do not change.
    entries_[it->second].second = value;
    return;
  }
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, value);
}

bool GameAssets::UpgradesDictionary::TryGetValue(std::string_view key, int32_t& value) const {
  auto it = index_.find(key);
  // An absent key leaves value untouched, so a caller can preload its fallback and ignore the
  // result.
  if (it == index_.end()) return false;
  value = entries_[it->second].second;
  return true;
}

bool GameAssets::UpgradesDictionary::ContainsKey(std::string_view key) const {
  return index_.find(key) != index_.end();
}

void GameAssets::UpgradesDictionary::Clear() {
  entries_.clear();
  index_.clear();
}

void GameAssets::UpgradesDictionary::OnBeforeSerialize() {
  _keys.clear();
  _values.clear();
  _keys.reserve(entries_.size());
  _values.reserve(entries_.size());
  for (const auto& [key, value] : entries_) {
    _keys.push_back(key);
    _values.push_back(value);
  }
}

void GameAssets::UpgradesDictionary::OnAfterDeserialize(std::vector<std::string>* duplicates,
                                                        std::span<const size_t> badKeys,
                                                        std::span<const size_t> badValues) {
  // This empties only the map; _keys and _values are the input here and must survive it.
  Clear();
  const size_t n = std::min(_keys.size(), _values.size());
  auto bad = [](std::span<const size_t> list, size_t i) {
    return std::binary_search(list.begin(), list.end(), i);
  };
  for (size_t i = 0; i < n; ++i) {
    // Bad pairs are skipped before Add so that they cannot claim a key: with keys {a, a} and
    // badValues {0}, the second pair is kept and no duplicate is reported.
    if (bad(badKeys, i) || bad(badValues, i)) continue;
    if (!Add(_keys[i], _values[i]) && duplicates != nullptr) duplicates->push_back(_keys[i]);
  }
}

GameAssets::ValuesToSave::ValuesToSave() = default;
GameAssets::ValuesToSave::~ValuesToSave() = default;
GameAssets::ValuesToSave::ValuesToSave(const ValuesToSave&) = default;
GameAssets::ValuesToSave::ValuesToSave(ValuesToSave&&) noexcept = default;
GameAssets::ValuesToSave& GameAssets::ValuesToSave::operator=(const ValuesToSave&) = default;
GameAssets::ValuesToSave& GameAssets::ValuesToSave::operator=(ValuesToSave&&) noexcept = default;

// The starting money differs from the field's default of 0, so a default-constructed record is not
// the same as a reset one. Without a settings store the record is still reset and only the
// deletion of settings is skipped.
void GameAssets::ValuesToSave::ResetAllData(platform::Runtime& runtime) {
  nickname = kDefaultNickname;
  currentMoney = 10000;
  currentScore = 0;
  currentLevel = 0;
  selectedCar = -1;
  currentOpponent = 0;
  purchasedCars.clear();
  installedUpgrades.Clear();
  if (platform::SettingsStore* store = StoredSettings::StoreOf(runtime))
    StoredSettings::DeleteAll(*store);
}

namespace {

const std::filesystem::path* DataFolderOf(platform::Runtime& runtime) {
  auto* services = runtime.module<platform::Services>();
  if (services == nullptr) {
    runtime.log().Error("The game data cannot be reached: the game runs without a data folder.");
    return nullptr;
  }
  return &services->dataFolder();
}

}  // namespace

bool GameAssets::SaveDataToFile(platform::Runtime& runtime, const ValuesToSave& valuesToSave) {
  const std::filesystem::path* folder = DataFolderOf(runtime);
  if (folder == nullptr) return false;
  // DataFolderOf returned a folder only after finding this same module, so the pointer is not null
  // here.
  platform::Services& services = *runtime.module<platform::Services>();
  // The frame only turns the record into text; the writer's thread replaces the file (a later
  // save before it got to this one supersedes it). What it reports comes back on a frame.
  // The player is told while the progress is held in memory only; every later save tries
  // again and a success takes the notice down.
  platform::SaveStatus& status = services.saveStatus();
  platform::Log& log = runtime.log();
  // The text is built during this call, so later changes to the record do not reach this write.
  // The callback runs after the function has returned: it therefore owns a copy of the folder,
  // while the status and the log are held by reference and must outlive the pending write.
  services.writer().Write(*folder / GameDataFile::kFileName, GameDataFile::ToText(valuesToSave),
                          [&status, &log, folder = *folder](const platform::FileWriter::Result& r) {
                            if (r.ok) {
                              status.Succeeded(GameDataFile::kFileName);
                              return;
                            }
                            GameDataFile::LogSaveFailure(folder, r.error, log);
                            status.Failed(GameDataFile::kFileName, r.errorNumber, r.error);
                          });
  // True means that the write was queued, not that it succeeded.
  return true;
}

bool GameAssets::LoadDataFromFile(platform::Runtime& runtime, ValuesToSave& valuesToSave,
                                  bool* upgradesUnreadable) {
  const std::filesystem::path* folder = DataFolderOf(runtime);
  if (folder == nullptr) return false;
  // A save still on its way is written first: the file read is the one last saved.
  runtime.module<platform::Services>()->FlushWrites();
  GameDataFile::ReadNotes notes;
  const GameDataFile::LoadResult result =
      GameDataFile::Load(*folder, valuesToSave, runtime.log(), &notes);
  // Matching the prefix covers the member itself and anything inside it:
  // "installedUpgrades._values[3]" sets the flag, "currentMoney" does not. Without a data folder
  // the function has already returned and the flag is not written.
  if (upgradesUnreadable != nullptr) {
    *upgradesUnreadable =
        std::any_of(notes.faultPaths.begin(), notes.faultPaths.end(),
                    [](const std::string& p) { return p.starts_with("installedUpgrades"); });
  }
  return result == GameDataFile::LoadResult::Loaded || result == GameDataFile::LoadResult::Repaired;
}

GameAssets* GameAssets::Load(const platform::Runtime& runtime) {
  return runtime.LoadResource<GameAssets>(kResourceName);
}

}  // namespace game
