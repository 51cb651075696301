#pragma once
// The debug log: information, warning and error lines to stderr, to a log file in the data
// folder, and into memory for tests and the `log` automation path. Safe to call from
// service callbacks on other threads.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Also append every line to this file (created or truncated); empty path: none.
  void OpenFile(const std::filesystem::path& path);
  void SetEchoToStderr(bool echo) { echo_ = echo; }

  void Write(LogLevel level, std::string_view text);
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Every line so far (the text as written, without level prefix), joined by new lines.
  std::string Joined() const;
  std::vector<std::string> Lines() const;
  bool Contains(std::string_view text) const;
  size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

}  // namespace platform
