#include "platform/services/AccountSettings.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

namespace platform {

namespace {

class Reader {
 public:
  Reader(std::string file, Log* log) : file_(std::move(file)), log_(log) {}

  std::optional<ContentFault> fault;

  void Text(const nlohmann::json& object, const std::string& path, const char* name,
            std::string& out) {
    if (!Present(object, name)) return;
    const auto& v = object[name];
    if (!v.is_string()) return Fail(path + name, "expected a text");
    out = v.get<std::string>();
  }
  void Number(const nlohmann::json& object, const std::string& path, const char* name, float& out,
              float min) {
    if (!Present(object, name)) return;
    const auto& v = object[name];
    if (!v.is_number() || v.get<double>() < min || v.get<double>() > 1e6)
      return Fail(path + name, "expected a number from " + std::to_string(min));
    out = v.get<float>();
  }
  bool Object(const nlohmann::json& object, const char* name) {
    if (!Present(object, name)) return false;
    if (!object[name].is_object()) {
      Fail(name, "expected an object");
      return false;
    }
    return true;
  }
  void Unknown(const nlohmann::json& object, const std::string& path,
               std::initializer_list<const char*> known) {
    for (const auto& [member, value] : object.items()) {
      bool found = false;
      for (const char* k : known) found = found || member == k;
      if (!found && log_ != nullptr)
        log_->Warning(file_ + ": unknown field \"" + path + member + "\" is ignored");
    }
  }
  void Fail(const std::string& path, const std::string& what) {
    if (!fault) fault = ContentFault{file_, path, what};
  }

 private:
  bool Present(const nlohmann::json& object, const char* name) const {
    return !fault && object.contains(name);
  }
  std::string file_;
  Log* log_;
};

void Note(std::string& out, const char* what, const std::string& value) {
  if (!out.empty()) out += ", ";
  out += what;
  out += value.empty() ? " not set" : " set";
}

}  // namespace

std::optional<ContentFault> AccountSettings::Load(const std::filesystem::path& file,
                                                  AccountSettings& out, Log* log) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (log != nullptr)
      log->Warning("No account settings file " + file.string() + "; the services run without.");
    return std::nullopt;
  }
  std::string error;
  const auto text = AtomicFile::Read(file, &error);
  if (!text) return ContentFault{file.string(), "", error};
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) return ContentFault{file.string(), "", "not valid JSON"};
  if (!json.is_object()) return ContentFault{file.string(), "", "expected an object"};

  AccountSettings read;
  Reader r(file.string(), log);
  r.Unknown(json, "", {"ads", "social", "storePageUrl"});
  if (r.Object(json, "ads")) {
    const auto& ads = json["ads"];
    r.Unknown(ads, "ads.",
              {"appKey", "appId", "rewardedId", "interstitialId", "rewardedAdUnitId",
               "interstitialAdUnitId", "loadDelaySeconds"});
    r.Text(ads, "ads.", "appKey", read.ads.appKey);
    r.Text(ads, "ads.", "appId", read.ads.appId);
    r.Text(ads, "ads.", "rewardedId", read.ads.rewardedId);
    r.Text(ads, "ads.", "interstitialId", read.ads.interstitialId);
    r.Text(ads, "ads.", "rewardedAdUnitId", read.ads.rewardedAdUnitId);
    r.Text(ads, "ads.", "interstitialAdUnitId", read.ads.interstitialAdUnitId);
    r.Number(ads, "ads.", "loadDelaySeconds", read.ads.loadDelaySeconds, 0.0f);
  }
  if (r.Object(json, "social")) {
    r.Unknown(json["social"], "social.", {"appId"});
    r.Text(json["social"], "social.", "appId", read.social.appId);
  }
  r.Text(json, "", "storePageUrl", read.storePageUrl);
  if (r.fault) return r.fault;
  out = std::move(read);
  if (log != nullptr) log->Info("Account settings from " + file.string() + ": " + out.Summary());
  return std::nullopt;
}

std::string AccountSettings::Summary() const {
  std::string s;
  Note(s, "ad application key", ads.appKey);
  Note(s, "ad application identifier", ads.appId);
  Note(s, "rewarded placement", ads.rewardedId);
  Note(s, "interstitial placement", ads.interstitialId);
  Note(s, "rewarded ad unit", ads.rewardedAdUnitId);
  Note(s, "interstitial ad unit", ads.interstitialAdUnitId);
  Note(s, "social application identifier", social.appId);
  Note(s, "store page", storePageUrl);
  return s;
}

}  // namespace platform
