#pragma once
// A display for the window tests: the session's own, or a virtual one (Xvfb) started for as
// long as the test runs. On a machine without either the window tests skip; in CI (the
// CI variable set) they fail instead, so a set-up that lost the virtual display shows.
//
//   testing::VirtualDisplay display;
//   if (!display.Ensure()) WINDOW_TESTS_NEED_A_DISPLAY();
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace apptest {

// The full path of a program on PATH, or empty.
inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find(':', start), rest.size());
    const std::filesystem::path candidate =
        std::filesystem::path(rest.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// Whether a window test that finds no display fails (in CI) rather than skips.
inline bool WindowTestsMustRun() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::string(ci) != "false";
}

class VirtualDisplay {
 public:
  // geometry: the virtual screen, "WIDTHxHEIGHTxDEPTH"; large enough for every window the
  // test opens (a window reaching past the screen keeps no pixels there).
  explicit VirtualDisplay(std::string geometry = "1280x720x24") : geometry_(std::move(geometry)) {}

  // True when a display is there (the one of the session, or one started here).
  bool Ensure() {
    if (const char* d = std::getenv("DISPLAY"); d != nullptr && *d != '\0') return true;
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return false;
    for (int n = 90 + static_cast<int>(::getpid() % 50); n < 200; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(socket) ||
          std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      if (Launch(xvfb, n, socket)) return true;
    }
    return false;
  }

  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      ::unsetenv("DISPLAY");
    }
  }

 private:
  bool Launch(const std::string& xvfb, int n, const std::string& socket) {
    std::string program = xvfb, display = ":" + std::to_string(n), screenFlag = "-screen",
                screen = "0", geometry = geometry_, noTcp = "-nolisten", tcp = "tcp";
    std::array<char*, 8> argv{program.data(),  display.data(), screenFlag.data(), screen.data(),
                              geometry.data(), noTcp.data(),   tcp.data(),        nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    // Readiness, not timing: poll for the server's socket while the server lives.
    for (int i = 0; i < 200; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return false;  // that number was taken
      if (std::filesystem::exists(socket)) {
        pid_ = pid;
        ::setenv("DISPLAY", display.c_str(), 1);
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return false;
  }

  std::string geometry_;
  pid_t pid_ = 0;
};

}  // namespace apptest

// Skips the test, or in CI fails it: the set-up installs the virtual display.
#define WINDOW_TESTS_NEED_A_DISPLAY(why)                                                    \
  do {                                                                                      \
    if (::apptest::WindowTestsMustRun()) FAIL() << "CI runs the window tests, but " << why; \
    GTEST_SKIP() << why;                                                                    \
  } while (false)
