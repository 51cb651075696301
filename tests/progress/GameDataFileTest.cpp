/*
 * Pins down the game-data text format without touching the disk: ToText must give exact bytes, and
 * FromText must recover the record from them. Reading has two levels of failure. Text that is no
 * object, or cannot be parsed, throws and yields no record, while a single bad member or list
 * entry is dropped and recorded in the notes. Most tests start from one police owner's record or a
 * short literal, read it through a helper that turns the exception into false, and compare whole
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/JsonDocument.h"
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
  // A stage number counts from zero: the engine gets 0, its first stage, and the other four kinds
  // get -1 for none installed.
  for (int i = 0; i < 5; ++i)
    v.installedUpgrades.Set(std::string("police") + stages[i], i == 0 ? 0 : -1);
  // The order of these Set calls matters, because the expected text lists the keys in the order
  // they were added.
  v.installedUpgrades.Set("policespeed", 262);
  v.installedUpgrades.Set("policeacceleration", 101);
  v.installedUpgrades.Set("policepower", 101);
  v.installedUpgrades.Set("policenitro", 3);
  v.installedUpgrades.Set("policemass", 1089);
  return v;
}

// The position of a number in _values ties it to its key: the sixth key, policespeed, goes with
// the sixth value, 262.
constexpr const char* kPoliceText =
    R"({"currentScore":120,"currentMoney":9500,"currentLevel":1,"selectedCar":0,)"
    R"("currentOpponent":2,"nickname":"You","purchasedCars":["police"],)"
    R"("installedUpgrades":{"_keys":["policeengineStage","policeturboStage",)"
    R"("policetransmissionStage","policenitroStage","policeweightStage","policespeed",)"
    R"("policeacceleration","policepower","policenitro","policemass"],)"
    R"("_values":[0,-1,-1,-1,-1,262,101,101,3,1089]}})";

// False for text that is no readable file at all; the record is then left alone.
bool Read(std::string_view text, ValuesToSave& out, std::string* error = nullptr,
          GameDataFile::ReadNotes* notes = nullptr) {
  try {
    GameDataFile::ReadNotes n;
    // The assignment happens only after FromText has returned, so when it throws, the caller's
    // record and notes keep their old contents.
    out = GameDataFile::FromText(text, n);
    if (notes) *notes = n;
    return true;
  } catch (const platform::JsonError& e) {
    if (error) *error = e.message();
    return false;
  }
}

TEST(GameDataFile, WritesOneLineInFieldOrderWithIntegersAndNoSpaces) {
  const ValuesToSave v = PoliceOwner();
  EXPECT_EQ(GameDataFile::ToText(v), kPoliceText);
  // Two calls on the same record must agree, so the output cannot depend on anything but the
  // record.
  EXPECT_EQ(GameDataFile::ToText(v), GameDataFile::ToText(v));
  EXPECT_EQ(GameDataFile::ToText(ValuesToSave{}),
            R"({"currentScore":0,"currentMoney":0,"currentLevel":0,"selectedCar":-1,)"
            R"("currentOpponent":0,"nickname":"You","purchasedCars":[],)"
            R"("installedUpgrades":{"_keys":[],"_values":[]}})");
}

TEST(GameDataFile, ReadsBackWhatItWrote) {
  ValuesToSave v = PoliceOwner();
  // Quotes need escaping and the other characters take several bytes in UTF-8; all must come back
  // unchanged.
  v.nickname = "Zoë \"fast\" 🏁";
  // The smallest 32-bit value is spelled as a subtraction because the literal 2147483648 does not
  // fit an int.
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
  // The engine stage was the first key set. Were Set to remove and append, the key would move to
  // the back of the list.
  EXPECT_EQ(back.installedUpgrades.Entries().front(),
            (GameAssets::UpgradesDictionary::Entry{"policeengineStage", 1}));
}

TEST(GameDataFile, LoadsOnlyAsManyPairsAsTheShorterList) {
  struct Case {
    const char* upgrades;
    std::vector<GameAssets::UpgradesDictionary::Entry> want;
  };
  // Pairs are matched by position and the surplus is dropped: three keys with two values give a=1
  // and b=2, and c is lost. A missing _keys list counts as empty, so its values are ignored.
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
  // The expected record starts from the defaults, not from the police owner. Merging would have
  // kept that owner's opponent 2, car 0 and list of cars.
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
  // A hundred thousand nested lists would use up the stack of a parser that recursed without a
  // limit. Reading must stop at the depth limit and report it as an ordinary error.
  const std::string deep =
      std::string(R"({"selectedCar":)") + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Each row looks for one piece of the message, so the deep text appears twice: once for the path
  // where the fault lies and once for the limit of 64.
  const struct {
    std::string text;
    const char* fault;
  } cases[] = {
      {"", "is not valid JSON"},
      {"{\"currentScore\":1", "is not valid JSON"},
      {"[1,2]", "expected an object, got a list"},
      {"\"text\"", "expected an object, got text"},
      {R"({"currentMoney":1e400})", "currentMoney: number out of range: 1e400"},
      {deep, "selectedCar[0][0]"},
      {deep, "nested deeper than 64"},
  };
  for (const auto& c : cases) {
    ValuesToSave v = PoliceOwner();
    std::string error;
    EXPECT_FALSE(Read(c.text, v, &error)) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_EQ(v, PoliceOwner()) << c.text.substr(0, 40);
  }
}

// A member of the wrong type or out of range reads as missing; every other member is kept.
TEST(GameDataFile, BadMembersReadAsMissingAndTheOthersAreKept) {
  const struct {
    const char* member;
    const char* value;  // replaces the member in the police owner's file
    const char* path;   // the fault named
    // Turns the police owner's record into the expected one. An empty body means nothing changes:
    // a null nickname falls back to the default "You", which the owner already has, and [3,
    // "police", null] loses its two bad entries but keeps the car.
    void (*want)(ValuesToSave&);
  } cases[] = {
      {"currentMoney", R"("lots")", "currentMoney", [](ValuesToSave& v) { v.currentMoney = 0; }},
      {"currentMoney", "1.5", "currentMoney", [](ValuesToSave& v) { v.currentMoney = 0; }},
      {"currentMoney", "3000000000", "currentMoney", [](ValuesToSave& v) { v.currentMoney = 0; }},
      {"currentMoney", "-3000000000", "currentMoney", [](ValuesToSave& v) { v.currentMoney = 0; }},
      {"nickname", "null", "nickname", [](ValuesToSave&) {}},
      {"purchasedCars", R"("police")", "purchasedCars",
       [](ValuesToSave& v) { v.purchasedCars.clear(); }},
      {"purchasedCars", R"([3, "police", null])", "purchasedCars[0]", [](ValuesToSave&) {}},
      {"installedUpgrades", "[]", "installedUpgrades",
       [](ValuesToSave& v) { v.installedUpgrades.Clear(); }},
  };
  for (const auto& c : cases) {
    auto doc = platform::JsonDocument::Parse(GameDataFile::ToText(PoliceOwner()), "GameData.json");
    // Only this one member is replaced in otherwise valid text, so any other difference in the
    // result means that the fault spread.
    doc.Set(c.member, c.value);
    SCOPED_TRACE(doc.Text());
    ValuesToSave v;
    GameDataFile::ReadNotes notes;
    ASSERT_TRUE(Read(doc.Text(), v, nullptr, &notes));
    // Comparing the whole record, not just the damaged member, shows that the neighbours were
    // kept.
    ValuesToSave want = PoliceOwner();
    c.want(want);
    EXPECT_EQ(v, want);
    ASSERT_FALSE(notes.faults.empty());
    // Only the first fault is compared, since a list with two bad entries reports more than one.
    EXPECT_EQ(notes.faultPaths.front(), c.path);
    // A message carries the file name, then the path, then the reason, as in "GameData.json:
    // currentMoney: ...".
    EXPECT_NE(notes.faults.front().find(std::string("GameData.json: ") + c.path + ": "),
              std::string::npos)
        << notes.faults.front();
  }
  // An integral decimal is a whole number, as in the content.
  ValuesToSave v;
  ASSERT_TRUE(Read(R"({"currentMoney":1234.0})", v));
  EXPECT_EQ(v.currentMoney, 1234);
}

TEST(GameDataFile, AnUpgradePairWithABadKeyOrValueIsLeftOut) {
  ValuesToSave v;
  GameDataFile::ReadNotes notes;
  ASSERT_TRUE(Read(R"({"installedUpgrades":{"_keys":["a",7,"c","d"],"_values":[1,2,true,4]}})", v,
                   nullptr, &notes));
  // The key at index 1 and the value at index 2 are bad, so both of those pairs go. The others
  // keep their own partners: d still has 4 and does not slide onto a neighbour's value.
  EXPECT_EQ(v.installedUpgrades.Entries(),
            (std::vector<GameAssets::UpgradesDictionary::Entry>{{"a", 1}, {"d", 4}}));
  EXPECT_EQ(notes.faultPaths, (std::vector<std::string>{"installedUpgrades._keys[1]",
                                                        "installedUpgrades._values[2]"}));
}

TEST(GameDataFile, RepeatedKeyKeepsTheFirstPairAndIsReported) {
  ValuesToSave v;
  GameDataFile::ReadNotes notes;
  ASSERT_TRUE(Read(R"({"installedUpgrades":{"_keys":["a","b","a"],"_values":[1,2,3]}})", v, nullptr,
                   &notes));
  // The third pair repeats a, so its 3 is dropped and a keeps 1; the key is named once in the
  // notes.
  EXPECT_EQ(v.installedUpgrades.Entries(),
            (std::vector<GameAssets::UpgradesDictionary::Entry>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(notes.duplicateKeys, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace game
