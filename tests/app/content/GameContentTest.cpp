/*
 * Checks that the shipped content loads whole and that spoiled content is answered with a message
 * naming the file, the member and the fault. The first two tests load the shipped folder in this
 * process and look at the result. The tests that spoil content damage a ContentCopy, run the game
 * on that folder with a short script, and judge the exit status, the output and the log. The line
 * they hold the game to is that faulty game data, texts or services end in status 2, while unknown
 * fields, a refused store address and a broken interface layout are logged and the game still
 * runs.
 */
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
  // The copy is recursive because the language files sit in a subfolder. Each spoiled case edits
  // its own copy, so neither the shipped assets nor the next case sees the damage. As a member,
  // dir is constructed before this body runs, so its path can be the target.
  ContentCopy() { fs::copy(DRAGRACE_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive); }
  fs::path Folder() const { return dir.path(); }
  // Sets the member at path to the JSON text value (nullptr: erases it) and writes the file
  // back. A value the game refuses to read at all (1e400) goes in as text.
  void Edit(const std::string& file, const std::string& path, const char* value) const {
    // Paths are written as in the game's messages, such as cars[2].car.gears[0].maxTransferSpeed.
    // An empty path stands for the whole document, which is how a case swaps the root object for a
    // list.
    auto doc = platform::JsonDocument::Load(dir.path() / file, file);
    // The quotes belong to the mark: it is a complete JSON string, so Set accepts it as a value,
    // and the later replacement removes the quotes along with the words.
    constexpr std::string_view kMark = "\"(raw value)\"";
    bool raw = false;
    if (value == nullptr) {
      doc.Erase(path);
    } else {
      // Set parses the value, so a number such as 1e400 throws here. The mark then holds its place
      // in the document until the text is written out.
      try {
        doc.Set(path, value);
      } catch (const platform::JsonError&) {
        doc.Set(path, kMark);
        raw = true;
      }
    }
    std::string text = doc.Text(platform::JsonStyle::Indented);
    // Turns "roadLength": "(raw value)" into "roadLength": 1e400. Only the first mark is replaced,
    // so the words must not occur anywhere else in the file. This has to happen on the text, since
    // the document cannot hold the raw number.
    if (raw) text.replace(text.find(kMark), kMark.size(), value);
    WriteText(file, text);
  }
  void WriteText(const std::string& file, const std::string& text) const {
    // Opening the stream empties an existing file, so the text replaces the old content instead of
    // being added to it. The unnamed stream closes at the end of this statement, and the file is
    // complete before the game is started on it.
    std::ofstream(dir.path() / file) << text;
  }
};

// Loads without starting the game. The counts are tied to the shipped assets, so adding a car or a
// language there means changing the numbers and the list of codes here.
TEST(Content, TheShippedContentLoadsWithoutWarnings) {
  app::GameContent c = app::LoadGameContent(DRAGRACE_SOURCE_ASSETS);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(c.warnings.empty()) << c.warnings.front();
  ASSERT_EQ(c.data.cars.size(), 3u);
  ASSERT_EQ(c.data.opponentCars.size(), 3u);
  // The sizes are asserted, not just expected, because the code below indexes carVehicles and must
  // not go on with a shorter list.
  ASSERT_EQ(c.carVehicles.size(), 3u);
  std::vector<std::string> ids;
  for (const auto& v : c.carVehicles) {
    ids.emplace_back(v.json.Member("carId").AsText());
    EXPECT_EQ(v.json.Member("gears").size(), 5u) << v.path;
  }
  EXPECT_NE(std::find(ids.begin(), ids.end(), "police"), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), "prometeo"), ids.end());
  // The path carries the car's place in game.json, counted from 0, in the same form in which
  // content errors name a member.
  EXPECT_EQ(c.carVehicles[1].path, "cars[1].car");
  // The gift car is offered from level 5 on: the level table must reach it.
  EXPECT_GE(c.data.levels.size(), 6u);
  std::vector<std::string> codes;
  for (const auto& locale : c.locales) codes.push_back(locale.code);
  // The vectors are compared in order, so a changed order of languages fails here as well as a
  // missing one.
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "pt-BR", "ru"}));
}

