// A headless run (and --version) loads the C and C++ runtimes only; the window module and the
// window, font and sound libraries come in only when a run wants a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/RunGame.h"

namespace {

using apptest::Quote;
using apptest::RunShell;
using apptest::TempDir;

// The names of the shared objects the dynamic loader opened, from its LD_DEBUG=files trace.
std::set<std::string> Loaded(const std::string& env, const std::string& args) {
  TempDir scratch;
  const std::string cmd = env + " LD_DEBUG=files " + Quote(DRAGRACE_BINARY) + " " + args +
                          " --data-dir " + Quote(scratch.path().string());
  const auto r = RunShell(cmd, "quit\n", scratch.path());
  std::set<std::string> names;
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("file=");
    if (at == std::string::npos) continue;
    std::string file = line.substr(at + 5, line.find(' ', at) - at - 5);
    names.insert(file.substr(file.rfind('/') + 1));
  }
  return names;
}

TEST(LoadedLibraries, AHeadlessRunLoadsOnlyTheLanguageRuntimes) {
  const std::set<std::string> runtimes{"libc.so.6", "libm.so.6", "libgcc_s.so.1", "libstdc++.so.6"};
  for (const char* args : {"--headless --script -", "--version"}) {
    const std::set<std::string> loaded = Loaded("", args);
    EXPECT_FALSE(loaded.empty()) << args << ": no loader trace";
    for (const std::string& name : loaded) {
      // The sanitizer build brings its own runtimes.
      const bool sanitizer = name.starts_with("libasan") || name.starts_with("libubsan");
      EXPECT_TRUE(runtimes.contains(name) || sanitizer) << args << ": " << name;
    }
  }
}

TEST(LoadedLibraries, AWindowRunOpensTheWindowModule) {
  if (!std::filesystem::exists(std::filesystem::path(DRAGRACE_BINARY).parent_path() /
                               "dragrace-desktop.so"))
    GTEST_SKIP() << "built without the window module";
  // No X server answers on this display: the module and its libraries load, the window fails.
  const std::set<std::string> loaded = Loaded("DISPLAY=:9999 WAYLAND_DISPLAY=", "--script -");
  EXPECT_TRUE(loaded.contains("dragrace-desktop.so"));
  EXPECT_TRUE(loaded.contains("libSDL2-2.0.so.0"));
}

}  // namespace
