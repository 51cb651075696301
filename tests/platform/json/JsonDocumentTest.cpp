// The limits every JSON file of the game is read under, and the faults that name where.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/json/JsonBuilder.h"
#include "platform/json/JsonDocument.h"

namespace {

using platform::JsonDocument;
using platform::JsonError;
using platform::JsonLimits;
using platform::JsonValue;

// Nested(3) gives [[[]]], three levels with nothing inside.
std::string Nested(size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

// Returns the fault that parsing throws. If nothing is thrown, the test is marked failed and an
// empty error comes back, so the caller's comparisons still run.
JsonError FaultOf(std::string_view text, const JsonLimits& limits = {}) {
  try {
    JsonDocument::Parse(text, "x.json", limits);
  } catch (const JsonError& e) {
    return e;
  }
  ADD_FAILURE() << "no fault for " << text.substr(0, 60);
  return {};
}

TEST(JsonDocument, NestingStopsAtTheLimitBeforeGoingDeeper) {
  EXPECT_NO_THROW(JsonDocument::Parse(Nested(JsonLimits::kDefaultMaxDepth), "x.json"));
  const JsonError e = FaultOf(Nested(JsonLimits::kDefaultMaxDepth + 1));
  EXPECT_EQ(e.fault, "nested deeper than 64 lists and objects");
  std::string path;
  // With 65 lists, 64 steps of [0] lead to the innermost one, the first beyond the limit, and that
  // is the one the path names.
  for (size_t i = 0; i < JsonLimits::kDefaultMaxDepth; ++i) path += "[0]";
  EXPECT_EQ(e.path, path);
  // A hundred thousand levels of either kind end in the same fault, not in a crash.
  std::string objects;
  // An object needs a member to hold the next level, so Nested cannot build this text.
  for (int i = 0; i < 100000; ++i) objects += R"({"a":)";
  objects += "1" + std::string(100000, '}');
  EXPECT_EQ(FaultOf(objects).fault, "nested deeper than 64 lists and objects");
  // The path begins with the member's name and no leading dot. Its first 11 characters are enough
  // to show the form.
  EXPECT_EQ(FaultOf(R"({"list":)" + Nested(100000) + "}").path.substr(0, 11), "list[0][0][");
  // The limits are the byte count first, then the depth.
  EXPECT_EQ(FaultOf(Nested(3), {JsonLimits::kDefaultMaxBytes, 2}).fault,
            "nested deeper than 2 lists and objects");
}

TEST(JsonDocument, FaultsNameThePathOfANumberOutOfRangeAndTheLineOfBadSyntax) {
  const struct {
    const char* text;
    const char* path;
    const char* fault;
  } cases[] = {
      {R"({"race": {"roadLength": 1e400}})", "race.roadLength", "number out of range: 1e400"},
      {R"({"a": [1, 2, -1e999]})", "a[2]", "number out of range: -1e999"},
      {"{\n  \"a\": 1,\n  \"b\": }", "", "is not valid JSON: parse error at line 3, column 8"},
      {"", "", "is not valid JSON"},
      {R"({"a": 1} x)", "", "is not valid JSON"},
      {"{\"a\": \"\xff\"}", "", "is not valid JSON"},  // text must be UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const JsonError e = FaultOf(c.text);
    EXPECT_EQ(e.file, "x.json");
    EXPECT_EQ(e.path, c.path);
    // Found at 0 means the fault begins with the expected text; whatever detail follows is left
    // open.
    EXPECT_EQ(e.fault.find(c.fault), 0u) << e.fault;
  }
  // Beyond 64 bits a whole number is still a number; the reader decides whether it fits.
  const auto doc = JsonDocument::Parse(R"({"n": 123456789012345678901234567890})", "x.json");
  int64_t n = 0;
  // Parsing accepts the 30 digits, and only the request for a 32-bit range turns them down.
  EXPECT_EQ(doc.root().Member("n").Whole(INT32_MIN, INT32_MAX, n), JsonValue::Fit::OutOfRange);
}

struct JsonFiles : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("json-doc-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(JsonFiles, AFileAboveTheSizeLimitIsRefusedUnreadAndOnlyPlainFilesAreRead) {
  const auto file = dir / "big.json";
  // Two brackets and 100 spaces make 102 bytes, so a limit of 102 passes and 101 fails. The
  // temporary stream closes at the end of the statement, which puts the bytes in the file before
  // it is loaded.
  std::ofstream(file) << "[" << std::string(100, ' ') << "]";
  EXPECT_NO_THROW(JsonDocument::Load(file, "big.json", {102, 64}));
  try {
    JsonDocument::Load(file, "big.json", {101, 64});
    ADD_FAILURE() << "read a file above the limit";
  } catch (const JsonError& e) {
    // With no path, the message goes straight from the file name to the fault.
    EXPECT_EQ(e.message(), std::string("big.json: is larger than 101 bytes"));
  }
  EXPECT_THROW(JsonDocument::Load(dir / "missing.json"), JsonError);
  EXPECT_THROW(JsonDocument::Load(dir), JsonError);
  try {
    // This device never runs out of bytes, so it has to be refused for its kind, before reading.
    JsonDocument::Load("/dev/zero", "zero.json");
    ADD_FAILURE() << "read a device";
  } catch (const JsonError& e) {
    EXPECT_EQ(e.fault, "cannot be read (not a regular file)");
  }
}

TEST(JsonDocument, EditsByPathForTestsAndTools) {
  auto doc = JsonDocument::Parse(R"({"cars": [{"car": {"gears": [1, 2]}}], "x": 1})", "g.json");
  doc.Set("cars[0].car.gears[1]", "5");
  // Set adds a member that is missing from an existing object. In the text below, carId comes
  // before gears although it was added later.
  doc.Set("cars[0].car.carId", R"("new")");
  doc.Erase("x");
  EXPECT_EQ(doc.Text(), R"({"cars":[{"car":{"carId":"new","gears":[1,5]}}]})");
  // The list has one entry, and Set does not grow it to reach index 3.
  EXPECT_THROW(doc.Set("cars[3].car", "1"), JsonError);
  EXPECT_THROW(doc.Erase("nothing"), JsonError);
  // An unclosed bracket, an empty index, a letter, and an index too large for 64 bits.
  for (const char* bad : {"cars[0", "cars[]", "cars[x]", "cars[99999999999999999999999]"})
    EXPECT_THROW(doc.Set(bad, "1"), JsonError) << bad;
  // A new value is held to the nesting limit too: 100 levels are more than 64.
  EXPECT_THROW(doc.Set("cars", Nested(100)), JsonError);
}

TEST(JsonBuilder, KeepsMemberOrderAndWritesShortestFloatsAndReplacesBadText) {
  platform::JsonBuilder b;
  b.Int("z", -3);
  b.Float("a", 0.1f);
  b.BeginList("list");
  // Inside a list the entries have no names, so the name is left empty.
  b.Text("", "x\"y");
  b.Bool("", true);
  // Closes the list only; the outer object is neither opened nor closed here, and Finish completes
  // it.
  b.End();
  b.Text("bad", "\xff");
  // The float is written as 0.1, not with the extra digits it shows when widened to a double. The
  // byte ff is not valid UTF-8 and becomes U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(b.Finish(platform::JsonStyle::Compact),
            "{\"z\":-3,\"a\":0.1,\"list\":[\"x\\\"y\",true],\"bad\":\"\xEF\xBF\xBD\"}");
  EXPECT_EQ(platform::JsonBuilder::Quoted("a\nb"), "\"a\\nb\"");
}

}  // namespace
