/*
 * Fills a fresh record from the JSON file, checks it, and moves it into the caller's object only
 * once the checks pass, so a failed load leaves that object untouched. JSON faults thrown while
 * reading are caught and come back as the return value; an empty return means success or no file.
 * The log may be null; otherwise it gets the warnings and a summary of which values are set.
 */
#include "platform/services/AccountSettings.h"

#include "platform/core/Log.h"
#include "platform/core/WebAddress.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonRecordReader.h"

namespace platform {

namespace {

constexpr float kMaxLoadDelaySeconds = 1e6f;

void Note(std::string& out, const char* what, const std::string& value) {
  if (!out.empty()) out += ", ";
  out += what;
  out += value.empty() ? " not set" : " set";
}

}  // namespace

std::optional<JsonError> AccountSettings::Load(const std::filesystem::path& file,
                                               AccountSettings& out, Log* log) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (log != nullptr)
      log->Warning("No account settings file " + file.string() + "; the services run without.");
    // Not an error, and out keeps whatever the caller had in it.
    return std::nullopt;
  }
  AccountSettings read;
  try {
    const JsonDocument doc = JsonDocument::Load(file, file.string());
    JsonRecordReader reader(doc.root(), doc.file());
    reader.Read(read);
    if (log != nullptr)
      for (const std::string& w : reader.warnings()) log->Warning(w);
  } catch (const JsonError& e) {
    return e;
  }
  const float delay = read.ads.loadDelaySeconds;
  // Written as a negated range so that NaN, which fails both comparisons, is rejected along with
  // -1 and 1000001; 0 passes.
  if (!(delay >= 0 && delay <= kMaxLoadDelaySeconds))
    return JsonError(file.string(), "ads.loadDelaySeconds", "expected a number from 0 to 1000000");
  // A bad address only warns and the value is kept; an empty one just counts as not set.
  if (!read.storePageUrl.empty() && !IsWebAddress(read.storePageUrl) && log != nullptr)
    log->Warning(file.string() +
                 ": storePageUrl: not an http or https address; the store page will not open");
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
