/*
 * Reads one data file and sorts the outcome into a Result, setting the original aside whenever
 * something in it could not be used. Read checks for the file, parses it and hands it to the
 * caller's reader. A JsonError from either step goes to KeepUnreadable, while problems the reader
 * lists go to KeepOriginal, which copies the file and leaves it in place.
 */
#include "platform/services/DataFile.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

namespace platform::DataFile {

namespace {

Result KeepUnreadable(const std::filesystem::path& path, std::string_view what, Log* log,
                      const std::string& why) {
  std::string moveError;
  // The move comes before the log check, so a caller without a log still has its file preserved.
  const auto aside = AtomicFile::KeepAside(path, &moveError);
  if (log == nullptr) return Result::Unreadable;
  if (aside) {
    log->Warning(std::string(what) + " in " + path.string() + " cannot be read (" + why +
                 "); it is kept as " + aside->filename().string() +
                 " and the game starts without it.");
  } else {
    log->Error(std::string(what) + " in " + path.string() + " cannot be read (" + why +
               ") and could not be moved aside: " + moveError);
  }
  return Result::Unreadable;
}

void KeepOriginal(const std::filesystem::path& path, std::string_view what, Log* log,
                  const std::vector<std::string>& problems) {
  std::string copyError;
  const auto copy = AtomicFile::KeepCopyAside(path, "repaired", &copyError);
  if (log == nullptr) return;
  for (const std::string& p : problems) log->Warning(p);
  if (copy) {
    log->Warning(std::string(what) + " in " + path.string() +
                 " had members that cannot be read; they start from their defaults, everything "
                 "else is kept, and the file as it was is kept as " +
                 copy->filename().string() + ".");
  } else {
    log->Error(
        std::string(what) + " in " + path.string() +
        " had members that cannot be read, and a copy of it could not be kept aside: " + copyError);
  }
}

}  // namespace

Result Read(const std::filesystem::path& path, std::string_view what, Log* log,
            const Reader& reader) {
  std::error_code ec;
  // A dangling link counts as a file: it is moved aside rather than overwritten.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return Result::NoFile;
  std::vector<std::string> problems;
  try {
    // Parsing and reading share one try block, so a document the reader refuses as a whole is
    // moved aside just like text that does not parse.
    const JsonDocument doc = JsonDocument::Load(path, path.filename().string());
    reader(doc, problems);
  } catch (const JsonError& e) {
    return KeepUnreadable(path, what, log, e.message());
  }
  if (problems.empty()) return Result::Read;
  // Reached after the reader returned normally: the caller's record is already filled, and a
  // failed copy is logged without changing the result.
  KeepOriginal(path, what, log, problems);
  return Result::Repaired;
}

}  // namespace platform::DataFile
