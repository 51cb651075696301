#include "progress/RecordFile.h"

#include <string>
#include <system_error>

#include "platform/core/RecordJsonWriter.h"
#include "platform/services/AtomicFile.h"
#include "progress/RecordJsonReader.h"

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
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return LoadResult::NoFile;
  std::string error;
  const std::optional<std::string> text = platform::AtomicFile::Read(file, &error);
  if (text) {
    const auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
    Described record{&describe};
    if (json.is_discarded()) {
      error = "not valid JSON";
    } else if (RecordJsonReader::Read(json, record, error)) {
      return LoadResult::Loaded;
    }
  }
  std::string moveError;
  const auto aside = platform::AtomicFile::KeepAside(file, &moveError);
  if (aside) {
    log.Warning("The " + std::string(what) + " in " + file.string() + " cannot be read (" + error +
                "); the file is kept as " + aside->filename().string() +
                " and a new one is started.");
  } else {
    log.Error("The " + std::string(what) + " in " + file.string() + " cannot be read (" + error +
              ") and could not be moved aside: " + moveError);
  }
  return LoadResult::Unreadable;
}

bool Save(const std::filesystem::path& file, std::string_view what, const Describer& describe,
          platform::Log& log) {
  Described record{&describe};
  const std::string text = platform::RecordJsonWriter::Write(record).dump(
      -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::string error;
  if (!platform::AtomicFile::Write(file, text, &error)) {
    log.Error("Saving the " + std::string(what) + " to " + file.string() + " failed: " + error +
              "; the previous file is unchanged.");
    return false;
  }
  return true;
}

}  // namespace game::RecordFile
