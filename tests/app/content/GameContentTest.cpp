#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/content/GameContent.h"
#include "platform/json/JsonDocument.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped content to spoil.
struct ContentCopy {
  apptest::TempDir dir;
  ContentCopy() { fs::copy(DRAGRACE_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive); }
  fs::path Folder() const { return dir.path(); }
  // Sets the member at path to the JSON value (nullptr: erases it) and writes the file back.
  void Edit(const std::string& file, const std::string& path, const char* value) const {
    auto doc = platform::JsonDocument::Load(dir.path() / file, file);
    if (value == nullptr)
      doc.Erase(path);
    else
      doc.Set(path, value);
    WriteText(file, doc.Text(platform::JsonStyle::Indented));
  }
  void WriteText(const std::string& file, const std::string& text) const {
    std::ofstream(dir.path() / file) << text;
  }
};

TEST(Content, TheShippedContentLoadsWithoutWarnings) {
  app::GameContent c = app::LoadGameContent(DRAGRACE_SOURCE_ASSETS);
  EXPECT_TRUE(c.warnings.empty()) << c.warnings.front();
  ASSERT_EQ(c.data.cars.size(), 3u);
  ASSERT_EQ(c.data.opponentCars.size(), 3u);
  ASSERT_EQ(c.carVehicles.size(), 3u);
  std::vector<std::string> ids;
  for (const auto& v : c.carVehicles) {
    ids.emplace_back(v.json.Member("carId").AsText());
    EXPECT_EQ(v.json.Member("gears").size(), 5u) << v.path;
  }
  EXPECT_NE(std::find(ids.begin(), ids.end(), "police"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "prometeo"), ids.end());
  EXPECT_EQ(c.carVehicles[1].path, "cars[1].car");
  // The gift car is offered from level 5 on: the level table must reach it.
  EXPECT_GE(c.data.levels.size(), 6u);
  std::vector<std::string> codes;
  for (const auto& locale : c.locales) codes.push_back(locale.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "pt-BR", "ru"}));
}

TEST(Content, EveryLanguageHasEveryTextTheGameLooksUp) {
  const char* keys[] = {"select",
                        "selected",
                        "required_level",
                        "level",
                        "upgrade_engine",
                        "upgrade_turbo",
                        "upgrade_trans",
                        "upgrade_nitro",
                        "upgrade_weight",
                        "upgrade_stage_txt",
                        "upgrade_price_level_txt",
                        "upgrade_name_txt",
                        "starting_game",
                        "go",
                        "perfect_start",
                        "good_start",
                        "perfect_shift",
                        "too_early",
                        "too_late",
                        "place",
                        "time",
                        "not_finished",
                        "you_got",
                        "controls",
                        "controls_hint",
                        "press_a_key",
                        "control_gas",
                        "control_shift_up",
                        "control_shift_down",
                        "control_nitro",
                        "control_pause",
                        "control_confirm",
                        "control_previous",
                        "control_next",
                        "control_retry",
                        "store_not_opened"};
  app::GameContent c = app::LoadGameContent(DRAGRACE_SOURCE_ASSETS);
  // Beyond the keys above, every key that any language has, table by table.
  std::map<std::string, std::set<std::string>> all;
  for (const char* k : keys) all["New Table"].insert(k);
  for (const auto& locale : c.locales) {
    for (const auto& [name, entries] : locale.tables) {
      for (const auto& entry : entries) all[name].insert(entry.first);
    }
  }
  for (const auto& locale : c.locales) {
    EXPECT_FALSE(locale.name.empty()) << locale.code;
    for (const auto& [name, wanted] : all) {
      auto table = locale.tables.find(name);
      ASSERT_NE(table, locale.tables.end()) << locale.code << ": " << name;
      for (const std::string& k : wanted) {
        auto it = table->second.find(k);
        ASSERT_NE(it, table->second.end()) << locale.code << ": " << name << "." << k;
        EXPECT_FALSE(it->second.empty()) << locale.code << ": " << name << "." << k;
      }
    }
    // The game puts the "!" after these itself; one in the text shows twice.
    const auto& texts = locale.tables.at("New Table");
    for (const char* k : {"perfect_start", "too_early", "too_late"})
      EXPECT_EQ(texts.at(k).find('!'), std::string::npos) << locale.code << ": " << k;
  }
}

