// The data folder as a damaged or hostile disk leaves it: the game always starts, and nothing
// the player had is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using apptest::ReadAll;
using apptest::RunGame;
using apptest::RunResult;
using apptest::TempDir;

const std::string kRaceBasic = std::string(DRAGRACE_TEST_FIXTURES) + "/race-basic";

// A race on race-basic from the menu's hand-over to the finish: every data file is read.
RunResult RaceOn(const fs::path& data, const std::string& extra = "") {
  // Extra script lines run after the finish, with the same process still alive.
  return RunGame({"--headless", "--content", kRaceBasic, "--data-dir", data.string(), "--race", "1",
                  "--script", "-"},
                 "until race.hasPlayerFinished == true 60\n" + extra);
}

// The order of a directory listing is unspecified, so callers check that there is exactly one
// match before using the first.
std::vector<fs::path> Starting(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

TEST(DataFolderDamage, FilesNestedAHundredThousandDeepAreKeptAsideAndTheGameStarts) {
  // The brackets balance, so the text is well-formed JSON and only its depth is unusual. A parser
  // that recursed once per level without a limit could exhaust the stack and end the process.
  const std::string deep = R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  TempDir data;
  const char* files[] = {"GameData.json", "settings.json", "notifications.json", "BestTimes.json",
                         "Ghosts.json"};
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // the game starts.
  for (const char* file : files) std::ofstream(data.path() / file) << deep;
  const RunResult r = RaceOn(data.path());
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const auto aside = Starting(data.path(), std::string(file) + ".unreadable-");
    // Stops the test here when no copy was kept, as aside[0] below would then be out of range.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), deep);
  }
}

TEST(DataFolderDamage, TheLogIsNeverWrittenThroughALinkAndStaleTemporariesGo) {
  TempDir data;
  TempDir elsewhere;
  const fs::path precious = elsewhere.path() / "notes.txt";
  std::ofstream(precious) << "keep me";
  // The log's name points at a file in another folder. Opening it for writing in the usual way
  // would follow the link and change that file, whose text is compared at the end.
  fs::create_symlink(precious, data.path() / "log.txt");
  // A save cut off in the middle of a value, under a temporary name. It has to be removed and not
  // taken for the player's data.
  std::ofstream(data.path() / "GameData.json.tmp-Q1w2E3") << R"({"currentMoney":)";
  const RunResult r = RunGame({"--headless", "--data-dir", data.path().string(), "--script", "-"},
                              "until scene == Menu 10\n"
                              "expect log contains \"a symbolic link\"\n"
                              "expect log contains \"Removed 1 temporary file\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadAll(precious), "keep me");
  EXPECT_FALSE(fs::exists(data.path() / "GameData.json.tmp-Q1w2E3"));
}

TEST(DataFolderDamage, ControlCharactersFromContentReachTheTerminalEscaped) {
  TempDir content;
  // Works on a copy because game.json is rewritten below, and the fixture is shared with other
  // tests.
  fs::copy(kRaceBasic, content.path(), fs::copy_options::recursive);
  {
    std::ifstream in(content.path() / "game.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 8 characters replaced are the six letters and their two quotes. The file receives JSON
    // escapes and no raw control bytes, so the escape character appears only once the game has
    // parsed the name.
    text.replace(text.find("\"Tester\""), 8, "\"Tes\\u001b]0;owned\\u0007ter\"");
    // Adds an unknown field right after the first brace, so that a field name with a control
    // character reaches the warning on standard error as well.
    text.insert(text.find('{') + 1, "\"note\\u001b[2J\": 1, ");
    std::ofstream(content.path() / "game.json") << text;
  }
  TempDir data;
  const RunResult r = RunGame({"--headless", "--content", content.path().string(), "--data-dir",
                               data.path().string(), "--script", "-"},
                              "until scene == Menu 10\nprint menu.cars.0.name\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  // The doubled backslash makes the test look for the visible text \x1b, four ordinary characters,
  // in place of the single control byte.
  EXPECT_NE(r.out.find("menu.cars.0.name = Tes\\x1b]0;owned\\x07ter"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("game.json: note\\x1b[2J: unknown field"), std::string::npos) << r.err;
  EXPECT_EQ(ReadAll(data.path() / "log.txt").find('\x1b'), std::string::npos);
}

// The members the player's file got wrong (a decimal where a whole number belongs, text, a null
// name, a number beyond 32 bits) read as missing; everything else is kept and the file as it
// was stays beside the new one.
TEST(DataFolderDamage, BadMembersOfTheSaveReadAsMissingAndTheRestIsKept) {
  TempDir data;
  // The text score falls back to 0 and the null nickname to "You", while 1234.0 is still accepted
  // as 1234. 4294967296 is 2 to the power of 32: cut down to 32 bits it would become 0, which
  // looks like a real car index, so the expected -1 shows that it was rejected.
  const std::string original =
      R"({"currentScore":"lots","currentMoney":1234.0,"currentLevel":1,"selectedCar":4294967296,)"
      R"("nickname":null,"purchasedCars":["tester"],"installedUpgrades":{"_keys":)"
      R"(["testerengineStage"],"_values":[0]}})";
  std::ofstream(data.path() / "GameData.json") << original;
  const RunResult r = RunGame(
      {"--headless", "--content", kRaceBasic, "--data-dir", data.path().string(), "--script", "-"},
      "until scene == Menu 10\n"
      "expect progress.currentMoney == 1234\n"
      "expect progress.currentScore == 0\n"
      "expect progress.currentLevel == 1\n"
      "expect progress.selectedCar == -1\n"
      "expect progress.nickname == You\n"
      "expect progress.purchasedCars == tester\n"
      "expect progress.installedUpgrades.testerengineStage == 0\n"
      "expect log contains \"GameData.json: selectedCar: integer out of range: 4294967296\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The suffix is "repaired" here, not "unreadable", because most of the file could still be used.
  const auto copies = Starting(data.path(), "GameData.json.repaired-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadAll(copies[0]), original);
}

// A file far beyond the size limit is refused before it is read, not parsed for minutes.
TEST(DataFolderDamage, AHugeFileIsKeptAsideUnread) {
  TempDir data;
  {
    // The inner scope closes the stream, so the file is complete before the game opens it.
    std::ofstream huge(data.path() / "notifications.json");
    huge << "{\"pending\": [";
    const std::string entry = R"({"id": 1, "title": "Come back!"},)";
    // 17 shifted left by 20 is 17,825,792 bytes, just over the 16 MB limit. At 33 bytes an entry
    // that takes about 540,000 entries.
    for (size_t written = 0; written < (size_t{17} << 20); written += entry.size()) huge << entry;
    // The empty object follows the last comma and keeps the JSON well-formed, which leaves size as
    // the reason for refusing the file.
    huge << "{}]}";
  }
  const RunResult r = RunGame({"--headless", "--data-dir", data.path().string(), "--script", "-"},
                              "until scene == Menu 10\n"
                              "expect log contains \"is larger than 16 MB\"\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Starting(data.path(), "notifications.json.unreadable-").size(), 1u);
}

}  // namespace
