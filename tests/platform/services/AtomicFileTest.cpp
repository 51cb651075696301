/*
 * Checks that replacing a file is all or nothing: after a failed, cut-short or killed write, the
 * target holds complete old or new content. Failures that would harm the test process itself are
 * staged in forked children, and the parent then inspects the file. The remaining tests cover
 * reading, moving an unreadable file aside and clearing the temporary files that killed writers
 * leave.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <regex>

#include "platform/services/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

using platform::AtomicFile::KeepAside;
using platform::AtomicFile::Read;
using platform::AtomicFile::Write;
using services_test::EntriesStartingWith;
using services_test::ReadText;
using services_test::TempFolder;
using services_test::WriteText;

TEST(AtomicFile, WriteReplacesTheFileAndLeavesNoTemporaryFiles) {
  TempFolder dir;
  const auto file = dir / "data.json";
  ASSERT_TRUE(Write(file, "first"));
  ASSERT_TRUE(Write(file, std::string(100000, 'x')));
  EXPECT_EQ(Read(file), std::string(100000, 'x'));
  // Empty content is a valid write: Read then gives an empty string, not the empty optional of a
  // failed read.
  EXPECT_TRUE(Write(file, ""));
  EXPECT_EQ(Read(file), "");
  // Temporary files carry the target's name as a prefix, so this listing would show one left
  // behind.
  EXPECT_EQ(EntriesStartingWith(dir.path(), "data.json"), std::vector<std::string>{"data.json"});
}

TEST(AtomicFile, FailedWriteReportsAndKeepsTheOldFile) {
  TempFolder dir;
  const auto file = dir / "data.json";
  ASSERT_TRUE(Write(file, "old"));
  std::filesystem::create_directory(dir / "folder");

  struct Case {
    const char* what;
    std::filesystem::path target;
  };
  const Case cases[] = {
      {"folder missing", dir / "missing" / "data.json"},
      {"a folder stands where the file goes", dir / "folder"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Write(c.target, "new", &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_EQ(ReadText(file), "old");
  EXPECT_EQ(EntriesStartingWith(dir.path(), "folder"), std::vector<std::string>{"folder"});
}

// A disk that fills up in the middle of the write: the write fails and the old file stays.
TEST(AtomicFile, WriteCutShortByAFullDiskKeepsTheOldFile) {
  TempFolder dir;
  const auto file = dir / "data.json";
  ASSERT_TRUE(Write(file, "old"));
  // The size limit cannot be raised again without privilege, so it is set in a child and the
  // parent keeps its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The write of 1,048,576 bytes is stopped at 4096. With SIGXFSZ ignored, the system call
    // returns an error instead of the signal ending the process.
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child leaves through _exit, which skips destructors, so it does not delete the folder
    // the parent still needs. Its exit code is 0 only if Write failed and gave a reason.
    std::string error;
    const bool ok = Write(file, std::string(1 << 20, 'n'), &error);
    ::_exit(!ok && !error.empty() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short write was reported as success";
  EXPECT_EQ(ReadText(file), "old");
  EXPECT_EQ(EntriesStartingWith(dir.path(), "data.json"), std::vector<std::string>{"data.json"});
}

// A writer killed at any moment leaves either the old or the new content, never a torn file.
TEST(AtomicFile, WriterKilledAtAnyMomentLeavesOldOrNew) {
  TempFolder dir;
  const auto file = dir / "data.json";
  // The two contents differ in both letter and length, so a mixed or shortened file equals
  // neither.
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  ASSERT_TRUE(Write(file, a));
  std::mt19937 rng(7);
  // Microseconds: the kill comes up to about 3 ms after the fork, at varying stages of a write.
  std::uniform_int_distribution<int> pause(0, 3000);
  for (int round = 0; round < 30; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // This loop never ends by itself; only the kill below stops the child.
      for (int i = 0;; ++i) Write(file, i % 2 == 0 ? b : a);
    }
    ::usleep(static_cast<useconds_t>(pause(rng)));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that no writer is still running when the file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto content = Read(file);
    ASSERT_TRUE(content.has_value()) << "round " << round;
    EXPECT_TRUE(*content == a || *content == b)
        << "round " << round << ": torn file of " << content->size() << " bytes";
  }
}

TEST(AtomicFile, ReadOfAMissingFileFails) {
  TempFolder dir;
  std::string error;
  EXPECT_FALSE(Read(dir / "none.json", &error).has_value());
  EXPECT_NE(error.find("none.json"), std::string::npos);
}

TEST(AtomicFile, KeepAsideMovesTheFileUnderAStampedNameWithoutReplacingEarlierOnes) {
  TempFolder dir;
  const auto file = dir / "settings.json";
  WriteText(file, "first");
  const auto firstAside = KeepAside(file);
  WriteText(file, "second");
  // Both calls can fall within the same second and so get the same stamp; the optional number at
  // the end of the name keeps them apart.
  const auto secondAside = KeepAside(file);
  ASSERT_TRUE(firstAside && secondAside);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::regex_match(firstAside->filename().string(),
                               std::regex(R"(settings\.json\.unreadable-\d{8}T\d{6}Z(-\d+)?)")))
      << *firstAside;
  EXPECT_NE(*firstAside, *secondAside);
  EXPECT_EQ(ReadText(*firstAside), "first");
  EXPECT_EQ(ReadText(*secondAside), "second");

  std::string error;
  EXPECT_FALSE(KeepAside(dir / "missing.json", &error).has_value());
  EXPECT_FALSE(error.empty());
}

// What a killed save leaves behind is removed at the next start; what a live writer still
// holds, and anything not of the game's own pattern, stays.
TEST(AtomicFile, StaleTemporaryFilesAreRemovedAndLiveOnesKept) {
  TempFolder dir;
  // Only regular files whose names end in ".tmp-" and six letters or digits qualify. "short" has
  // five, the notes file goes on after the pattern, and the last entry is a folder.
  WriteText(dir / "GameData.json.tmp-Ab3dE9", "torn");
  WriteText(dir / "settings.json.tmp-000000", "torn");
  WriteText(dir / "GameData.json.tmp-short", "not ours");
  WriteText(dir / "notes.tmp-Ab3dE9.txt", "not ours");
  std::filesystem::create_directory(dir / "folder.tmp-Ab3dE9");
  WriteText(dir / "live.json.tmp-Zz9Zz9", "being written");
  // An flock lock belongs to the open file description, so this one also blocks a lock attempt
  // made through another open in the same process.
  const int live = ::open((dir / "live.json.tmp-Zz9Zz9").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  EXPECT_EQ(platform::AtomicFile::RemoveStaleTemporaries(dir.path()), 2u);
  EXPECT_TRUE(EntriesStartingWith(dir.path(), "settings.json").empty());
  EXPECT_EQ(EntriesStartingWith(dir.path(), "GameData.json"),
            std::vector<std::string>{"GameData.json.tmp-short"});
  EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp-Ab3dE9.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.tmp-Ab3dE9"));
  EXPECT_TRUE(std::filesystem::exists(dir / "live.json.tmp-Zz9Zz9"));
  ::close(live);
}

}  // namespace