TEST(Content, InvalidContentExitsTwoNamingFilePathAndFault) {
  struct Case {
    const char* file;
    const char* path;     // the member to change
    const char* value;    // its new JSON value; nullptr erases it
    const char* message;  // file: path: what
  };
  const Case cases[] = {
      {"game.json", "cars", nullptr, "game.json: cars: required field is missing"},
      {"game.json", "opponentCars", "[]", "game.json: opponentCars: must have at least one entry"},
      {"game.json", "cars[1].car", nullptr, "game.json: cars[1].car: required field is missing"},
      {"game.json", "cars[0].car.carId", nullptr,
       "game.json: cars[0].car.carId: required field is missing"},
      {"game.json", "opponentCars[2].car.gears", "[]",
       "game.json: opponentCars[2].car.gears: must have at least one entry"},
      {"game.json", "cars[2].car.gears[0].maxTransferSpeed", R"("fast")",
       "game.json: cars[2].car.gears[0].maxTransferSpeed: expected an integer, got text"},
      {"game.json", "cars[2].car.carId", R"("stallion")",
       "game.json: cars[2].car.carId: carId \"stallion\" is already used by cars[0].car"},
      {"game.json", "levels[1].limits", "[900, 100]",
       "game.json: levels[1].limits: the lower bound 900 is above the upper bound 100"},
      {"game.json", "gameUI.perfectStartRange", "[5]",
       "game.json: gameUI.perfectStartRange: expected a list of 2 numbers, got a list of 1"},
      {"game.json", "gameUI.dashboards[0].tachometerLimits", R"("wide")",
       "game.json: gameUI.dashboards[0].tachometerLimits: expected a list of 2 numbers, got text"},
      {"game.json", "cars[1].car.wheelsRotationAxis", R"("Q")",
       "game.json: cars[1].car.wheelsRotationAxis: \"Q\" is not one of \"X\", \"Y\", \"Z\""},
      {"game.json", "cars[0].price", R"("100")",
       "game.json: cars[0].price: expected an integer, got text"},
      {"game.json", "upgradesType", R"("AddSome")",
       "game.json: upgradesType: \"AddSome\" is not one of \"AddPercent\", \"AddValue\""},
      {"game.json", "race.roadType", "1", "game.json: race.roadType: expected one of"},
      {"game.json", "randomOpponents", "0",
       "game.json: randomOpponents: expected true or false, got an integer"},
      {"game.json", "", "[]", "game.json: expected an object, got a list"},
      {"localization/locales.json", "", R"(["en", "../../game"])",
       "localization/locales.json: [1]: \"../../game\" is not a language code"},
      {"localization/locales.json", "", R"(["en", "en"])",
       "localization/locales.json: [1]: \"en\" is listed twice"},
      {"localization/locales.json", "", R"(["en", "it"])", "localization/it.json: cannot be read"},
      {"localization/locales.json", "", "[]",
       "localization/locales.json: expected at least one language code"},
      {"localization/de.json", "tables.New Table.go", "1",
       "localization/de.json: tables.New Table.go: expected text"},
      {"localization/de.json", "name", nullptr,
       "localization/de.json: name: required field is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.path);
    ContentCopy copy;
    copy.Edit(c.file, c.path, c.value);
    auto r = apptest::RunScript("print scene\n", {"--content", copy.Folder().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "no frame may run";
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(Content, TextThatIsNoJsonExitsTwoWithLineAndColumn) {
  ContentCopy copy;
  copy.WriteText("game.json", "{\"cars\": [");
  auto r = apptest::RunScript("print scene\n", {"--content", copy.Folder().string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("game.json: is not valid JSON: parse error at line 1, column 11"),
            std::string::npos)
      << r.err;
}

TEST(Content, UnknownFieldsAreWarningsInTheLog) {
  ContentCopy copy;
  copy.Edit("game.json", "cars[0].colour", R"("red")");
  copy.Edit("game.json", "race.weather", R"("rain")");
  copy.Edit("game.json", "opponentCars[1].car.spoiler", "true");
  copy.Edit("services.json", "storePageUrl", R"("file:///etc/passwd")");
  apptest::TempDir data;
  fs::path dataDir = data.path();
  auto r = apptest::RunScript(
      "expect log contains \"game.json: cars[0].colour: unknown field\"\n"
      "expect log contains \"game.json: race.weather: unknown field\"\n"
      "expect log contains \"game.json: opponentCars[1].car.spoiler: unknown field\"\n"
      "expect log contains \"storePageUrl: not an http or https address\"\n",
      {"--content", copy.Folder().string()}, &dataDir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(apptest::ReadAll(dataDir / "log.txt").find("race.weather"), std::string::npos);
}

TEST(Content, TheShippedContentRunsWithoutWarnings) {
  apptest::TempDir data;
  fs::path dataDir = data.path();
  auto r = apptest::RunScript("until scene == Menu\n", {}, &dataDir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(apptest::ReadAll(dataDir / "log.txt").find("unknown field"), std::string::npos);
}

TEST(Content, AMinimalFolderFromTheFixtures) {
  auto r =
      apptest::RunScript("until scene == Menu\n",
                         {"--content", std::string(DRAGRACE_TEST_FIXTURES) + "/minimal-content"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
