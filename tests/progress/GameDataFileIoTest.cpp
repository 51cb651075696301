/*
 * Exercises game-data saving and loading against a real folder: replacing the file, a missing
 * file, a broken one, a failed save, and a writer process killed partway. Each test gets an empty
 * folder and a silent log from the fixture, and compares the complete directory listing where
 * stray files matter. Expected contents come from ToText on a known record, so the bytes on disk
 * are checked without repeating the format here.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/services/AtomicFile.h"
#include "progress/GameDataFile.h"
#include "support/FreshFolder.h"
#include "support/StressRounds.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ValuesToSave = GameAssets::ValuesToSave;
using progress_test::ReadFile;

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

struct GameDataFolder : ::testing::Test {
  fs::path dir;
  platform::Log log;
  void SetUp() override {
    log.SetEchoToStderr(false);
    // Process id and test name together make the path, so test processes running side by side do
    // not share a folder.
    dir = fs::temp_directory_path() /
          ("progress-io-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed may have left a folder under the same name; its files would upset the
    // listings.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path file() const { return dir / "GameData.json"; }
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    // Directory iteration has no fixed order. Sorted, GameData.json comes before
    // GameData.json.unreadable-..., which the tests rely on when they index the list.
    std::sort(out.begin(), out.end());
    return out;
  }
};

// The money tells records apart and the key count sets the size of the file: Record(2, 3) holds
// car0speed to car2speed with the values 0 to 2.
ValuesToSave Record(int32_t money, int keys = 10) {
  ValuesToSave v;
  v.currentMoney = money;
  v.purchasedCars = {"police"};
  for (int i = 0; i < keys; ++i) v.installedUpgrades.Set("car" + std::to_string(i) + "speed", i);
  return v;
}

TEST_F(GameDataFolder, SaveReplacesTheFileWholeAndLoadReadsItBack) {
  ASSERT_TRUE(GameDataFile::Save(dir, Record(1, 50), log));
  // The second record is much shorter than the first, so writing over the old file without cutting
  // it would leave a tail of old text.
  ASSERT_TRUE(GameDataFile::Save(dir, Record(2, 3), log));
  EXPECT_EQ(ReadFile(file()), GameDataFile::ToText(Record(2, 3)));
  EXPECT_EQ(Entries(), std::vector<fs::path>{"GameData.json"});  // no temporary left behind

  ValuesToSave v;
  EXPECT_EQ(GameDataFile::Load(dir, v, log), GameDataFile::LoadResult::Loaded);
  EXPECT_EQ(v, Record(2, 3));
}

TEST_F(GameDataFolder, WithoutAFileTheRecordIsUntouched) {
  ValuesToSave v = Record(77);
  EXPECT_EQ(GameDataFile::Load(dir, v, log), GameDataFile::LoadResult::NoFile);
  EXPECT_EQ(v, Record(77));
}

TEST_F(GameDataFolder, UnreadableFileIsKeptAsideAndNeverOverwritten) {
  const std::string broken = R"({"currentMoney":"12",)";
  WriteFile(file(), broken);
  ValuesToSave v = Record(5);
  EXPECT_EQ(GameDataFile::Load(dir, v, log), GameDataFile::LoadResult::Unreadable);
  // A failed load must not touch the record passed in, so the caller's values survive.
  EXPECT_EQ(v, Record(5));
  EXPECT_TRUE(log.Contains("cannot be read")) << log.Joined();

  // The reset that follows a fresh start saves; the broken file stays as it was.
  ASSERT_TRUE(GameDataFile::Save(dir, ValuesToSave{}, log));
  auto entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], "GameData.json");
  EXPECT_EQ(entries[1].string().rfind("GameData.json.unreadable-", 0), 0u) << entries[1];
  EXPECT_EQ(ReadFile(dir / entries[1]), broken);
  EXPECT_TRUE(log.Contains(entries[1].string())) << log.Joined();

  // A second broken file gets a name of its own.
  WriteFile(file(), "not json");
  EXPECT_EQ(GameDataFile::Load(dir, v, log), GameDataFile::LoadResult::Unreadable);
  EXPECT_EQ(Entries().size(), 2u);  // GameData.json moved aside too: two kept files
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(GameDataFolder, RepeatedUpgradeKeyIsLogged) {
  WriteFile(file(), R"({"installedUpgrades":{"_keys":["a","a"],"_values":[1,2]}})");
  ValuesToSave v;
  EXPECT_EQ(GameDataFile::Load(dir, v, log), GameDataFile::LoadResult::Loaded);
  int32_t value = 0;
  EXPECT_TRUE(v.installedUpgrades.TryGetValue("a", value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(log.Contains("repeats the upgrade key \"a\"")) << log.Joined();
}

TEST_F(GameDataFolder, FailedSaveReportsAndKeepsThePreviousFile) {
  ASSERT_TRUE(GameDataFile::Save(dir, Record(1), log));
  // A folder that does not exist makes the save fail, while the good file in the parent folder
  // must keep its bytes.
  const fs::path missing = dir / "no-such-folder";
  EXPECT_FALSE(GameDataFile::Save(missing, Record(2), log));
  EXPECT_TRUE(log.Contains("failed")) << log.Joined();
  EXPECT_EQ(ReadFile(file()), GameDataFile::ToText(Record(1)));
}

// A writer killed at any moment leaves either the old or the new file, never a torn one, and
// the temporary files the kills leave are cleared by the next start. `make stress` kills it a
// thousand times.
TEST_F(GameDataFolder, WriterKilledMidSaveLeavesOldOrNewFile) {
  // The records differ in money and in length, so a mixture of the two cannot compare equal to
  // either. Thousands of keys make each save longer and a kill in the middle of it likelier.
  const ValuesToSave a = Record(111, 3000);
  const ValuesToSave b = Record(222, 2000);
  // A complete file has to exist before the first kill, or a child killed before its first save
  // would leave nothing to load.
  ASSERT_TRUE(GameDataFile::Save(dir, a, log));
  // The fixed seed repeats the same pauses of 0 to 4000 microseconds on each run; where a kill
  // lands still depends on scheduling.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pause(0, 4000);
  const int kills = testsupport::StressRounds(25, 1000);
  size_t leftBehind = 0;
  for (int round = 0; round < kills; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::Log quiet;
      quiet.SetEchoToStderr(false);
      // The child saves without end and leaves only by being killed, so it never returns into the
      // test framework's code.
      for (int i = 0;; ++i) GameDataFile::Save(dir, i % 2 == 0 ? b : a, quiet);
    }
    ::usleep(static_cast<useconds_t>(pause(rng)));
    ::kill(child, SIGKILL);
    // Waiting reaps the child and makes sure it has stopped writing before the folder is read.
    int status = 0;
    ::waitpid(child, &status, 0);

    ValuesToSave loaded;
    ASSERT_EQ(GameDataFile::Load(dir, loaded, log), GameDataFile::LoadResult::Loaded)
        << "round " << round << ": " << log.Joined();
    ASSERT_TRUE(loaded == a || loaded == b) << "round " << round;
    // The clearing has to come before the listing check, which accepts GameData.json alone.
    leftBehind += platform::AtomicFile::RemoveStaleTemporaries(dir);
    ASSERT_EQ(Entries(), std::vector<fs::path>{"GameData.json"}) << "round " << round;
  }
  std::printf("%d kills during saves: 0 torn, 0 lost, %zu temporary files left and removed\n",
              kills, leftBehind);
}

}  // namespace
}  // namespace game
