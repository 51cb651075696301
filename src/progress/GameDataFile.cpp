#include "progress/GameDataFile.h"

#include <system_error>

#include "platform/core/RecordJsonWriter.h"
#include "platform/services/AtomicFile.h"
#include "progress/RecordJsonReader.h"

namespace game::GameDataFile {

std::string ToText(const GameAssets::ValuesToSave& valuesToSave) {
  GameAssets::ValuesToSave copy = valuesToSave;
  copy.installedUpgrades.OnBeforeSerialize();
  // A nickname that is not valid UTF-8 is written with replacement characters rather
  // than failing the save.
  return platform::RecordJsonWriter::Write(copy).dump(
      -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool FromText(std::string_view text, GameAssets::ValuesToSave& out, std::string& error,
              std::vector<std::string>& duplicateKeys) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  GameAssets::ValuesToSave fresh;
  if (!RecordJsonReader::Read(json, fresh, error)) return false;
  fresh.installedUpgrades.OnAfterDeserialize(&duplicateKeys);
  out = std::move(fresh);
  return true;
}

bool Save(const std::filesystem::path& folder, const GameAssets::ValuesToSave& valuesToSave,
          platform::Log& log) {
  std::string error;
  if (!platform::AtomicFile::Write(folder / kFileName, ToText(valuesToSave), &error)) {
    log.Error("Saving the game data to " + (folder / kFileName).string() + " failed: " + error +
              "; the previous file is unchanged.");
    return false;
  }
  return true;
}

LoadResult Load(const std::filesystem::path& folder, GameAssets::ValuesToSave& valuesToSave,
                platform::Log& log) {
  const std::filesystem::path path = folder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return LoadResult::NoFile;
  std::string error;
  std::vector<std::string> duplicates;
  const std::optional<std::string> text = platform::AtomicFile::Read(path, &error);
  if (text && FromText(*text, valuesToSave, error, duplicates)) {
    for (const auto& key : duplicates) {
      log.Warning("The game data repeats the upgrade key \"" + key +
                  "\"; its first value is kept.");
    }
    return LoadResult::Loaded;
  }
  std::string moveError;
  const auto aside = platform::AtomicFile::KeepAside(path, &moveError);
  if (!aside) {
    log.Error("The game data in " + path.string() + " cannot be read (" + error +
              ") and could not be moved aside: " + moveError);
  } else {
    log.Warning("The game data in " + path.string() + " cannot be read (" + error +
                "); it is kept as " + aside->filename().string() +
                " and the game starts as on a first run.");
  }
  return LoadResult::Unreadable;
}

}  // namespace game::GameDataFile
