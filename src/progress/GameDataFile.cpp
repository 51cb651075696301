#include "progress/GameDataFile.h"

#include "progress/RecordJsonReader.h"
#include "progress/RecordJsonWriter.h"

namespace game::GameDataFile {

std::string ToText(const GameAssets::ValuesToSave& valuesToSave) {
  GameAssets::ValuesToSave copy = valuesToSave;
  copy.installedUpgrades.OnBeforeSerialize();
  // A nickname that is not valid UTF-8 is written with replacement characters rather
  // than failing the save.
  return RecordJsonWriter::Write(copy).dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace);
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

}  // namespace game::GameDataFile
