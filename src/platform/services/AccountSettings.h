#pragma once
// The build's account settings (ad-mediation key and identifiers, ad-unit identifiers, the
// social SDK's identifier, the store page), read from a settings file of the content folder
// ("services.json") rather than built into the program. The values are never written to the log;
// only whether each one is set.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/json/JsonError.h"

namespace platform {

class Log;

struct AccountSettings {
  static constexpr std::string_view kFileName = "services.json";

  struct AdMediationAccount {
    std::string appKey;
    std::string appId;
    std::string rewardedId;
    std::string interstitialId;
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;
    // How long the stand-in takes to load an advert, seconds of unscaled time.
    float loadDelaySeconds = 3.0f;

    void Describe(Fields f) {
      f("appKey", appKey)("appId", appId)("rewardedId", rewardedId)(
          "interstitialId", interstitialId)("rewardedAdUnitId", rewardedAdUnitId)(
          "interstitialAdUnitId", interstitialAdUnitId)("loadDelaySeconds", loadDelaySeconds);
    }
  };
  struct SocialAccount {
    std::string appId;

    void Describe(Fields f) { f("appId", appId); }
  };

  AdMediationAccount ads;
  SocialAccount social;
  // The one store page of the build: the rating prompt, the menu's rate button and the share
  // text all use it.
  std::string storePageUrl;

  void Describe(Fields f) { f("ads", ads)("social", social)("storePageUrl", storePageUrl); }

  // Reads the file; a missing file leaves every setting at its default (with a warning when
  // log is given). A malformed file is a content fault.
  static std::optional<JsonError> Load(const std::filesystem::path& file, AccountSettings& out,
                                       Log* log);

  // "application key set, application identifier not set, ...": for the log.
  std::string Summary() const;
};

}  // namespace platform
