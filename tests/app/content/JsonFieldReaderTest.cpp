/*
 * Tests the reader that fills C++ structs from JSON, and the writer that turns them back, on small
 * types made for the purpose. Each struct lists its fields once in Describe, and that one list
 * serves both directions. ReadGarage sets up the required members and runs a read; the tests then
 * look at the filled struct, the collected warnings or the ContentError thrown. A fault stops the
 * read, whereas an unknown member or a reference only adds a warning.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/content/JsonFieldReader.h"
#include "app/content/JsonFieldWriter.h"
#include "platform/core/SceneObject.h"

using nlohmann::json;

namespace {

enum class Axis { X, Y, Z };
// The parameter has no name because only its type matters: it selects the names for Axis. The
// array is static since the returned span merely points at it and would dangle otherwise. Each
// number must match its enumerator, and the order of the names is the order in which the error
// message lists them.
std::span<const platform::EnumName> EnumNames(Axis) {
  static constexpr std::array<platform::EnumName, 3> kNames{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
  return kNames;
}

// Kept an aggregate so that the writer test can build gears as {30, 1.25f}; adding a constructor
// or swapping the two members would break that.
struct Gear {
  int32_t maxTransferSpeed = 0;
  float enginePitch = 1.0f;
  // A member left out of this list would not be filled, and its name in the JSON would be reported
  // as an unknown field.
  void Describe(platform::Fields f) {
    f("maxTransferSpeed", maxTransferSpeed)("enginePitch", enginePitch);
  }
};

struct Vehicle {
  std::string carId;
  std::vector<Gear> gears;
  Axis wheelsRotationAxis = Axis::X;
  bool ai = false;
  platform::Vec2 range{-50, 50};
  platform::Color tint;
  // A reference to a scene object has no JSON form: the reader warns and leaves it unset, and the
  // writer leaves it out.
  platform::Handle<platform::SceneObject> body;
  void Describe(platform::Fields f) {
    f("carId", carId)("gears", gears)("wheelsRotationAxis", wheelsRotationAxis)("ai", ai)(
        "range", range)("tint", tint)("body", body);
  }
};

struct Garage {
  std::vector<Vehicle> cars;
  std::vector<Gear> spare{Gear{}};  // a list with a default entry
  int32_t price = 100;
  void Describe(platform::Fields f) { f("cars", cars)("spare", spare)("price", price); }
};

// The requirements must be set before Read, which checks them. Empty brackets mean every entry of
// the list, so a second car without a carId fails as cars[1].carId; the number is the fewest
// entries a list may have. The warnings are handed over only if Read returns, not when it throws.
Garage ReadGarage(const json& j, std::vector<std::string>* warnings = nullptr) {
  app::JsonFieldReader reader(j, "game.json");
  reader.Require("cars", 1);
  reader.Require("cars[].carId");
  reader.Require("cars[].gears", 1);
  Garage g;
  reader.Read(g);
  if (warnings) *warnings = reader.warnings();
  return g;
}

// The second car's single empty gear is enough for the required list, and what that car leaves out
// must keep its defaults.
TEST(JsonFieldReader, FillsEveryKindOfFieldAndKeepsDefaultsOfAbsentMembers) {
  Garage g = ReadGarage(json::parse(R"({
    "cars": [
      {"carId": "a", "gears": [{"maxTransferSpeed": 40, "enginePitch": 1.5}, {"maxTransferSpeed": 80.0}],
       "wheelsRotationAxis": "Z", "ai": true, "range": [-10, 20.5], "tint": [0.5, 0.25, 0]},
      {"carId": "b", "gears": [{}]}
    ]})"));
  ASSERT_EQ(g.cars.size(), 2u);
  const Vehicle& a = g.cars[0];
  EXPECT_EQ(a.carId, "a");
  ASSERT_EQ(a.gears.size(), 2u);
  EXPECT_EQ(a.gears[0].maxTransferSpeed, 40);
  EXPECT_EQ(a.gears[0].enginePitch, 1.5f);
  EXPECT_EQ(a.gears[1].maxTransferSpeed, 80);  // an integral decimal is an integer
  EXPECT_EQ(a.gears[1].enginePitch, 1.0f);
  EXPECT_EQ(a.wheelsRotationAxis, Axis::Z);
  EXPECT_TRUE(a.ai);
  EXPECT_EQ(a.range, (platform::Vec2{-10, 20.5f}));
  // Three numbers suffice for a colour; the alpha that was not given stays 1.
  EXPECT_EQ(a.tint, (platform::Color{0.5f, 0.25f, 0, 1}));
  EXPECT_EQ(g.cars[1].range, (platform::Vec2{-50, 50}));
  EXPECT_EQ(g.cars[1].wheelsRotationAxis, Axis::X);
  // Absent lists keep their default entries, absent values their defaults.
  EXPECT_EQ(g.spare.size(), 1u);
  EXPECT_EQ(g.price, 100);
}

TEST(JsonFieldReader, FaultsNameTheFileThePathAndWhatIsWrong) {
  struct Case {
    const char* json;
    const char* path;
    const char* what;
  };
  // Paths must match exactly, the wording only in part. 3000000000 is an integer but exceeds the
  // 2147483647 an int32_t can hold. An explicit null is a fault, unlike an absent member, which
  // keeps its default.
  const Case cases[] = {
      {R"({})", "cars", "required field is missing"},
      {R"({"cars": []})", "cars", "at least one entry"},
      {R"({"cars": {}})", "cars", "expected a list, got an object"},
      {R"({"cars": [{"gears": [{}]}]})", "cars[0].carId", "required field is missing"},
      {R"({"cars": [{"carId": "a", "gears": []}]})", "cars[0].gears", "at least one entry"},
      {R"({"cars": [{"carId": 7, "gears": [{}]}]})", "cars[0].carId",
       "expected text, got an integer"},
      {R"({"cars": [{"carId": "a", "gears": [{}, {"maxTransferSpeed": "fast"}]}]})",
       "cars[0].gears[1].maxTransferSpeed", "expected an integer, got text"},
      {R"({"cars": [{"carId": "a", "gears": [{"maxTransferSpeed": 2.5}]}]})",
       "cars[0].gears[0].maxTransferSpeed", "expected an integer, got 2.5"},
      {R"({"cars": [{"carId": "a", "gears": [{"maxTransferSpeed": 3000000000}]}]})",
       "cars[0].gears[0].maxTransferSpeed", "out of range"},
      {R"({"cars": [{"carId": "a", "gears": [{"enginePitch": true}]}]})",
       "cars[0].gears[0].enginePitch", "expected a number, got a bool"},
      {R"({"cars": [{"carId": "a", "gears": [{}], "ai": 1}]})", "cars[0].ai",
       "expected true or false"},
      {R"({"cars": [{"carId": "a", "gears": [{}], "wheelsRotationAxis": "W"}]})",
       "cars[0].wheelsRotationAxis", R"("W" is not one of "X", "Y", "Z")"},
      {R"({"cars": [{"carId": "a", "gears": [{}], "range": [1]}]})", "cars[0].range",
       "expected a list of 2 numbers, got a list of 1"},
      {R"({"cars": [{"carId": "a", "gears": [{}], "range": [1, 2, 3]}]})", "cars[0].range",
       "expected a list of 2 numbers"},
      {R"({"cars": [{"carId": "a", "gears": [{}], "range": [1, "2"]}]})", "cars[0].range",
       "entry 1 is text"},
      {R"({"cars": [{"carId": "a", "gears": [{}], "range": 5}]})", "cars[0].range",
       "expected a list of 2 numbers, got an integer"},
      {R"({"cars": [{"carId": "a", "gears": [{}]}], "price": null})", "price",
       "expected an integer, got null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ReadGarage(json::parse(c.json));
      // Reached only if the read did not throw, so a fault that goes unnoticed fails the case.
      ADD_FAILURE() << "no error";
    } catch (const app::ContentError& e) {
      EXPECT_EQ(e.file, "game.json");
      EXPECT_EQ(e.path, c.path);
      EXPECT_NE(e.what.find(c.what), std::string::npos) << e.what;
      EXPECT_EQ(std::string(e.message()), std::string("game.json: ") + c.path + ": " + e.what);
    }
  }
}

TEST(JsonFieldReader, UnknownMembersAndReferencesAreWarningsWithTheirPaths) {
  std::vector<std::string> warnings;
  Garage g = ReadGarage(json::parse(R"({
    "cars": [{"carId": "a", "gears": [{"maxTransferSpeed": 1, "colour": "red"}], "body": "x"}],
    "extra": 1})"),
                        &warnings);
  // Reading goes on past an unknown member, so the known one beside it is still set.
  EXPECT_EQ(g.cars.at(0).gears.at(0).maxTransferSpeed, 1);
  EXPECT_FALSE(g.cars[0].body.IsSet());
  ASSERT_EQ(warnings.size(), 3u);
  // The order is part of the check: warnings from inside the car come before the one for the
  // root's own member.
  EXPECT_EQ(warnings[0], "game.json: cars[0].gears[0].colour: unknown field, ignored");
  EXPECT_NE(warnings[1].find("cars[0].body: a reference"), std::string::npos);
  EXPECT_EQ(warnings[2], "game.json: extra: unknown field, ignored");
}

TEST(JsonFieldReader, IgnoredMembersAndBasePath) {
  json j =
      json::parse(R"({"cars": [{"carId": "a", "gears": [{"maxTransferSpeed": "x"}], "car": {}}]})");
  // Reads one car on its own. The base path is put before each reported path, so messages still
  // name the place in the whole file, while Ignore takes names relative to this car.
  app::JsonFieldReader reader(j["cars"][0], "game.json", "cars[0]");
  reader.Ignore("car");
  reader.Ignore("gears");  // read by someone else: neither set nor reported
  Vehicle v;
  reader.Read(v);
  EXPECT_EQ(v.carId, "a");
  EXPECT_TRUE(v.gears.empty());
  EXPECT_TRUE(reader.warnings().empty());

  // The same car without ignoring its gears: the text "x" is now met and refused, which proves
  // that the first reader really skipped it.
  app::JsonFieldReader strict(j["cars"][0], "game.json", "cars[0]");
  strict.Ignore("car");
  try {
    strict.Read(v);
    ADD_FAILURE() << "no error";
  } catch (const app::ContentError& e) {
    EXPECT_EQ(e.path, "cars[0].gears[0].maxTransferSpeed");
  }
}

TEST(JsonFieldReader, RootMustBeAnObject) {
  json j = json::array();
  app::JsonFieldReader reader(j, "game.json");
  Garage g;
  try {
    reader.Read(g);
    ADD_FAILURE() << "no error";
  } catch (const app::ContentError& e) {
    // With an empty path the message drops that part altogether and goes from the file name
    // straight to the fault.
    EXPECT_EQ(e.path, "");
    EXPECT_STREQ(e.message(), "game.json: expected an object, got a list");
  }
}

TEST(JsonFieldWriter, WritesWhatTheReaderReadsBack) {
  Garage g;
  g.cars.resize(1);
  g.cars[0].carId = "z";
  // The fractions used here are exact in binary, so they survive the trip through JSON and can be
  // compared for equality.
  g.cars[0].gears = {{30, 1.25f}, {60, 0.5f}};
  g.cars[0].wheelsRotationAxis = Axis::Y;
  g.cars[0].range = {-3.5f, 7};
  g.price = 42;
  json j = app::JsonFieldWriter::Write(g);
  EXPECT_EQ(j["cars"][0]["wheelsRotationAxis"], "Y");
  EXPECT_EQ(j["cars"][0]["range"], json::parse("[-3.5, 7.0]"));
  EXPECT_FALSE(j["cars"][0].contains("body"));
  Garage back = ReadGarage(j);
  // Garage has no comparison of its own, so the second writing is compared with the first.
  EXPECT_EQ(app::JsonFieldWriter::Write(back), j);
  // Needed beside the comparison above: a field that the writer dropped would be missing from both
  // writings, and they would still agree. Here it would come back as the default 1.0.
  EXPECT_EQ(back.cars[0].gears[1].enginePitch, 0.5f);
}

}  // namespace
