/*
 * Loads account settings from a JSON file and checks which values reach which fields, what appears
 * in the log and how bad input is reported. Load gives back an empty optional on success and
 * otherwise a fault whose path names the offending key. Each test has its own folder and log, so a
 * log search sees only the messages of that test.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/AccountSettings.h"
#include "support/TempFolder.h"

namespace {

using platform::AccountSettings;
using services_test::TempFolder;
using services_test::WriteText;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kAppId = "a123456789abcd";

struct AccountFile : ::testing::Test {
  TempFolder dir;
  platform::Log log;
  AccountFile() { log.SetEchoToStderr(false); }
  std::filesystem::path file() const { return dir / "services.json"; }
};

TEST_F(AccountFile, ValuesComeFromTheFileAndOnlyTheirPresenceIsLogged) {
  WriteText(file(), std::string(R"({"ads": {"appKey": ")") + kKey + R"(", "appId": ")" + kAppId +
                        R"(", "rewardedId": "r1", "rewardedAdUnitId": "unit/1",
      "loadDelaySeconds": 0.5}, "social": {"appId": "s1"}, "storePageUrl": "https://store.example/app"})");
  AccountSettings settings;
  ASSERT_EQ(AccountSettings::Load(file(), settings, &log), std::nullopt);
  EXPECT_EQ(settings.ads.appKey, kKey);
  EXPECT_EQ(settings.ads.appId, kAppId);
  EXPECT_EQ(settings.ads.rewardedId, "r1");
  // The JSON has no interstitial id. That is no fault: the field stays empty and the log says it
  // is not set.
  EXPECT_EQ(settings.ads.interstitialId, "");
  EXPECT_EQ(settings.ads.rewardedAdUnitId, "unit/1");
  EXPECT_EQ(settings.ads.loadDelaySeconds, 0.5f);
  EXPECT_EQ(settings.social.appId, "s1");
  EXPECT_EQ(settings.storePageUrl, "https://store.example/app");

  EXPECT_TRUE(log.Contains("ad application key set")) << log.Joined();
  EXPECT_TRUE(log.Contains("interstitial placement not set")) << log.Joined();
  // The log may say that a value is set, but must not contain the value itself.
  for (const char* secret : {kKey, kAppId, "r1", "unit/1", "s1"}) {
    EXPECT_FALSE(log.Contains(secret)) << secret << " in the log: " << log.Joined();
  }
}

TEST_F(AccountFile, MissingFileLeavesDefaultsAndMalformedOnesAreFaults) {
  AccountSettings settings;
  ASSERT_EQ(AccountSettings::Load(file(), settings, &log), std::nullopt);
  EXPECT_TRUE(settings.ads.appKey.empty());
  EXPECT_TRUE(log.Contains("No account settings file"));

  struct Case {
    const char* text;
    const char* path;
  };
  // The path is dotted from the root, and empty when the text does not parse or its top level is
  // no object. The delay of -1 has the right type but is out of range.
  const Case cases[] = {
      {"[1]", ""},
      {"{", ""},
      {R"({"ads": 3})", "ads"},
      {R"({"ads": {"appKey": 5}})", "ads.appKey"},
      {R"({"ads": {"loadDelaySeconds": -1}})", "ads.loadDelaySeconds"},
      {R"({"social": {"appId": []}})", "social.appId"},
      {R"({"storePageUrl": 1})", "storePageUrl"},
  };
  for (const auto& c : cases) {
    WriteText(file(), c.text);
    AccountSettings untouched;
    // A value set beforehand shows that a failed load leaves the caller's settings as they were.
    untouched.storePageUrl = "kept";
    const auto fault = AccountSettings::Load(file(), untouched, &log);
    ASSERT_TRUE(fault.has_value()) << c.text;
    EXPECT_EQ(fault->path, c.path) << c.text;
    EXPECT_EQ(untouched.storePageUrl, "kept") << c.text;
  }
}

}  // namespace
