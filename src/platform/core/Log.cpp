#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/TerminalText.h"

namespace platform {

namespace {

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void SetError(std::string* error, std::string what) {
  if (error != nullptr) *error = std::move(what);
}

// Opens path for writing from its start without following a link at its last step; refuses
// anything but a plain file with a single name, before emptying it.
std::FILE* OpenPlainFile(const std::filesystem::path& path, std::string* error) {
  // Non-blocking, so that a named pipe put in its place cannot hold the game.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    SetError(error, path.string() + ": " +
                        (errno == ELOOP ? std::string("a symbolic link; the log is not written "
                                                      "through it")
                                        : std::string(std::strerror(errno))));
    return nullptr;
  }
  struct stat info {};
  const bool statted = ::fstat(fd, &info) == 0;
  if (!statted || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
    SetError(error, path.string() +
                        (statted && S_ISREG(info.st_mode)
                             ? ": another name of a file elsewhere; the log is not written to it"
                             : ": not a plain file; the log is not written to it"));
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (::ftruncate(fd, 0) != 0) {
    SetError(error, path.string() + ": " + std::strerror(errno));
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "w");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace

Log::~Log() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Log::OpenFile(const std::filesystem::path& path, std::string* error) {
  std::lock_guard lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (path.empty()) return true;
  file_ = OpenPlainFile(path, error);
  return file_ != nullptr;
}

void Log::Keep(std::string_view text) {
  lines_.emplace_back(text);
  keptBytes_ += text.size();
  while (lines_.size() > kMaxKeptLines || (keptBytes_ > kMaxKeptBytes && lines_.size() > 1)) {
    keptBytes_ -= lines_.front().size();
    lines_.pop_front();
  }
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  ++written_;
  Keep(text);
  if (!echo_ && file_ == nullptr) return;
  const std::string safe = TerminalSafe(text);
  if (echo_) std::fprintf(stderr, "[%s] %s\n", Prefix(level), safe.c_str());
  if (file_ != nullptr) {
    std::fprintf(file_, "[%s] %s\n", Prefix(level), safe.c_str());
    std::fflush(file_);
  }
}

std::string Log::Joined() const {
  std::lock_guard lock(mutex_);
  std::string out;
  out.reserve(keptBytes_ + lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines_[i];
  }
  return out;
}

std::vector<std::string> Log::Lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

size_t Log::Count() const {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace platform
