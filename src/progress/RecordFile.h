#pragma once
// Small data files of the data folder that hold one described record as JSON (best times,
// ghost runs): read whole, replaced atomically, an unreadable file kept aside rather than
// overwritten. All JSON of these files passes through here.
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace game::RecordFile {

using Describer = std::function<void(platform::Fields)>;

enum class LoadResult { Loaded, NoFile, Unreadable };

// Fills the described record from the file; what describes names the file's contents in log
// lines ("the best times"). On a fault the record keeps what it had.
LoadResult Load(const std::filesystem::path& file, std::string_view what, const Describer& describe,
                platform::Log& log);
// Replaces the file with the described record; false (and a log line) when that failed.
bool Save(const std::filesystem::path& file, std::string_view what, const Describer& describe,
          platform::Log& log);

template <class R>
LoadResult Load(const std::filesystem::path& file, std::string_view what, R& record,
                platform::Log& log) {
  R fresh;
  const LoadResult result = Load(
      file, what, [&fresh](platform::Fields f) { fresh.Describe(f); }, log);
  if (result == LoadResult::Loaded) record = std::move(fresh);
  return result;
}

template <class R>
bool Save(const std::filesystem::path& file, std::string_view what, R& record, platform::Log& log) {
  return Save(
      file, what, [&record](platform::Fields f) { record.Describe(f); }, log);
}

}  // namespace game::RecordFile
