#pragma once
// The debug log: information, warning and error lines to stderr, to a log file in the data
// folder, and into memory for tests and the `log` automation path. Safe to call from
// service callbacks on other threads.
//
// The file keeps every line of the run; memory keeps the most recent ones only (a long session
// must not grow without bound), in a ring made with the first line, so writing a line during
// a race takes no memory. Control characters in a line (content text may carry them) reach the
// terminal and the file as escapes.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  // What memory keeps: at most this many of the latest lines, and at most this many bytes.
  static constexpr size_t kMaxKeptLines = 10000;
  static constexpr size_t kMaxKeptBytes = size_t{1} << 20;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Also append every line to this file (created or emptied); empty path: none. The file is
  // never opened through a symbolic link, nor when it is not a plain file of its own (another
  // name of some other file): false, with the reason in error (when given), and no file log.
  bool OpenFile(const std::filesystem::path& path, std::string* error = nullptr);
  void SetEchoToStderr(bool echo) { echo_ = echo; }

  void Write(LogLevel level, std::string_view text);
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // The lines memory keeps (the text as written, without level prefix), joined by new lines.
  std::string Joined() const;
  std::vector<std::string> Lines() const;
  bool Contains(std::string_view text) const;
  // Every line written so far, also those memory no longer keeps.
  size_t Count() const;

 private:
  struct Span {
    size_t start;
    size_t size;
  };
  void Keep(std::string_view text);
  std::string_view Kept(size_t i) const;  // the i-th kept line, oldest first

  mutable std::mutex mutex_;
  std::unique_ptr<char[]> bytes_;  // the kept lines' text, a ring of kMaxKeptBytes
  std::unique_ptr<Span[]> spans_;  // a ring of kMaxKeptLines: where each kept line lies
  size_t firstSpan_ = 0;
  size_t spanCount_ = 0;
  size_t nextByte_ = 0;
  size_t keptBytes_ = 0;
  size_t written_ = 0;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

}  // namespace platform
