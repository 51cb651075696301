#pragma once
// Whole-file reads and crash-safe replacement of small data files (settings, game data,
// notification schedule). A reader only ever sees the old file or the new one, never a
// partly written one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::AtomicFile {

// Replaces path with content: a temporary file in the same folder is written, flushed to
// disk and renamed over the target, then the folder entry is flushed too. On any failure the
// old file stays whole, the temporary file is removed, and false is returned with the reason
// in error (when given).
// The errno of the failed step goes to errorNumber (when given).
bool Write(const std::filesystem::path& path, std::string_view content,
           std::string* error = nullptr, int* errorNumber = nullptr);

// The whole file, or nothing (with the reason in error) when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);

// The name a file is kept aside under: "<name>.<tag>-<UTC stamp>", with "-2", "-3"... appended
// while that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path,
                                std::string_view tag = "unreadable");

// Renames an unreadable file out of the way, so that a fresh start never overwrites what the
// player may still want back. Returns the new path, or nothing (with the reason) when the
// rename failed. The caller logs why the file was unreadable.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string* error = nullptr);

// Copies the file, byte for byte, to AsideName(path, tag) and leaves it in place (a file that
// was read in part keeps its original beside it). Returns the copy's path, or nothing with the
// reason.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path,
                                                   std::string_view tag,
                                                   std::string* error = nullptr);

// True for the names Write gives its temporary files: "<name>.tmp-" and six letters or digits.
bool IsTemporaryName(std::string_view fileName);

// Removes the temporary files Write left behind in folder when a run was killed mid-write.
// A temporary file still being written (its writer holds a lock on it) is left alone, and so
// is anything that is not a plain file. Returns how many were removed.
size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace platform::AtomicFile
