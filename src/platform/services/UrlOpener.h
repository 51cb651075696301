#pragma once
// Opens a web address in the system's browser. Only addresses that pass IsWebAddress are
// opened; the address is handed to the opener program as one argument, never through a shell, so
// nothing in it can change what is run. Headless and test runs only record and log the addresses.
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;

class UrlOpener {
 public:
  enum class Mode { RecordOnly, Launch };
  static constexpr const char* kOpenerProgram = "xdg-open";

  UrlOpener(Log& log, Mode mode) : log_(log), mode_(mode) {}
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // Starts the opener program for a checked address; false, with the reason in why, when it
  // could not.
  using Launcher = std::function<bool(const std::string& url, std::string& why)>;

  Mode mode() const { return mode_; }
  void SetMode(Mode mode) { mode_ = mode; }
  // Replaces the opener program (the services hand addresses to the backend this way).
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // False for an address that is refused or when the opener could not be started; the log
  // says which, and why.
  bool Open(std::string_view url);
  // Every address accepted so far, in order.
  const std::vector<std::string>& opened() const { return opened_; }

  // Collects finished opener processes without waiting (the services module calls it every
  // frame), or waits for all of them.
  void ReapChildren();
  void WaitForChildren();

 private:
  bool Spawn(const std::string& url, std::string& why);

  Log& log_;
  Mode mode_;
  Launcher launcher_;
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
};

}  // namespace platform
