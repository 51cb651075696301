#pragma once
// Small data files of the data folder that hold one described record as JSON (best times,
// ghost runs): read whole through the JSON module, replaced atomically. An unreadable file is
// kept aside rather than overwritten; a list entry with a member that cannot be read is left
// out (named in the log) and a copy of the file as it was is kept aside
// (platform/services/DataFile.h).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/json/JsonRecordReader.h"
#include "platform/services/DataFile.h"

namespace game::RecordFile {

using Describer = std::function<void(platform::Fields)>;

enum class LoadResult { Loaded, NoFile, Unreadable };

// Replaces the file with the described record; false (and a log line) when that failed.
bool Save(const std::filesystem::path& file, std::string_view what, const Describer& describe,
          platform::Log& log);

// The data file's result as this file's.
LoadResult ResultOf(platform::DataFile::Result result);

// Fills the record from the file; what names the file's contents in log lines ("best
// times"). When the file is unreadable the record keeps what it had.
template <class R>
LoadResult Load(const std::filesystem::path& file, std::string_view what, R& record,
                platform::Log& log) {
  return ResultOf(platform::DataFile::Read(
      file, "The " + std::string(what), &log,
      [&record](const platform::JsonDocument& doc, std::vector<std::string>& problems) {
        R fresh;
        platform::ReadDataRecord(doc.root(), doc.file(), fresh, problems);
        record = std::move(fresh);
      }));
}

template <class R>
bool Save(const std::filesystem::path& file, std::string_view what, R& record, platform::Log& log) {
  return Save(
      file, what, [&record](platform::Fields f) { record.Describe(f); }, log);
}

}  // namespace game::RecordFile
