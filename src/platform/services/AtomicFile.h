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
bool Write(const std::filesystem::path& path, std::string_view content,
           std::string* error = nullptr);

// The whole file, or nothing (with the reason in error) when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);

// The name an unreadable file is kept under: "<name>.unreadable-<UTC stamp>", with "-2", "-3"...
// appended while that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path);

// Renames an unreadable file out of the way, so that a fresh start never overwrites what the
// player may still want back. Returns the new path, or nothing (with the reason) when the
// rename failed. The caller logs why the file was unreadable.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::string* error = nullptr);

}  // namespace platform::AtomicFile