// Two sources decide what a language must have: the list below and the union of the keys found in
// the languages themselves. The union catches a text that one language has and another lacks; the
// list catches one that is missing from every language, which the union cannot notice.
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
  // The listed keys are required in the table "New Table". Other tables are checked only against
  // what the languages contain.
  for (const char* k : keys) all["New Table"].insert(k);
  // The union must be finished before the comparison starts. With a single loop, a key found only
  // in the last language would not be asked of the earlier ones.
  for (const auto& locale : c.locales) {
    for (const auto& [name, entries] : locale.tables) {
      for (const auto& entry : entries) all[name].insert(entry.first);
    }
  }
  for (const auto& locale : c.locales) {
    EXPECT_FALSE(locale.name.empty()) << locale.code;
    for (const auto& [name, wanted] : all) {
      auto table = locale.tables.find(name);
      // An assertion, because table is dereferenced next and the end iterator must not be. The
      // same goes for the entry looked up below.
      ASSERT_NE(table, locale.tables.end()) << locale.code << ": " << name;
      for (const std::string& k : wanted) {
        auto it = table->second.find(k);
        ASSERT_NE(it, table->second.end()) << locale.code << ": " << name << "." << k;
        EXPECT_FALSE(it->second.empty()) << locale.code << ": " << name << "." << k;
      }
    }
    // The game puts the "!" after these itself; one in the text shows twice.
    const auto& texts = locale.tables.at("New Table");
    // at() cannot throw for these three: they are among the listed keys, and the loop above has
    // already asserted that this language has them.
    for (const char* k : {"perfect_start", "too_early", "too_late"})
      EXPECT_EQ(texts.at(k).find('!'), std::string::npos) << locale.code << ": " << k;
  }
}

