#pragma once
// The game-wide data asset: the editor tables the races read and the live progress record,
// shared by every scene for the life of the program (loaded by the name "GameAssets").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Texture.h"
#include "progress/GameHelpRecords.h"

namespace game {

class GameAssets : public platform::Asset {
 public:
  static constexpr std::string_view kResourceName = "GameAssets";

  // Per-car integers keyed by carId + suffix. Enumeration follows insertion order; only the
  // two lists reach the file, the map is rebuilt from them.
  class UpgradesDictionary {
   public:
    using Entry = std::pair<std::string, int32_t>;

    // Made, copied and destroyed out of line: the progress record holding it is copied in many
    // sources.
    UpgradesDictionary();
    ~UpgradesDictionary();
    UpgradesDictionary(const UpgradesDictionary&);
    UpgradesDictionary(UpgradesDictionary&&) noexcept;
    UpgradesDictionary& operator=(const UpgradesDictionary&);
    UpgradesDictionary& operator=(UpgradesDictionary&&) noexcept;

    // False (and no change) when the key is already there.
    bool Add(const std::string& key, int32_t value);
    // Inserts or replaces.
    void Set(const std::string& key, int32_t value);
    bool TryGetValue(std::string_view key, int32_t& value) const;
    bool ContainsKey(std::string_view key) const;
    void Clear();
    size_t Count() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // Fills _keys and _values from the map, pair by pair in map order.
    void OnBeforeSerialize();
    // Rebuilds the map from the pairs of _keys and _values; the longer list's extra entries
    // are ignored. A repeated key keeps its first pair; the repeats are appended to
    // duplicates when given. Pairs whose key or value could not be read (their indices, sorted,
    // in badKeys or badValues) are left out.
    void OnAfterDeserialize(std::vector<std::string>* duplicates = nullptr,
                            std::span<const size_t> badKeys = {},
                            std::span<const size_t> badValues = {});

    void Describe(platform::Fields f) { f("_keys", _keys)("_values", _values); }

    bool operator==(const UpgradesDictionary& o) const { return entries_ == o.entries_; }

   private:
    struct Hash {
      using is_transparent = void;
      size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
    std::vector<std::string> _keys;
    std::vector<int32_t> _values;
  };

  // The player's progress; its fields in this order are the members of the game-data file.
  struct ValuesToSave {
    // The name of a player who never chose one.
    static constexpr std::string_view kDefaultNickname = "You";

    // Out of line, as the dictionary's.
    ValuesToSave();
    ~ValuesToSave();
    ValuesToSave(const ValuesToSave&);
    ValuesToSave(ValuesToSave&&) noexcept;
    ValuesToSave& operator=(const ValuesToSave&);
    ValuesToSave& operator=(ValuesToSave&&) noexcept;

    int32_t currentScore = 0;
    int32_t currentMoney = 0;
    int32_t currentLevel = 0;
    int32_t selectedCar = -1;
    int32_t currentOpponent = 0;
    std::string nickname{kDefaultNickname};
    std::vector<std::string> purchasedCars;
    UpgradesDictionary installedUpgrades;

    // Back to a new player's record, and every stored setting deleted so that each reads its
    // absent value again. The caller saves.
    void ResetAllData(platform::Runtime& runtime);

    void Describe(platform::Fields f) {
      f("currentScore", currentScore)("currentMoney", currentMoney)("currentLevel", currentLevel)(
          "selectedCar", selectedCar)("currentOpponent", currentOpponent)("nickname", nickname)(
          "purchasedCars", purchasedCars)("installedUpgrades", installedUpgrades);
    }
    bool operator==(const ValuesToSave&) const = default;
  };

  std::vector<GameHelp::Car> carsList;
  std::vector<GameHelp::Car> opponentCarsList;
  std::vector<platform::Handle<platform::Texture>> avatarsList;
  GameHelp::ScoreAndMoneyValues scoreValues;
  GameHelp::ScoreAndMoneyValues moneyValues;
  std::vector<GameHelp::LevelFramework> levels;
  int32_t selectedAvatar = 0;
  bool randomOpponents = false;
  ValuesToSave valuesToSave;

  void Describe(platform::Fields f) override {
    f("carsList", carsList)("opponentCarsList", opponentCarsList)("avatarsList", avatarsList)(
        "scoreValues", scoreValues)("moneyValues", moneyValues)("levels", levels)(
        "selectedAvatar", selectedAvatar)("randomOpponents", randomOpponents)("valuesToSave",
                                                                              valuesToSave);
  }

  // The one shared instance, registered under kResourceName by the content loader.
  static GameAssets* Load(const platform::Runtime& runtime);

  // Hands the record to the data folder's writer, which replaces "GameData.json" atomically and
  // durably on its own thread; false when there is no data folder. A write that fails is
  // logged and reported to the save status when the writer tells of it (a frame later, or
  // when the writes are flushed); the old file is then unchanged.
  static bool SaveDataToFile(platform::Runtime& runtime, const ValuesToSave& valuesToSave);
  // Replaces the record by the file's content when the file exists and can be read; returns
  // whether it did. A file that cannot be read is kept aside (see GameDataFile::Load); one with
  // members that cannot be read is read without them, and upgradesUnreadable (when given)
  // tells whether the installed upgrades were among them.
  static bool LoadDataFromFile(platform::Runtime& runtime, ValuesToSave& valuesToSave,
                               bool* upgradesUnreadable = nullptr);
};

}  // namespace game
