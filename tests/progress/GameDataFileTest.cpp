#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/GameDataFile.h"

namespace game {
namespace {

using ValuesToSave = GameAssets::ValuesToSave;

// A player who owns "police" with its first engine stage installed.
ValuesToSave PoliceOwner() {
  ValuesToSave v;
  v.currentScore = 120;
  v.currentMoney = 9500;
  v.currentLevel = 1;
  v.selectedCar = 0;
  v.currentOpponent = 2;
  v.purchasedCars = {"police"};
  const char* stages[] = {"engineStage", "turboStage", "transmissionStage", "nitroStage",
                          "weightStage"};
  for (int i = 0; i < 5; ++i)
    v.installedUpgrades.Set(std::string("police") + stages[i], i == 0 ? 0 : -1);
  v.installedUpgrades.Set("policespeed", 262);
  v.installedUpgrades.Set("policeacceleration", 101);
  v.installedUpgrades.Set("policepower", 101);
  v.installedUpgrades.Set("policenitro", 3);
  v.installedUpgrades.Set("policemass", 1089);
  return v;
}

constexpr const char* kPoliceText =
    R"({"currentScore":120,"currentMoney":9500,"currentLevel":1,"selectedCar":0,)"
    R"("currentOpponent":2,"nickname":"You","purchasedCars":["police"],)"
    R"("installedUpgrades":{"_keys":["policeengineStage","policeturboStage",)"
    R"("policetransmissionStage","policenitroStage","policeweightStage","policespeed",)"
    R"("policeacceleration","policepower","policenitro","policemass"],)"
    R"("_values":[0,-1,-1,-1,-1,262,101,101,3,1089]}})";

bool Read(std::string_view text, ValuesToSave& out, std::string* error = nullptr,
          std::vector<std::string>* dups = nullptr) {
  std::string e;
  std::vector<std::string> d;
  bool ok = GameDataFile::FromText(text, out, e, d);
  if (error) *error = e;
  if (dups) *dups = d;
  return ok;
}

TEST(GameDataFile, WritesOneLineInFieldOrderWithIntegersAndNoSpaces) {
  const ValuesToSave v = PoliceOwner();
  EXPECT_EQ(GameDataFile::ToText(v), kPoliceText);
  EXPECT_EQ(GameDataFile::ToText(v), GameDataFile::ToText(v));
  EXPECT_EQ(GameDataFile::ToText(ValuesToSave{}),
            R"({"currentScore":0,"currentMoney":0,"currentLevel":0,"selectedCar":-1,)"
            R"("currentOpponent":0,"nickname":"You","purchasedCars":[],)"
            R"("installedUpgrades":{"_keys":[],"_values":[]}})");
}

TEST(GameDataFile, ReadsBackWhatItWrote) {
  ValuesToSave v = PoliceOwner();
  v.nickname = "Zoë \"fast\" 🏁";
  v.currentMoney = -2147483647 - 1;
  v.currentScore = 2147483647;
  ValuesToSave back;
  ASSERT_TRUE(Read(GameDataFile::ToText(v), back));
  EXPECT_EQ(back, v);
  // The map keeps the file's order, so a second save gives the same bytes.
  EXPECT_EQ(GameDataFile::ToText(back), GameDataFile::ToText(v));
}

TEST(GameDataFile, ReplacingAValueKeepsTheKeyInPlace) {
  ValuesToSave v = PoliceOwner();
  v.installedUpgrades.Set("policeengineStage", 1);
  ValuesToSave back;
  ASSERT_TRUE(Read(GameDataFile::ToText(v), back));
  EXPECT_EQ(back.installedUpgrades.Entries().front(),
            (GameAssets::UpgradesDictionary::Entry{"policeengineStage", 1}));
}

TEST(GameDataFile, LoadsOnlyAsManyPairsAsTheShorterList) {
  struct Case {
    const char* upgrades;
    std::vector<GameAssets::UpgradesDictionary::Entry> want;
  };
  const Case cases[] = {
      {R"({"_keys":["a","b","c"],"_values":[1,2]})", {{"a", 1}, {"b", 2}}},
      {R"({"_keys":["a"],"_values":[1,2,3]})", {{"a", 1}}},
      {R"({"_keys":[],"_values":[5]})", {}},
      {R"({"_values":[5]})", {}},
  };
  for (const auto& c : cases) {
    ValuesToSave v;
    ASSERT_TRUE(Read(std::string(R"({"installedUpgrades":)") + c.upgrades + "}", v)) << c.upgrades;
    EXPECT_EQ(v.installedUpgrades.Entries(), c.want) << c.upgrades;
  }
}

TEST(GameDataFile, AnotherVersionKeepsDefaultsForMissingMembersAndIgnoresExtras) {
  ValuesToSave v = PoliceOwner();  // replaced whole, not merged
  ASSERT_TRUE(
      Read(R"({"currentScore":7,"currentMoney":30,"version":3,"extra":{"x":[1.5]},)"
           R"("nickname":"Ann","installedUpgrades":{"_keys":["k"],"_values":[4],"more":1}})",
           v));
  ValuesToSave want;
  want.currentScore = 7;
  want.currentMoney = 30;
  want.nickname = "Ann";
  want.installedUpgrades.Set("k", 4);
  EXPECT_EQ(v, want);
  EXPECT_EQ(v.currentOpponent, 0);
  EXPECT_EQ(v.selectedCar, -1);
}

TEST(GameDataFile, UnreadableTextFailsAndLeavesTheRecordAlone) {
  const char* cases[] = {
      "",
      "{\"currentScore\":1",
      "[1,2]",
      "\"text\"",
      R"({"currentMoney":"lots"})",
      R"({"currentMoney":1.5})",
      R"({"currentMoney":3000000000})",
      R"({"currentMoney":-3000000000})",
      R"({"nickname":null})",
      R"({"purchasedCars":"police"})",
      R"({"purchasedCars":["police",3]})",
      R"({"installedUpgrades":[]})",
      R"({"installedUpgrades":{"_keys":["a"],"_values":["1"]}})",
  };
  for (const char* text : cases) {
    ValuesToSave v = PoliceOwner();
    std::string error;
    EXPECT_FALSE(Read(text, v, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(v, PoliceOwner()) << text;
  }
  std::string error;
  ValuesToSave v;
  Read(R"({"installedUpgrades":{"_keys":["a"],"_values":[true]}})", v, &error);
  EXPECT_EQ(error, "/installedUpgrades/_values/0: expected an integer");
}

TEST(GameDataFile, RepeatedKeyKeepsTheFirstPairAndIsReported) {
  ValuesToSave v;
  std::vector<std::string> dups;
  ASSERT_TRUE(Read(R"({"installedUpgrades":{"_keys":["a","b","a"],"_values":[1,2,3]}})", v, nullptr,
                   &dups));
  EXPECT_EQ(v.installedUpgrades.Entries(),
            (std::vector<GameAssets::UpgradesDictionary::Entry>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(dups, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace game
