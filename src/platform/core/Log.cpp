#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  if (!bytes_) {
    // Left as they come: only the bytes written are ever read.
    bytes_ = std::make_unique_for_overwrite<char[]>(kMaxKeptBytes);
    spans_ = std::make_unique_for_overwrite<Span[]>(kMaxKeptLines);
  }
  // A line longer than memory keeps its start.
  const size_t size = std::min(text.size(), kMaxKeptBytes);
  if (nextByte_ + size > kMaxKeptBytes) nextByte_ = 0;  // the rest of the ring stays as it is
  const Span line{nextByte_, size};
  // The oldest lines give way to the new one's bytes (or to its place among the lines).
  while (spanCount_ > 0) {
    const Span& oldest = spans_[firstSpan_];
    const bool overlaps =
        oldest.start < line.start + line.size && line.start < oldest.start + oldest.size;
    if (!overlaps && spanCount_ < kMaxKeptLines) break;
    keptBytes_ -= oldest.size;
    firstSpan_ = (firstSpan_ + 1) % kMaxKeptLines;
    --spanCount_;
  }
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size),
            bytes_.get() + line.start);
  spans_[(firstSpan_ + spanCount_) % kMaxKeptLines] = line;
  ++spanCount_;
  keptBytes_ += size;
  nextByte_ = line.start + size;
}

std::string_view Log::Kept(size_t i) const {
  const Span& s = spans_[(firstSpan_ + i) % kMaxKeptLines];
  return {bytes_.get() + s.start, s.size};
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  ++written_;
  Keep(text);
  if (!echo_ && file_ == nullptr) return;
  // Only a line that needs escapes is copied.
  std::string escaped;
  std::string_view safe = text;
  if (NeedsTerminalEscape(text)) {
    escaped = TerminalSafe(text);
    safe = escaped;
  }
  const int length = static_cast<int>(safe.size());
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), length, safe.data());
  if (file_ != nullptr) {
    std::fprintf(file_, "[%s] %.*s\n", Prefix(level), length, safe.data());
    std::fflush(file_);
  }
}

std::string Log::Joined() const {
  std::lock_guard lock(mutex_);
  std::string out;
  out.reserve(keptBytes_ + spanCount_);
  for (size_t i = 0; i < spanCount_; ++i) {
    if (i > 0) out += '\n';
    out += Kept(i);
  }
  return out;
}

std::vector<std::string> Log::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(spanCount_);
  for (size_t i = 0; i < spanCount_; ++i) out.emplace_back(Kept(i));
  return out;
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < spanCount_; ++i)
    if (Kept(i).find(text) != std::string_view::npos) return true;
  return false;
}

size_t Log::Count() const {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace platform
