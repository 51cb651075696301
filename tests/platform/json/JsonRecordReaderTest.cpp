/*
 * Checks how JSON becomes C++ records and goes back again. Small sample records name their fields
 * in Describe, and both the reader and the writer work from that one description. Most reading
 * tests build a reader on a parsed document, state what is required or ignored, then call Read and
 * look at the record, the warnings or the thrown error. Two policies are compared: under the
 * content policy a bad member stops the read with its path, while under the data file policy it is
 * skipped and reported. The last test writes a record and reads it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/json/JsonRecordWriter.h"

using platform::JsonDocument;
using platform::JsonError;
using platform::JsonReadPolicy;
using platform::JsonRecordReader;

namespace {

enum class Axis { X, Y, Z };
// The argument only picks the overload by its type. The names are static, so the returned span
// stays valid after the call.
std::span<const platform::EnumName> EnumNames(Axis) {
  static constexpr std::array<platform::EnumName, 3> kNames{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
  return kNames;
}

struct Gear {
  int32_t maxTransferSpeed = 0;
  float enginePitch = 1.0f;
  // The name given here is the JSON member's name, and the order of the calls is the order in
  // which the writer puts the members out.
  void Describe(platform::Fields f) {
    f("maxTransferSpeed", maxTransferSpeed)("enginePitch", enginePitch);
  }
};

// Holds one field of each kind that the tests need. Defaults such as -50 to 50 differ from zero,
// so a field left alone can be told from one that was cleared.
struct Vehicle {
  std::string carId;
  std::vector<Gear> gears;
  Axis wheelsRotationAxis = Axis::X;
  bool ai = false;
  platform::Vec2 range{-50, 50};
  platform::Color tint;
  // A reference to a live object has no JSON form here: the reader warns and leaves it unset, and
  // the writer leaves it out.
  platform::Handle<platform::SceneObject> body;
  void Describe(platform::Fields f) {
    f("carId", carId)("gears", gears)("wheelsRotationAxis", wheelsRotationAxis)("ai", ai)(
        "range", range)("tint", tint)("body", body);
  }
};

// The root record. Its defaults are not empty, which shows whether absent or bad members leave
// them in place.
struct Garage {
  std::vector<Vehicle> cars;
  std::vector<Gear> spare{Gear{}};  // a list with a default entry
  int32_t price = 100;
  void Describe(platform::Fields f) { f("cars", cars)("spare", spare)("price", price); }
};

// Parses and reads under the default policy with the requirements most tests share. A fault leaves
// as a JsonError, and then the caller's warnings are not touched.
Garage ReadGarage(std::string_view text, std::vector<std::string>* warnings = nullptr) {
  const JsonDocument doc = JsonDocument::Parse(text, "game.json");
  JsonRecordReader reader(doc.root(), "game.json");
  // The number is the least count of entries. In the paths below, [] stands for any entry of the
  // list, so a fault can name the very one, such as cars[0].carId.
  reader.Require("cars", 1);
  reader.Require("cars[].carId");
  reader.Require("cars[].gears", 1);
  Garage g;
  reader.Read(g);
  if (warnings) *warnings = reader.warnings();
  return g;
}

TEST(JsonRecordReader, FillsEveryKindOfFieldAndKeepsDefaultsOfAbsentMembers) {
  Garage g = ReadGarage(R"({
    "cars": [
      {"carId": "a", "gears": [{"maxTransferSpeed": 40, "enginePitch": 1.5}, {"maxTransferSpeed": 80.0}],
       "wheelsRotationAxis": "Z", "ai": true, "range": [-10, 20.5], "tint": [0.5, 0.25, 0]},
      {"carId": "b", "gears": [{}]}
    ]})");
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
  // Three numbers set the colour and leave alpha at 1.
  EXPECT_EQ(a.tint, (platform::Color{0.5f, 0.25f, 0, 1}));
  EXPECT_EQ(g.cars[1].range, (platform::Vec2{-50, 50}));
  EXPECT_EQ(g.cars[1].wheelsRotationAxis, Axis::X);
  // Absent lists keep their default entries, absent values their defaults.
  EXPECT_EQ(g.spare.size(), 1u);
  // The text has no price, so the record's own 100 remains.
  EXPECT_EQ(g.price, 100);
}

TEST(JsonRecordReader, FaultsNameTheFileThePathAndWhatIsWrong) {
  struct Case {
    const char* json;
    const char* path;
    const char* what;
  };
  // The numbers sit just past what the field can hold: 3000000000 is above the 32-bit maximum of
  // 2147483647, while 1e300 and -1e39 fit a double but not a float. An entry of a fixed-size list
  // such as range is named in the fault, not in the path. A null counts as a wrong value, not as
  // an absent member.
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
       "cars[0].gears[0].maxTransferSpeed", "integer out of range: 3000000000"},
      {R"({"cars": [{"carId": "a", "gears": [{"enginePitch": 1e300}]}]})",
       "cars[0].gears[0].enginePitch", "number out of range"},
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
      {R"({"cars": [{"carId": "a", "gears": [{}], "range": [1, -1e39]}]})", "cars[0].range",
       "entry 1 is out of range"},
      {R"({"cars": [{"carId": "a", "gears": [{}], "range": 5}]})", "cars[0].range",
       "expected a list of 2 numbers, got an integer"},
      {R"({"cars": [{"carId": "a", "gears": [{}]}], "price": null})", "price",
       "expected an integer, got null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      ReadGarage(c.json);
      // Marks the case as failed but lets the loop go on to the next one.
      ADD_FAILURE() << "no error";
    } catch (const JsonError& e) {
      EXPECT_EQ(e.file, "game.json");
      EXPECT_EQ(e.path, c.path);
      EXPECT_NE(e.fault.find(c.what), std::string::npos) << e.fault;
      // The full message is the file, the path and the fault, joined by colons.
      EXPECT_EQ(std::string(e.message()), std::string("game.json: ") + c.path + ": " + e.fault);
    }
  }
}

TEST(JsonRecordReader, UnknownMembersAndReferencesAreWarningsWithTheirPaths) {
  std::vector<std::string> warnings;
  Garage g = ReadGarage(R"({
    "cars": [{"carId": "a", "gears": [{"maxTransferSpeed": 1, "colour": "red"}], "body": "x"}],
    "extra": 1})",
                        &warnings);
  EXPECT_EQ(g.cars.at(0).gears.at(0).maxTransferSpeed, 1);
  EXPECT_FALSE(g.cars[0].body.IsSet());
  // Neither an unknown member nor a reference stops the read; the values around them are still
  // set.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings[0], "game.json: cars[0].gears[0].colour: unknown field, ignored");
  EXPECT_NE(warnings[1].find("cars[0].body: a reference"), std::string::npos);
  EXPECT_EQ(warnings[2], "game.json: extra: unknown field, ignored");
}

TEST(JsonRecordReader, IgnoredMembersAndBasePath) {
  const JsonDocument doc = JsonDocument::Parse(
      R"({"cars": [{"carId": "a", "gears": [{"maxTransferSpeed": "x"}], "car": {}}]})",
      "game.json");
  const platform::JsonValue car = doc.root().Member("cars")[0];
  // The reader starts at the first car, not at the file's root, so the last argument is put in
  // front of the paths it reports.
  JsonRecordReader reader(car, "game.json", JsonReadPolicy::Content(), "cars[0]");
  reader.Ignore("car");
  reader.Ignore("gears");  // read by someone else: neither set nor reported
  Vehicle v;
  reader.Read(v);
  EXPECT_EQ(v.carId, "a");
  EXPECT_TRUE(v.gears.empty());
  EXPECT_TRUE(reader.warnings().empty());

  // The same value without ignoring gears: now the "x" is read and faults, which shows that Ignore
  // was what kept it out above. The path still counts from the file's root.
  JsonRecordReader strict(car, "game.json", JsonReadPolicy::Content(), "cars[0]");
  strict.Ignore("car");
  try {
    strict.Read(v);
    ADD_FAILURE() << "no error";
  } catch (const JsonError& e) {
    EXPECT_EQ(e.path, "cars[0].gears[0].maxTransferSpeed");
  }
}

TEST(JsonRecordReader, RootMustBeAnObject) {
  const JsonDocument doc = JsonDocument::Parse("[]", "game.json");
  JsonRecordReader reader(doc.root(), "game.json");
  Garage g;
  try {
    reader.Read(g);
    ADD_FAILURE() << "no error";
  } catch (const JsonError& e) {
    EXPECT_EQ(e.path, "");
    // A fault at the root has no path, so the message leaves that part out.
    EXPECT_STREQ(e.message(), "game.json: expected an object, got a list");
  }
}

// Files the game writes itself: a bad member reads as missing, with a warning naming it, and
// the rest of the file is read.
TEST(JsonRecordReader, TheDataFilePolicySkipsBadMembersAndIgnoresUnknownOnes) {
  const JsonDocument doc = JsonDocument::Parse(
      R"({"cars": [{"carId": 5, "gears": [{"maxTransferSpeed": 12}]}], "price": "cheap",
          "spare": 3, "extra": true})",
      "garage.json");
  // Nothing is required here, so a car without a readable carId can still be kept.
  JsonRecordReader reader(doc.root(), doc.file(), JsonReadPolicy::DataFile());
  Garage g;
  reader.Read(g);
  ASSERT_EQ(g.cars.size(), 1u);
  // The 5 is not text, so carId keeps its empty default, yet the car stays in the list and its
  // gears are read.
  EXPECT_EQ(g.cars[0].carId, "");
  EXPECT_EQ(g.cars[0].gears.at(0).maxTransferSpeed, 12);
  EXPECT_EQ(g.price, 100);
  // A 3 in place of a list counts as missing too, so the default entry survives.
  EXPECT_EQ(g.spare.size(), 1u);
  // The order follows Describe, not the file: spare comes before price here, though price is
  // written first in the text.
  EXPECT_EQ(reader.skippedPaths(), (std::vector<std::string>{"cars[0].carId", "spare", "price"}));
  // One warning per skipped member; the unknown "extra" adds none under this policy.
  ASSERT_EQ(reader.warnings().size(), 3u);
  EXPECT_EQ(reader.warnings()[2],
            "garage.json: price: expected an integer, got text; read as missing");
}

// A list entry with a bad member anywhere inside it is left out whole, the others keep their
// order.
TEST(JsonRecordReader, ADataRecordLeavesOutEntriesWithBadMembers) {
  const JsonDocument doc = JsonDocument::Parse(
      R"({"cars": [{"carId": "a"}, {"carId": "b", "gears": [{}, {"enginePitch": "high"}]},
                   {"carId": "c"}], "price": 7})",
      "garage.json");
  Garage g;
  std::vector<std::string> problems;
  platform::ReadDataRecord(doc.root(), doc.file(), g, problems);
  // One bad enginePitch in the second gear of car b takes out the whole car, not just that gear,
  // and a moves up next to c.
  ASSERT_EQ(g.cars.size(), 2u);
  EXPECT_EQ(g.cars[0].carId, "a");
  EXPECT_EQ(g.cars[1].carId, "c");
  EXPECT_EQ(g.price, 7);
  // The bad member is reported first, then the entry dropped because of it. Only the car is named
  // as left out, not the gear inside it.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "garage.json: cars[1].gears[1].enginePitch: expected a number, got "
                          "text; read as missing",
                          "garage.json: cars[1]: left out, as it holds a member that cannot be "
                          "read"}));
}

TEST(JsonRecordWriter, WritesWhatTheReaderReadsBackWithShortestFloats) {
  Garage g;
  g.cars.resize(1);
  g.cars[0].carId = "z";
  // 1.25 is exact in binary and 0.1 is not, so the second value shows whether the shortest digits
  // are used.
  g.cars[0].gears = {{30, 1.25f}, {60, 0.1f}};
  g.cars[0].wheelsRotationAxis = Axis::Y;
  g.cars[0].range = {-3.5f, 7};
  g.price = 42;
  const std::string text = platform::JsonRecordWriter::Text(g, platform::JsonStyle::Compact);
  // Fields still at their defaults are written as well, such as ai, tint and the spare gear. A
  // whole float keeps its decimal, 7.0, while integers have none.
  EXPECT_EQ(text,
            R"({"cars":[{"carId":"z","gears":[{"maxTransferSpeed":30,"enginePitch":1.25},)"
            R"({"maxTransferSpeed":60,"enginePitch":0.1}],"wheelsRotationAxis":"Y","ai":false,)"
            R"("range":[-3.5,7.0],"tint":[1.0,1.0,1.0,1.0]}],"spare":[{"maxTransferSpeed":0,)"
            R"("enginePitch":1.0}],"price":42})");
  // The record has a car with an id and two gears, so it meets the requirements set in ReadGarage.
  Garage back = ReadGarage(text);
  // The records define no comparison, so the text written from the copy stands in for one.
  EXPECT_EQ(platform::JsonRecordWriter::Text(back, platform::JsonStyle::Compact), text);
  // Exact equality holds because the shortest digits are still enough to give back the same float.
  EXPECT_EQ(back.cars[0].gears[1].enginePitch, 0.1f);
}

}  // namespace
