#pragma once
// The advertisement account of the build: application key and identifier of the mediation
// service and the placement and ad-unit identifiers. They come from a settings file of the
// build (never from the code) and are registered as the resource "AccountSettings".
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/core/Runtime.h"

namespace game {

class AccountSettings : public platform::Asset {
 public:
  static constexpr std::string_view kResourceName = "AccountSettings";
  static constexpr std::string_view kFileName = "account.json";

  std::string appKey;  // secret: never written to the log
  std::string appId;
  std::string rewardedId;
  std::string interstitialId;
  std::string rewardAdUnitId;
  std::string interstitialAdUnitId;

  void Describe(platform::Fields f) override {
    f("appKey", appKey)("appId", appId)("rewardedId", rewardedId)("interstitialId", interstitialId)(
        "rewardAdUnitId", rewardAdUnitId)("interstitialAdUnitId", interstitialAdUnitId);
  }

  // Reads the settings file; false with the fault in error when it is missing or malformed.
  static bool ReadFile(const std::filesystem::path& path, AccountSettings& out, std::string& error);
  // The registered settings; nullptr when the build has none.
  static const AccountSettings* Load(const platform::Runtime& runtime);
};

}  // namespace game
