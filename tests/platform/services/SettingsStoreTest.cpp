/*
 * Tests a key-value store that remembers the type of each value and saves it as JSON. Most tests
 * write through one instance and read through a second one on the same folder, so that values must
 * pass through the file. The others cover damaged files, single bad entries, failed saves, and
 * reads that repeat with the same key buffer. The fixture's log is searched for the warnings these
 * cases must leave.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/services/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

using platform::SettingsStore;
using services_test::EntriesStartingWith;
using services_test::ReadText;
using services_test::TempFolder;
using services_test::WriteText;

struct SettingsFolder : ::testing::Test {
  TempFolder dir;
  platform::Log log;
  SettingsFolder() { log.SetEchoToStderr(false); }
  std::filesystem::path file() const { return dir / SettingsStore::kFileName; }
  // Each call builds a new store from whatever the folder holds at that moment.
  SettingsStore Open() { return SettingsStore::InFolder(dir.path(), &log); }
};

TEST_F(SettingsFolder, ValuesAndTheirTypesPersistAcrossInstances) {
  {
    SettingsStore store = Open();
    store.SetInt("LocaleKey", 2);
    store.SetInt("FreeCar", -7);
    store.SetFloat("musicVolume", 0.7f);
    store.SetString("nickname", "Zoë");
    store.SetInt("overwritten", 1);
    // The second write replaces the type as well as the value, so the key is a Float from here on.
    store.SetFloat("overwritten", 1.5f);
  }
  SettingsStore again = Open();
  EXPECT_EQ(again.GetInt("LocaleKey"), 2);
  EXPECT_EQ(again.GetInt("FreeCar"), -7);
  // Compared exactly: the text in the file must bring back the very same float.
  EXPECT_EQ(again.GetFloat("musicVolume"), 0.7f);
  EXPECT_EQ(again.GetString("nickname"), "Zoë");
  EXPECT_EQ(again.TypeOf("overwritten"), SettingsStore::Type::Float);
  EXPECT_EQ(again.GetFloat("overwritten"), 1.5f);
}

// A typed store: reading a key as another type than it holds gives the default.
TEST_F(SettingsFolder, ReadingAsAnotherTypeGivesTheDefault) {
  SettingsStore store = Open();
  store.SetInt("i", 3);
  store.SetFloat("f", 2.5f);
  // Looks like a number but is a string; reading it as an int gives the default, not 7.
  store.SetString("s", "7");
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetInt("absent", 1), 1);
  EXPECT_EQ(store.GetFloat("absent", 1.0f), 1.0f);
  EXPECT_TRUE(store.HasKey("s"));
  EXPECT_FALSE(store.HasKey("absent"));
}

// Reads of the same key text again and again (the race reads a few settings every frame)
// see every change, and a buffer that holds another key later reads that key.
TEST_F(SettingsFolder, RepeatedReadsFollowChangesAndTheKeyText) {
  SettingsStore store = Open();
  store.SetInt("reducedMotion", 1);
  store.SetInt("colourSafe", 0);
  // One buffer at one address holds three different keys in turn, so a lookup remembered by
  // address alone would answer for the wrong key.
  char key[] = "reducedMotion";
  EXPECT_EQ(store.GetInt(key), 1);
  EXPECT_EQ(store.GetInt(key), 1);
  store.SetInt("reducedMotion", 0);
  EXPECT_EQ(store.GetInt(key), 0);
  std::snprintf(key, sizeof key, "%s", "colourSafe");
  EXPECT_EQ(store.GetInt(key, -1), 0);
  std::snprintf(key, sizeof key, "%s", "absent");
  EXPECT_EQ(store.GetInt(key, 5), 5);
  // The key was just read as absent, so the store must not go on answering from that earlier miss.
  store.SetInt("absent", 6);
  EXPECT_EQ(store.GetInt(key, 5), 6);
  store.DeleteKey("absent");
  EXPECT_EQ(store.GetInt(key, 5), 5);
  SettingsStore copy = store;
  store.DeleteAll();
  EXPECT_EQ(store.GetInt("colourSafe", -1), -1);
  // The copy has its own values: emptying the original does not reach it.
  EXPECT_EQ(copy.GetInt("colourSafe", -1), 0);
}

TEST_F(SettingsFolder, DeletionsAreStoredToo) {
  {
    SettingsStore store = Open();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    // Deleting must change the file too, or "a" would return when the store is next opened.
    store.DeleteKey("a");
  }
  {
    SettingsStore store = Open();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
  }
  SettingsStore after = Open();
  int count = 0;
  after.ForEach([&](const std::string&, const SettingsStore::Value&) { ++count; });
  EXPECT_EQ(count, 0);
}

TEST_F(SettingsFolder, UnreadableFileIsKeptAsideWithAWarningAndTheStoreStartsEmpty) {
  // Three ways to be unreadable: broken syntax, valid JSON that is no object, and lists nested
  // 100000 deep, which could exhaust the stack of a parser that recurses without a limit.
  const std::string contents[] = {
      "{not json", "[1, 2]", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}"};
  for (const std::string& content : contents) {
    // Only the first 20 characters are shown, as the third content is over 200000 long.
    SCOPED_TRACE(content.substr(0, 20));
    WriteText(file(), content);
    SettingsStore store = Open();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(log.Contains("cannot be read")) << log.Joined();
    const auto aside = EntriesStartingWith(dir.path(), "settings.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(dir / aside[0]), content);
    // The first write of the fresh store does not touch the kept file.
    store.SetInt("LocaleKey", 1);
    EXPECT_EQ(ReadText(dir / aside[0]), content);
    // Removed so that the next round again finds exactly one kept file.
    std::filesystem::remove(dir / aside[0]);
  }
}

TEST_F(SettingsFolder, EntriesThatAreNoTypedValueReadAsMissingAndTheRestIsKept) {
  // A valid entry is an object with exactly one type name and a value that fits it. An int ends at
  // 2147483647, so 3000000000 is refused, and a float ends near 3.4e38, so 1e39 is too.
  const char* entries[] = {
      R"("LocaleKey": 3)",                    // no type
      R"("LocaleKey": {"int": 1.5})",         // wrong type for the tag
      R"("LocaleKey": {"int": 3000000000})",  // beyond int32
      R"("LocaleKey": {"int": 1, "float": 2})",
      R"("LocaleKey": {"float": 1e39})",  // beyond float
  };
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    // The good FreeCar entry stands in front of the bad one, which shows that one fault does not
    // cost the rest of the file.
    const std::string content = std::string(R"({"FreeCar": {"int": 1}, )") + entry + "}";
    WriteText(file(), content);
    SettingsStore store = Open();
    EXPECT_FALSE(store.HasKey("LocaleKey"));
    EXPECT_EQ(store.GetInt("FreeCar"), 1);
    EXPECT_TRUE(log.Contains("settings.json: LocaleKey: not a typed value")) << log.Joined();
    const auto copy = EntriesStartingWith(dir.path(), "settings.json.repaired-");
    ASSERT_EQ(copy.size(), 1u);
    // The copy holds the text as it was before the bad entry was dropped.
    EXPECT_EQ(ReadText(dir / copy[0]), content);
    std::filesystem::remove(dir / copy[0]);
  }
}

TEST_F(SettingsFolder, FailedSaveIsLoggedAndTheValueStaysInMemory) {
  // The folder does not exist yet, so the first save has to fail.
  SettingsStore store(dir / "missing" / "settings.json", &log);
  store.SetInt("a", 5);
  EXPECT_FALSE(store.lastSaveSucceeded());
  EXPECT_TRUE(log.Contains("could not be saved")) << log.Joined();
  EXPECT_EQ(store.GetInt("a"), 5);
  // Once the folder is there, writing the same value again stores it at last.
  std::filesystem::create_directory(dir / "missing");
  // The value equals the one in memory, so a store that skipped unchanged values without regard to
  // the failed save would never write it.
  store.SetInt("a", 5);
  EXPECT_TRUE(store.lastSaveSucceeded());
  EXPECT_EQ(SettingsStore(dir / "missing" / "settings.json", &log).GetInt("a"), 5);
}

TEST_F(SettingsFolder, ValueTextAsTheAutomationPathPrintsIt) {
  SettingsStore store = Open();
  store.SetInt("i", -12);
  // 0.1f is not exactly one tenth, yet the text is the short "0.1" and not the longer digits of
  // the stored number.
  store.SetFloat("f", 0.1f);
  store.SetFloat("whole", 1.0f);
  store.SetString("s", "You");
  EXPECT_EQ(store.ValueText("i"), "-12");
  EXPECT_EQ(store.ValueText("f"), "0.1");
  EXPECT_EQ(store.ValueText("whole"), "1");
  EXPECT_EQ(store.ValueText("s"), "You");
  // A missing key gives no text at all, which differs from an empty string value.
  EXPECT_EQ(store.ValueText("absent"), std::nullopt);
}

// JSON has no NaN or infinity; storing one must not make the whole file unreadable.
TEST_F(SettingsFolder, NonFiniteFloatsSurviveAReload) {
  {
    SettingsStore store = Open();
    store.SetFloat("nan", std::nanf(""));
    store.SetFloat("inf", INFINITY);
    store.SetInt("kept", 4);
  }
  SettingsStore again = Open();
  // NaN is not equal to itself, so it needs isnan; infinity can be compared directly.
  EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
  EXPECT_EQ(again.GetFloat("inf"), INFINITY);
  // An ordinary value beside the two special ones shows that the file as a whole could still be
  // read.
  EXPECT_EQ(again.GetInt("kept"), 4);
}

}  // namespace
