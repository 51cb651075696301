/*
 * Checks how the game loads its content folder, both through the loader called in process and
 * through whole game runs driven by a script. The shipped assets must load without warnings and
 * give every language the same texts. For faults, a scratch copy of the assets is spoiled in one
 * place, then the game is started on that copy and its exit status, output and log are compared.
 * Invalid content must stop the game before any frame with status 2, while unknown fields only
 * leave warnings in the log. The copy has to be spoiled before the game starts, as the run gets
 * only the folder's path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "RunGame.h"
#include "app/content/GameContent.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A copy of the shipped content to spoil.
struct ContentCopy {
  apptest::TempDir dir;
  // The recursive option is needed because the locale files sit in the localization subfolder;
  // without it only the files directly in the assets folder would be copied.
  ContentCopy() { fs::copy(DRAGRACE_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive); }
  fs::path Folder() const { return dir.path(); }
  // Parsing throws on malformed text, so a test has to read a file before spoiling its syntax, not
  // after.
  json Read(const std::string& file) const {
    return json::parse(apptest::ReadAll(dir.path() / file));
  }
  // Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
  // the statement, and a game started next reads the complete text.
  void Write(const std::string& file, const json& j) const {
    std::ofstream(dir.path() / file) << j.dump(2);
  }
  // Takes raw text so that a test can store something a json value cannot express, such as the
  // cut-off {"cars": [.
  void WriteText(const std::string& file, const std::string& text) const {
    std::ofstream(dir.path() / file) << text;
  }
};

TEST(Content, TheShippedContentLoadsWithoutWarnings) {
  app::GameContent c = app::LoadGameContent(DRAGRACE_SOURCE_ASSETS);
  // The streamed message is evaluated only when the expectation fails, so front() is not reached
  // on an empty list.
  EXPECT_TRUE(c.warnings.empty()) << c.warnings.front();
  ASSERT_EQ(c.data.cars.size(), 3u);
  ASSERT_EQ(c.data.opponentCars.size(), 3u);
  // The size has to be asserted, not just expected, because carVehicles[1] is indexed below.
  ASSERT_EQ(c.carVehicles.size(), 3u);
  std::vector<std::string> ids;
  for (const auto& v : c.carVehicles) {
    ids.push_back(v.json.at("carId"));
    EXPECT_EQ(v.json.at("gears").size(), 5u) << v.path;
  }
  EXPECT_NE(std::find(ids.begin(), ids.end(), "police"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "prometeo"), ids.end());
  // The path uses the same notation as the error messages: a zero-based index, then the field, so
  // the second car's template is cars[1].car.
  EXPECT_EQ(c.carVehicles[1].path, "cars[1].car");
  // The gift car is offered from level 5 on: the level table must reach it.
  EXPECT_GE(c.data.levels.size(), 6u);
  std::vector<std::string> codes;
  for (const auto& locale : c.locales) codes.push_back(locale.code);
  // Comparing whole vectors fixes the order of the languages as well as the set; adding or moving
  // a locale means changing this list.
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "pt-BR", "ru"}));
}

TEST(Content, EveryLanguageHasEveryTextTheGameLooksUp) {
  // These keys are listed by hand so that a text absent from all languages is still noticed;
  // comparing the languages with each other would miss it.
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
      // Builds the union over the languages. A key present only in de, for example, becomes wanted
      // in en, fr and the rest too.
      for (const auto& entry : entries) all[name].insert(entry.first);
    }
  }
  for (const auto& locale : c.locales) {
    EXPECT_FALSE(locale.name.empty()) << locale.code;
    for (const auto& [name, wanted] : all) {
      auto table = locale.tables.find(name);
      // An assertion is used because the iterator is dereferenced next; the test therefore ends at
      // the first missing table or key, and later gaps show up only once that one is filled.
      ASSERT_NE(table, locale.tables.end()) << locale.code << ": " << name;
      for (const std::string& k : wanted) {
        auto it = table->second.find(k);
        ASSERT_NE(it, table->second.end()) << locale.code << ": " << name << "." << k;
        // A key that exists with an empty text fails as well, but the loop goes on, so several
        // empty texts are reported in one run.
        EXPECT_FALSE(it->second.empty()) << locale.code << ": " << name << "." << k;
      }
    }
  }
}

TEST(Content, InvalidContentExitsTwoNamingFilePathAndFault) {
  // One fault per case: spoil edits a fresh copy, and message is the text that must appear in the
  // error output.
  struct Case {
    const char* name;
    std::function<void(const ContentCopy&)> spoil;
    const char* message;  // file: path: what
  };
  // Turns an edit of the parsed game.json into a spoil function that reads the file, applies the
  // edit and writes it back. The edit is captured by value because the returned lambda runs later,
  // when the argument of this call is gone.
  auto game = [](std::function<void(json&)> f) {
    return [f](const ContentCopy& c) {
      json j = c.Read("game.json");
      f(j);
      c.Write("game.json", j);
    };
  };
  const Case cases[] = {
      {"no cars", game([](json& j) { j.erase("cars"); }),
       "game.json: cars: required field is missing"},
      {"empty opponents", game([](json& j) { j["opponentCars"] = json::array(); }),
       "game.json: opponentCars: must have at least one entry"},
      {"car without template", game([](json& j) { j["cars"][1].erase("car"); }),
       "game.json: cars[1].car: required field is missing"},
      {"no carId", game([](json& j) { j["cars"][0]["car"].erase("carId"); }),
       "game.json: cars[0].car.carId: required field is missing"},
      {"empty gear list",
       game([](json& j) { j["opponentCars"][2]["car"]["gears"] = json::array(); }),
       "game.json: opponentCars[2].car.gears: must have at least one entry"},
      {"gear of the wrong type",
       game([](json& j) { j["cars"][2]["car"]["gears"][0]["maxTransferSpeed"] = "fast"; }),
       "game.json: cars[2].car.gears[0].maxTransferSpeed: expected an integer, got text"},
      {"duplicate carId",
       game([](json& j) { j["cars"][2]["car"]["carId"] = j["cars"][0]["car"]["carId"]; }),
       "game.json: cars[2].car.carId: carId \"stallion\" is already used by cars[0].car"},
      {"level band upside down", game([](json& j) {
         // The braces make a JSON list, [900, 100]. Both numbers have the right type, so only the
         // check of their order can reject them.
         j["levels"][1]["limits"] = {900, 100};
       }),
       "game.json: levels[1].limits: the lower bound 900 is above the upper bound 100"},
      {"range of one number", game([](json& j) { j["gameUI"]["perfectStartRange"] = {5}; }),
       "game.json: gameUI.perfectStartRange: expected a list of 2 numbers, got a list of 1"},
      {"range of text",
       game([](json& j) { j["gameUI"]["dashboards"][0]["tachometerLimits"] = "wide"; }),
       "game.json: gameUI.dashboards[0].tachometerLimits: expected a list of 2 numbers, got text"},
      {"template field of the wrong type",
       game([](json& j) { j["cars"][1]["car"]["wheelsRotationAxis"] = "Q"; }),
       "game.json: cars[1].car.wheelsRotationAxis: \"Q\" is not one of \"X\", \"Y\", \"Z\""},
      {"price as text", game([](json& j) { j["cars"][0]["price"] = "100"; }),
       "game.json: cars[0].price: expected an integer, got text"},
      {"unknown upgrade type", game([](json& j) { j["upgradesType"] = "AddSome"; }),
       "game.json: upgradesType: \"AddSome\" is not one of \"AddPercent\", \"AddValue\""},
      {"road type", game([](json& j) { j["race"]["roadType"] = 1; }),
       "game.json: race.roadType: expected one of"},
      {"bool as number", game([](json& j) { j["randomOpponents"] = 0; }),
       "game.json: randomOpponents: expected true or false, got an integer"},
      {"not JSON", [](const ContentCopy& c) { c.WriteText("game.json", "{\"cars\": ["); },
       "game.json: is not valid JSON"},
      {"not an object", [](const ContentCopy& c) { c.WriteText("game.json", "[]"); },
       "game.json: expected an object, got a list"},
      {"language code reaching out",
       [](const ContentCopy& c) {
         // Two plain strings in braces become a list, not an object: nlohmann json builds an
         // object only if each element is itself a pair that starts with a string. The index [1]
         // in the message is thus the second language.
         c.Write("localization/locales.json", json{"en", "../../game"});
       },
       "localization/locales.json: [1]: \"../../game\" is not a language code"},
      {"language listed twice",
       [](const ContentCopy& c) {
         // Both entries are good codes with a file behind them, so only the repetition is at
         // fault, and it is reported at the second entry.
         c.Write("localization/locales.json", json{"en", "en"});
       },
       "localization/locales.json: [1]: \"en\" is listed twice"},
      {"language without file",
       [](const ContentCopy& c) {
         // The code it is well formed but is not among the shipped languages, so the fault is
         // reported against the locale file that cannot be read, not against the list.
         c.Write("localization/locales.json", json{"en", "it"});
       },
       "localization/it.json: cannot be read"},
      {"text not text",
       [](const ContentCopy& c) {
         json j = c.Read("localization/de.json");
         // Only this one text becomes a number and the rest of the file stays as shipped, so the
         // message has to name exactly this entry.
         j["tables"]["New Table"]["go"] = 1;
         c.Write("localization/de.json", j);
       },
       "localization/de.json: tables.New Table.go: expected text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case keeps the faults from piling up; otherwise an earlier fault could
    // be the one reported.
    ContentCopy copy;
    c.spoil(copy);
    // The script would print the scene if it ever ran, which is what makes the empty output below
    // a proof that the game stopped first.
    auto r = apptest::RunScript("print scene\n", {"--content", copy.Folder().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "no frame may run";
    // Searched as a substring, so a message may be given in part: the road type case stops at
    // "expected one of" and leaves the choices open.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(Content, UnknownFieldsAreWarningsInTheLog) {
  ContentCopy copy;
  // All four oddities go into one file, so the run also shows that one warning does not keep the
  // later ones from being logged.
  json j = copy.Read("game.json");
  j["cars"][0]["colour"] = "red";
  j["race"]["weather"] = "rain";
  j["opponentCars"][1]["car"]["spoiler"] = true;
  // Here the value is the oddity, not the name: the warning quotes the address instead of calling
  // the field unknown.
  j["storePageUrl"] = "file:///etc/passwd";
  copy.Write("game.json", j);
  apptest::TempDir data;
  // A named variable is needed because RunScript takes its address; the same folder is read again
  // after the run to find log.txt.
  fs::path dataDir = data.path();
  // The quotes in the last line are escaped twice, once for C++ and once for the script, whose own
  // string is in quotes.
  auto r = apptest::RunScript(
      "expect log contains \"game.json: cars[0].colour: unknown field\"\n"
      "expect log contains \"game.json: race.weather: unknown field\"\n"
      "expect log contains \"game.json: opponentCars[1].car.spoiler: unknown field\"\n"
      "expect log contains \"storePageUrl: \\\"file:///etc/passwd\\\" is not an http\"\n",
      {"--content", copy.Folder().string()}, &dataDir);
  EXPECT_EQ(r.status, 0) << r.err;
  // The script's expectations look at the log from inside the run; this checks that the warning
  // also reached the file on disk.
  EXPECT_NE(apptest::ReadAll(dataDir / "log.txt").find("race.weather"), std::string::npos);
}

TEST(Content, TheShippedContentRunsWithoutWarnings) {
  apptest::TempDir data;
  fs::path dataDir = data.path();
  auto r = apptest::RunScript("until scene == Menu\n", {}, &dataDir);
  EXPECT_EQ(r.status, 0) << r.err;
  // Looks only for unknown fields, so other log lines do not fail the test.
  EXPECT_EQ(apptest::ReadAll(dataDir / "log.txt").find("unknown field"), std::string::npos);
}

TEST(Content, AMinimalFolderFromTheFixtures) {
  // Shows that a folder much smaller than the shipped one is enough to reach the menu.
  auto r =
      apptest::RunScript("until scene == Menu\n",
                         {"--content", std::string(DRAGRACE_TEST_FIXTURES) + "/minimal-content"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