// Each row spoils one member of an otherwise shipped copy and starts the game on it, so the
// message can come only from that row's change.
TEST(Content, InvalidContentExitsTwoNamingFilePathAndFault) {
  struct Case {
    const char* file;
    const char* path;     // the member to change
    const char* value;    // its new JSON value; nullptr erases it
    const char* message;  // file: path: what
  };
  // The message is searched for as a part of the error output, so a row may stop before the end of
  // the wording. Indexes count from 0: of two cars with the same carId, cars[2] is blamed and
  // cars[0] named as the first user. Bounds are tested at the edge too, as with limits [5, 5],
  // where equal bounds are refused just like reversed ones.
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
       "game.json: levels[1].limits: the lower bound 900 is not below the upper bound 100"},
      {"game.json", "levels[0].limits", "[5, 5]",
       "game.json: levels[0].limits: the lower bound 5 is not below the upper bound 5"},
      // Numbers a race divides by, counts with or compares against.
      {"game.json", "race.roadLength", "0",
       "game.json: race.roadLength: must be at least 1, not 0"},
      {"game.json", "race.roadLength", "1e400", "game.json: race.roadLength: number out of range"},
      {"game.json", "race.finishFlagDistance", "0.5",
       "game.json: race.finishFlagDistance: must be above 1, not 0.5 (a car counts as finished"},
      {"game.json", "race.finishFlagDistance", "1e30",
       "game.json: race.finishFlagDistance: must be at most 10000"},
      {"game.json", "race.targetEase", "-1", "game.json: race.targetEase: must be above 0"},
      {"game.json", "startGameTimer", "-1", "game.json: startGameTimer: must be from 0 to 60"},
      {"game.json", "findingOpponentsTimer", "86400",
       "game.json: findingOpponentsTimer: must be from 0 to 60, not 86400"},
      {"game.json", "cars[1].price", "-2147483648", "game.json: cars[1].price: must be at least 0"},
      {"game.json", "upgradeParameters.turboUpgrades[0].price", "-5",
       "game.json: upgradeParameters.turboUpgrades[0].price: must be at least 0"},
      {"game.json", "opponentCars[1].car.carInfo.MaxSpeed", "-300",
       "game.json: opponentCars[1].car.carInfo.MaxSpeed: must be at least 1, not -300"},
      {"game.json", "opponentCars[0].car.carInfo.MaxSpeed", "-2147483648",
       "game.json: opponentCars[0].car.carInfo.MaxSpeed: must be at least 1"},
      {"game.json", "opponentCars[2].car.gears[0].maxTransferSpeed", "0",
       "game.json: opponentCars[2].car.gears[0].maxTransferSpeed: must be at least 1, not 0"},
      {"game.json", "cars[0].car.carInfo.Mass", "0",
       "game.json: cars[0].car.carInfo.Mass: must be at least 1"},
      {"game.json", "cars[2].car.carInfo.Acceleration", "-50",
       "game.json: cars[2].car.carInfo.Acceleration: must be at least 1"},
      {"game.json", "cars[0].car.selectedDashboard", "-1",
       "game.json: cars[0].car.selectedDashboard: must be at least 0"},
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
      {"localization/de.json", "tables.New Table.go", "-1e400",
       "localization/de.json: tables.New Table.go: number out of range: -1e400"},
      {"localization/locales.json", "", R"(["en", 1e999])",
       "localization/locales.json: [1]: number out of range"},
      {"services.json", "ads.loadDelaySeconds", "1e400",
       "services.json: ads.loadDelaySeconds: number out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.path);
    ContentCopy copy;
    copy.Edit(c.file, c.path, c.value);
    // The script would print the scene as soon as it ran, so the empty output checked below shows
    // that the content was refused before that.
    auto r = apptest::RunScript("print scene\n", {"--content", copy.Folder().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "no frame may run";
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// Nesting this deep could exhaust the stack of a recursive reader, so the game must stop at its
// limit of 64 and report it as an ordinary content fault.
TEST(Content, AHundredThousandLevelsOfNestingInAnyContentFileExitTwo) {
  // Brackets are balanced, so the text is valid JSON and depth is the only thing wrong with it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const char* file :
       {"game.json", "localization/locales.json", "localization/en.json", "services.json"}) {
    SCOPED_TRACE(file);
    ContentCopy copy;
    // The root stays an object, as the files other than locales.json need, and the lists hang
    // below the member x. That is why the reported path begins with x[0][0]; only this beginning
    // is compared, since the full path is far longer.
    copy.WriteText(file, std::string(R"({"x": )") + deep + "}");
    auto r = apptest::RunScript("print scene\n", {"--content", copy.Folder().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(std::string(file) + ": x[0][0]"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nested deeper than 64 lists and objects"), std::string::npos) << r.err;
  }
  // Deep inside a car template, which the scene assembly reads in place.
  {
    ContentCopy copy;
    // A short string goes in first to mark the place, and the brackets are put in its stead once
    // the document is text again.
    copy.Edit("game.json", "cars[0].car.spoiler", R"("deep-value")");
    auto doc = platform::JsonDocument::Load(copy.Folder() / "game.json", "game.json");
    std::string text = doc.Text();
    // The length 12 is the ten characters of deep-value plus its two quotes, so the whole string
    // gives way to the nested lists and no stray quote is left.
    text.replace(text.find(R"("deep-value")"), 12, deep);
    copy.WriteText("game.json", text);
    auto r = apptest::RunScript("print scene\n", {"--content", copy.Folder().string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("game.json: cars[0].car.spoiler[0][0]"), std::string::npos) << r.err;
  }
  // The interface layout is appearance only: the screens keep their automatic places.
  ContentCopy copy;
  // Here the nested list is the root itself, so the path in the log starts at [0][0] with no
  // member name before it.
  copy.WriteText("interface.json", deep);
  auto r =
      apptest::RunScript("until scene == Menu\nexpect log contains \"interface.json: [0][0]\"\n",
                         {"--content", copy.Folder().string()});
  EXPECT_EQ(r.status, 0) << r.err;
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

// Four harmless faults go into one copy, because a warning does not end the load: all four must be
// logged in the same run. The spoiler is unknown on an opponent's car, and the store address is a
// known field with a refused value.
TEST(Content, UnknownFieldsAreWarningsInTheLog) {
  ContentCopy copy;
  copy.Edit("game.json", "cars[0].colour", R"("red")");
  copy.Edit("game.json", "race.weather", R"("rain")");
  copy.Edit("game.json", "opponentCars[1].car.spoiler", "true");
  copy.Edit("services.json", "storePageUrl", R"("file:///etc/passwd")");
  apptest::TempDir data;
  fs::path dataDir = data.path();
  // The script has no until line before its expectations, so the warnings must be in the log by
  // the time the script begins. The data folder is passed in so that log.txt can be read after the
  // run.
  auto r = apptest::RunScript(
      "expect log contains \"game.json: cars[0].colour: unknown field\"\n"
      "expect log contains \"game.json: race.weather: unknown field\"\n"
      "expect log contains \"game.json: opponentCars[1].car.spoiler: unknown field\"\n"
      "expect log contains \"storePageUrl: not an http or https address\"\n",
      {"--content", copy.Folder().string()}, &dataDir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(apptest::ReadAll(dataDir / "log.txt").find("race.weather"), std::string::npos);
}

// Complements the loading test at the top: the game is started without a content folder being
// named, played up to the menu, and its log searched for unknown fields.
TEST(Content, TheShippedContentRunsWithoutWarnings) {
  apptest::TempDir data;
  fs::path dataDir = data.path();
  auto r = apptest::RunScript("until scene == Menu\n", {}, &dataDir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(apptest::ReadAll(dataDir / "log.txt").find("unknown field"), std::string::npos);
}

// Guards against new required fields that the small fixture lacks: the game must still reach the
// menu with it.
TEST(Content, AMinimalFolderFromTheFixtures) {
  auto r =
      apptest::RunScript("until scene == Menu\n",
                         {"--content", std::string(DRAGRACE_TEST_FIXTURES) + "/minimal-content"});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
