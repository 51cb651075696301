/*
 * Checks a writer that saves files on its own thread and holds each result until the owner
 * collects it. Writes are queued by path, Flush waits for them and delivers the reports, and
 * Deliver runs the callbacks of finished writes on the calling thread. The last test kills a
 * forked child in the middle of saving and inspects the file left on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <thread>

#include "platform/services/AtomicFile.h"
#include "platform/services/FileWriter.h"
#include "support/TempFolder.h"

namespace {

using platform::FileWriter;
using services_test::ReadText;
using services_test::TempFolder;

TEST(FileWriter, ALaterWriteOfAFileSupersedesTheOneStillWaiting) {
  TempFolder dir;
  FileWriter writer;
  int reports = 0;
  std::string last;
  // A large file keeps the thread busy while the two writes of data.json wait behind it.
  writer.Write(dir / "big.bin", std::string(4 << 20, 'x'));
  writer.Write(dir / "data.json", "first", [&](const FileWriter::Result&) { ++reports; });
  writer.Write(dir / "data.json", "second", [&](const FileWriter::Result& r) {
    ++reports;
    last = r.ok ? "ok" : r.error;
  });
  // The two writes of data.json count as one, so 2 means big.bin plus the newest data.json.
  EXPECT_EQ(writer.pending(), 2u);
  writer.Flush();
  EXPECT_EQ(writer.pending(), 0u);
  EXPECT_EQ(ReadText(dir / "data.json"), "second");
  EXPECT_EQ(reports, 1);  // the first one never happened
  EXPECT_EQ(last, "ok");
}

TEST(FileWriter, ReportsComeOnTheOwnersThreadWithTheReason) {
  TempFolder dir;
  FileWriter writer;
  const std::thread::id owner = std::this_thread::get_id();
  std::thread::id heardOn;
  FileWriter::Result heard;
  // The folder "missing" is not created, so the write fails with ENOENT and the report carries
  // that reason.
  writer.Write(dir / "missing/data.json", "x", [&](const FileWriter::Result& r) {
    heardOn = std::this_thread::get_id();
    heard = r;
  });
  while (writer.pending() > 0) std::this_thread::yield();
  // A default-constructed id belongs to no thread, so equality here means the callback has not
  // run, although the write itself is finished.
  EXPECT_EQ(heardOn, std::thread::id());  // not told until the owner asks
  writer.Deliver();
  EXPECT_EQ(heardOn, owner);
  EXPECT_FALSE(heard.ok);
  EXPECT_EQ(heard.errorNumber, ENOENT);
  EXPECT_NE(heard.error.find("missing"), std::string::npos) << heard.error;
}

TEST(FileWriter, WhatIsHandedOverIsWrittenBeforeTheWriterGoes) {
  TempFolder dir;
  {
    FileWriter writer;
    for (int i = 0; i < 20; ++i) writer.Write(dir / "data.json", std::to_string(i));
  }
  // Waiting writes may be superseded, but the last one must reach the disk before the destructor
  // returns.
  EXPECT_EQ(ReadText(dir / "data.json"), "19");
}

// A game killed while its writer thread saves leaves the old file or the new one, never a
// torn one.
TEST(FileWriter, AKillWhileSavingLeavesOldOrNew) {
  TempFolder dir;
  const auto file = dir / "GameData.json";
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  // A complete file has to exist first: a child killed before its first save would otherwise leave
  // nothing to read.
  ASSERT_TRUE(platform::AtomicFile::Write(file, a));
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> pause(0, 4000);
  for (int round = 0; round < 30; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child loops until it is killed, so it never returns into the test runner.
    if (child == 0) {
      FileWriter writer;
      for (int i = 0;; ++i) {
        // The two contents differ in letter and length, so a mixture such as 200000 b followed by
        // 100000 a equals neither.
        writer.Write(file, i % 2 == 0 ? b : a);
        if (i % 3 == 0) writer.Flush();
      }
    }
    ::usleep(static_cast<useconds_t>(pause(rng)));
    ::kill(child, SIGKILL);
    // Waiting for the child to end ensures that it is no longer writing when the file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    const auto content = platform::AtomicFile::Read(file);
    ASSERT_TRUE(content.has_value()) << "round " << round;
    EXPECT_TRUE(*content == a || *content == b)
        << "round " << round << ": torn file of " << content->size() << " bytes";
  }
}

}  // namespace
