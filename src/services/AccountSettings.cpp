/*
 * Reads the account identifiers from a JSON file in three stages (open, parse, fill the fields),
 * each with its own error text, and looks up the registered copy at run time.
 */
#include "services/AccountSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "progress/RecordJsonReader.h"

namespace game {

bool AccountSettings::ReadFile(const std::filesystem::path& path, AccountSettings& out,
                               std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) {
    error = path.string() + ": not valid JSON";
    return false;
  }
  // Filled separately so that a failed read leaves out untouched.
  AccountSettings fresh;
  std::string fault;
  if (!RecordJsonReader::Read(json, fresh, fault)) {
    error = path.string() + ": " + fault;
    return false;
  }
  // Copied by name: a new field needs a line here too.
  out.appKey = std::move(fresh.appKey);
  out.appId = std::move(fresh.appId);
  out.rewardedId = std::move(fresh.rewardedId);
  out.interstitialId = std::move(fresh.interstitialId);
  out.rewardAdUnitId = std::move(fresh.rewardAdUnitId);
  out.interstitialAdUnitId = std::move(fresh.interstitialAdUnitId);
  return true;
}

const AccountSettings* AccountSettings::Load(const platform::Runtime& runtime) {
  return runtime.LoadResource<AccountSettings>(kResourceName);
}

}  // namespace game
