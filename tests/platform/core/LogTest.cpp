// The log file is opened only as a plain file of its own; memory keeps the latest lines; no
// control character reaches a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/TerminalText.h"
#include "support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct LogFolder : ::testing::Test {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("log-test-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(LogFolder, TheFileIsNeverOpenedThroughALinkOrAnotherName) {
  const fs::path precious = dir / "precious.txt";
  std::ofstream(precious) << "keep me";
  const fs::path log = dir / "log.txt";
  fs::create_symlink(precious, log);
  platform::Log viaLink;
  viaLink.SetEchoToStderr(false);
  std::string why;
  EXPECT_FALSE(viaLink.OpenFile(log, &why));
  EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
  // After a refused open the log has no file, so this line must not reach the text behind the
  // link.
  viaLink.Info("a line");
  EXPECT_EQ(ReadAll(precious), "keep me");

  // Removes the link, not its target; creating the hard link would fail while the name is taken.
  fs::remove(log);
  fs::create_hard_link(precious, log);
  platform::Log viaHardLink;
  EXPECT_FALSE(viaHardLink.OpenFile(log, &why));
  EXPECT_EQ(ReadAll(precious), "keep me");

  fs::remove(log);
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  platform::Log viaPipe;
  EXPECT_FALSE(viaPipe.OpenFile(log, &why));  // and does not wait for a reader

  fs::remove(log);
  std::ofstream(log) << "the last run";
  platform::Log plain;
  plain.SetEchoToStderr(false);
  ASSERT_TRUE(plain.OpenFile(log, &why)) << why;
  // The literal is split because a hex escape swallows all hex digits after it: \x9b2 would be one
  // escape. The bytes c2 9b are U+009B in UTF-8.
  plain.Warning(
      "red \x1b[31m text\nforged line \xc2\x9b"
      "2J");
  // The earlier text is gone, so opening starts the file anew, and the line can be read while the
  // log is still open.
  EXPECT_EQ(ReadAll(log), "[warning] red \\x1b[31m text\\x0aforged line \\u009b2J\n");
  // Memory keeps the text as written.
  EXPECT_TRUE(plain.Contains("\x1b[31m"));
}

TEST(Log, MemoryKeepsTheLatestLinesOnly) {
  platform::Log log;
  log.SetEchoToStderr(false);
  const size_t total = platform::Log::kMaxKeptLines + 5;
  for (size_t i = 0; i < total; ++i) log.Info("line " + std::to_string(i));
  EXPECT_EQ(log.Count(), total);
  EXPECT_EQ(log.Lines().size(), platform::Log::kMaxKeptLines);
  EXPECT_EQ(log.Lines().front(), "line 5");
  EXPECT_FALSE(log.Contains("line 4\n"));
  // And at most a megabyte of text.
  for (int i = 0; i < 3; ++i) log.Info(std::string(platform::Log::kMaxKeptBytes / 2, 'x'));
  // The byte limit counts text alone; the joined form adds at most a line break per line.
  EXPECT_LE(log.Joined().size(), platform::Log::kMaxKeptBytes + platform::Log::kMaxKeptLines);
  // Two halves fill the limit exactly, so the third pushes out the first along with the short
  // lines.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(Log, WritingALineTakesNoMemoryOnceTheFirstIsKept) {
  if (!kCounting) GTEST_SKIP() << "allocations are counted in the plain build";
  platform::Log log;
  log.SetEchoToStderr(false);
  log.Info("first");
  // Too long for a string's inner buffer, so a fresh copy per line would allocate and be counted.
  const std::string shift = "Stop Perfect Shift after a long enough line to leave small strings";
  g_allocations = 0;
  // Counting covers the loop alone, since the set-up and the expectations may allocate themselves.
  g_counting = true;
  for (int i = 0; i < 30000; ++i) log.Info(shift);  // round the ring of lines three times
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(log.Lines().back(), shift);
  EXPECT_EQ(log.Lines().size(), platform::Log::kMaxKeptLines);
}

TEST(TerminalSafe, EscapesControlsAndKeepsTheRest) {
  EXPECT_EQ(platform::TerminalSafe("plain text\tand tab, caf\xc3\xa9"),
            "plain text\tand tab, caf\xc3\xa9");
  // The length is given because the zero byte would otherwise end the text after "a".
  EXPECT_EQ(platform::TerminalSafe(std::string("a\0b\x7f", 4)), "a\\x00b\\x7f");
  EXPECT_EQ(platform::TerminalSafe("one\ntwo", true), "one\ntwo");
  EXPECT_EQ(platform::TerminalSafe("one\ntwo"), "one\\x0atwo");
}

}  // namespace
