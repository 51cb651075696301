/*
 * Replaces, reads and sets aside whole files through POSIX calls, reporting failures by return
 * value and an optional error text. Write builds the new content in a locked temporary file and
 * renames it over the target; RemoveStaleTemporaries recognises such leftovers by name and uses
 * the same lock to tell abandoned ones from those in use. KeepAside renames the original away,
 * while KeepCopyAside goes through Read and Write and leaves it in place.
 */
#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace platform::AtomicFile {

namespace {

void SetError(std::string* error, std::string_view what, int err) {
  if (error != nullptr) *error = std::string(what) + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view content) {
  const char* p = content.data();
  size_t left = content.size();
  // One write may take only part of the data: if 4096 of 10000 bytes go out, the next call starts
  // at offset 4096 with 5904 left. Empty content succeeds without a call.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 does not set errno, so one is supplied for the caller's error
      // report.
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A rename lives in the folder's own data, which flushing the file does not cover. This is best
// effort: failures are ignored. A bare file name has an empty parent path, hence the ".".
void SyncFolder(const std::filesystem::path& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

bool Write(const std::filesystem::path& path, std::string_view content, std::string* error,
           int* errorNumber) {
  // The first failed step: its errno and what it was.
  auto fail = [&](std::string_view what) {
    if (errorNumber != nullptr) *errorNumber = errno;
    SetError(error, what, errno);
    // Returning false lets each step below fail and clear ok in one expression.
    return false;
  };
  // A unique temporary name: two writers of the same file never share a temporary file.
  std::string temp = path.string() + ".tmp-XXXXXX";
  // Replaces the XXXXXX inside temp, so temp names the real file from here on. It sits beside the
  // target because rename cannot cross file systems.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file beside " + path.string());
  // Held until the file is closed (or the writer dies), so that the clean-up of stale
  // temporary files at start never takes one another run is still writing.
  ::flock(fd, LOCK_EX);
  // The temporary file is created private; the data files are ordinary user files.
  ::fchmod(fd, 0644);
  bool ok = WriteAll(fd, content) || fail("cannot write " + temp);
  // Must come before the rename; otherwise a crash could leave the target name on a file whose
  // data never reached the disk.
  if (ok && ::fsync(fd) != 0) ok = fail("cannot flush " + temp);
  // Runs even after a failed step, to free the descriptor and its lock, but reports its own error
  // only when there was none before.
  if (::close(fd) != 0 && ok) ok = fail("cannot close " + temp);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = fail("cannot replace " + path.string());
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> Read(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open " + path.string(), errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, "cannot read " + path.string(), errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // Appended by length, so zero bytes in the file survive.
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

std::filesystem::path AsideName(const std::filesystem::path& path, std::string_view tag) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::filesystem::path base = path;
  // Appended in pieces: GCC 12 at -O3 reports a false -Wrestrict overlap in "." + string.
  std::string aside = ".";
  aside += tag;
  aside += '-';
  aside += stamp;
  // Extends the file name itself, after any extension, and adds no path separator.
  base += aside;
  std::filesystem::path candidate = base;
  std::error_code ec;
  // The stamp has one-second resolution, so a second file set aside within that second gets "-2".
  // A failed existence check counts as free and ends the search.
  for (int i = 2; std::filesystem::exists(candidate, ec); ++i) {
    candidate = base;
    candidate += '-';
    candidate += std::to_string(i);
  }
  return candidate;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string* error) {
  const std::filesystem::path aside = AsideName(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    if (error != nullptr) *error = "cannot rename " + path.string() + ": " + ec.message();
    return std::nullopt;
  }
  SyncFolder(path.parent_path());
  return aside;
}

}  // namespace platform::AtomicFile

namespace platform::AtomicFile {

std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path,
                                                   std::string_view tag, std::string* error) {
  std::string why;
  const std::optional<std::string> text = Read(path, &why);
  if (!text) {
    if (error != nullptr) *error = why;
    return std::nullopt;
  }
  const std::filesystem::path copy = AsideName(path, tag);
  // Going through Write means the copy appears under its final name only once complete.
  if (!Write(copy, *text, &why)) {
    if (error != nullptr) *error = why;
    return std::nullopt;
  }
  return copy;
}

bool IsTemporaryName(std::string_view fileName) {
  constexpr std::string_view kMark = ".tmp-";
  constexpr size_t kRandomLength = 6;  // mkostemp's XXXXXX
  // Requires at least one character before the mark: 5 + 6 = 11 characters is too short, while
  // "a.tmp-Ab12Cd" has 12 and passes.
  if (fileName.size() <= kMark.size() + kRandomLength) return false;
  const std::string_view random = fileName.substr(fileName.size() - kRandomLength);
  if (fileName.substr(fileName.size() - kRandomLength - kMark.size(), kMark.size()) != kMark)
    return false;
  for (char c : random) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

size_t RemoveStaleTemporaries(const std::filesystem::path& folder) {
  size_t removed = 0;
  std::error_code ec;
  // An error opening or stepping through the folder ends the loop quietly; a missing folder gives
  // 0.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name)) continue;
    // O_NOFOLLOW makes a symbolic link fail to open, and O_NONBLOCK keeps a named pipe from
    // hanging the clean-up.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat info {};
    // Checks the opened descriptor rather than the name, so the type belongs to the file that gets
    // locked.
    const bool plain = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A live writer holds the lock; a killed one released it when it died.
    if (plain && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  if (removed > 0) SyncFolder(folder);
  return removed;
}

}  // namespace platform::AtomicFile
