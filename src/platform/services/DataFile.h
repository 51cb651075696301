#pragma once
// Reading a file the game writes itself into the data folder (progress, stored settings,
// notification schedule) so that nothing the player has is ever lost to a bad file:
// - a file that is no JSON object at all (not JSON, too large, nested too deeply) is moved
//   aside whole ("<name>.unreadable-<time>") and the game starts without it;
// - a file with members that cannot be read (wrong type, out of range) is read without them,
//   each named in a warning, and a copy of it as it was is kept ("<name>.repaired-<time>").
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonDocument.h"

namespace platform {

class Log;

namespace DataFile {

enum class Result {
  Read,        // read whole
  Repaired,    // read without the members named in the log; the original is kept aside
  NoFile,      // no such file
  Unreadable,  // moved aside; nothing was read
};

// Fills the caller's record from the parsed file, appending one line per member it had to
// leave out ("settings.json: key: why; read as missing"). Throws JsonError when the document
// as a whole is unusable (its root is not what the file holds).
using Reader = std::function<void(const JsonDocument& doc, std::vector<std::string>& problems)>;

// what names the file in log lines ("The game data"); log may be null (no messages). The
// reader runs at most once, and when it throws the caller's record must be left as it was
// (read into a fresh record and move it in at the end).
Result Read(const std::filesystem::path& path, std::string_view what, Log* log,
            const Reader& reader);

}  // namespace DataFile
}  // namespace platform
