#include "progress/RecordFile.h"

#include <string>

#include "platform/json/JsonRecordReader.h"
#include "platform/json/JsonRecordWriter.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFile.h"

namespace game::RecordFile {

namespace {

// Lets the JSON reader and writer walk a record given only by its description.
struct Described {
  const Describer* describe;
  void Describe(platform::Fields f) { (*describe)(f); }
};

}  // namespace

LoadResult Load(const std::filesystem::path& file, std::string_view what, const Describer& describe,
                platform::Log& log) {
  const auto result = platform::DataFile::Read(
      file, "The " + std::string(what), &log,
      [&describe](const platform::JsonDocument& doc, std::vector<std::string>& problems) {
        Described record{&describe};
        platform::JsonRecordReader reader(doc.root(), doc.file(),
                                          platform::JsonReadPolicy::DataFile());
        reader.Read(record);
        problems = reader.warnings();
      });
  switch (result) {
    case platform::DataFile::Result::Read:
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
