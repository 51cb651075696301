/*
 * Checks the ways text and links leave the game: sharing writes to a clipboard and the log, an
 * address check accepts or refuses strings, and opening a link hands it to another program. The
 * launch tests put a small script in a temporary folder at the front of PATH, so a launch runs the
 * script, which records its arguments in a file the test reads back. The fixtures share a base
 * that keeps the log off stderr, so failing checks print the log themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/WebAddress.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/UrlOpener.h"
#include "support/TempFolder.h"

namespace {

using platform::UrlOpener;
using services_test::ReadText;
using services_test::TempFolder;
using services_test::WriteText;

struct Quiet : ::testing::Test {
  platform::Log log;
  Quiet() { log.SetEchoToStderr(false); }
};

using ShareSheetTest = Quiet;

TEST_F(ShareSheetTest, SharedTextGoesToTheClipboardAndTheLog) {
  platform::MemoryClipboard clipboard;
  platform::ShareSheet share(clipboard, log);
  EXPECT_TRUE(share.Share("Choose to be fast or last!\nhttps://store.example/app", "Vellicor\n"));
  EXPECT_EQ(clipboard.GetText(), "Choose to be fast or last!\nhttps://store.example/app");
  EXPECT_EQ(share.lastSubject(), "Vellicor\n");
  EXPECT_TRUE(log.Contains("https://store.example/app")) << log.Joined();

  struct Refusing : platform::Clipboard {
    bool SetText(std::string_view) override { return false; }
    std::string GetText() const override { return {}; }
  } refusing;
  share.SetClipboard(refusing);
  EXPECT_FALSE(share.Share("x", "y"));
  // The refused share is counted too: one success and one failure make 2.
  EXPECT_EQ(share.shareCount(), 2);
}

TEST(UrlOpenerAddresses, OnlyHttpAndHttpsAddressesWithAHostAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  // Shell characters such as $, ; and | pass, while quotes, backticks, backslashes, blanks and
  // control characters are refused. The C1 case splits its literal because a hex escape would
  // otherwise swallow the digits "31" that follow it.
  const Case cases[] = {
      {"https://store.example/details?id=game", true},
      {"http://store.example", true},
      {"HTTPS://store.example/", true},
      {"https://store.example/a?b=1&c=$(x);y|z", true},
      {"https://store.example/`x`", false},
      {"https://store.example/'x'", false},
      {"https://store.example/\"x\"", false},
      {"https://store.example/\\x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://store.example", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://store.example/a b", false},
      {"https://store.example/\n--x", false},
      {"https://store.example/\x7f", false},
      {"https://store.example/\xc2\x9b"
       "31m",
       false},  // a C1 control in UTF-8
      {"https://store.example/caf\xc3\xa9", true},
      {"", false},
      {"store.example", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::IsWebAddress(c.url), c.accepted) << c.url;
}

// A stand-in opener program on PATH that writes down the arguments it was given.
struct FakeOpener : Quiet {
  TempFolder bin;
  std::string oldPath;

  FakeOpener() {
    const auto script = bin / UrlOpener::kOpenerProgram;
    // The argument count comes first, so an address split into pieces would show as a number above
    // 1.
    WriteText(script,
              "#!/bin/sh\n"
              "out=\"$(dirname \"$0\")/argv.txt\"\n"
              "printf '%s\\n' \"$#\" > \"$out\"\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n");
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    oldPath = path != nullptr ? path : "";
    ::setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  }
  // The destructor body runs before bin is destroyed, so PATH stops naming the folder while it
  // still exists.
  ~FakeOpener() override { ::setenv("PATH", oldPath.c_str(), 1); }
  std::filesystem::path argvFile() const { return bin / "argv.txt"; }
};

TEST_F(FakeOpener, AddressIsOneArgumentOfTheOpenerAndNeverShellText) {
  const std::string p = bin.path().string();
  // ${IFS} gives a shell its blank without a literal space, which the address check refuses. Any
  // shell reading this text would create one of the three files looked for below.
  const std::string url = "https://store.example/?a=$(touch${IFS}" + p + "/one)&b=$(touch${IFS}" +
                          p + "/two)&;touch${IFS}" + p + "/three|x";
  UrlOpener opener(log, UrlOpener::Mode::Launch);
  ASSERT_TRUE(opener.Open(url)) << log.Joined();
  // The script runs in its own process, so argv.txt may be absent or incomplete until the child
  // has ended.
  opener.WaitForChildren();
  EXPECT_EQ(ReadText(argvFile()), "1\n" + url + "\n");
  for (const char* planted : {"one", "two", "three"}) {
    EXPECT_FALSE(std::filesystem::exists(bin / planted)) << planted << " was run by a shell";
  }
}

TEST_F(FakeOpener, RefusedAddressesAndRecordOnlyRunsLaunchNothing) {
  UrlOpener launching(log, UrlOpener::Mode::Launch);
  EXPECT_FALSE(launching.Open("file:///etc/passwd"));
  EXPECT_FALSE(launching.Open("-x https://store.example"));
  launching.WaitForChildren();
  EXPECT_TRUE(launching.opened().empty());
  EXPECT_TRUE(log.Contains("Refused to open")) << log.Joined();

  UrlOpener recording(log, UrlOpener::Mode::RecordOnly);
  EXPECT_TRUE(recording.Open("https://store.example/app"));
  recording.WaitForChildren();
  EXPECT_EQ(recording.opened(), std::vector<std::string>{"https://store.example/app"});
  EXPECT_TRUE(log.Contains("https://store.example/app"));
  // Covers both openers, since either launch would have written this same file.
  EXPECT_FALSE(std::filesystem::exists(argvFile()));
}

}  // namespace
