/*
 * Writes a described record to disk as compact JSON and maps data file results onto LoadResult.
 * The text is built completely before the file is touched, so a failed write costs only the new
 * state.
 */
#include "progress/RecordFile.h"

#include "platform/json/JsonRecordWriter.h"
#include "platform/services/AtomicFile.h"

namespace game::RecordFile {

namespace {

// Lets the JSON writer walk a record given only by its description.
struct Described {
  const Describer* describe;
  void Describe(platform::Fields f) { (*describe)(f); }
};

}  // namespace

LoadResult ResultOf(platform::DataFile::Result result) {
  switch (result) {
    case platform::DataFile::Result::Read:
    // A repaired file still filled the record, so callers treat it like a clean read.
    case platform::DataFile::Result::Repaired:
      return LoadResult::Loaded;
    case platform::DataFile::Result::NoFile:
      return LoadResult::NoFile;
    case platform::DataFile::Result::Unreadable:
      break;
  }
  return LoadResult::Unreadable;
}

bool Save(const std::filesystem::path& file, std::string_view what, const Describer& describe,
          platform::Log& log) {
  // Holds only a pointer; describe must outlive the Text call.
  Described record{&describe};
  const std::string text = platform::JsonRecordWriter::Text(record, platform::JsonStyle::Compact);
  std::string error;
  if (!platform::AtomicFile::Write(file, text, &error)) {
    log.Error("Saving the " + std::string(what) + " to " + file.string() + " failed: " + error +
              "; the previous file is unchanged.");
    return false;
  }
  return true;
}

}  // namespace game::RecordFile
