/*
 * Works out where the game keeps its persistent data and makes sure that folder exists. Resolve
 * only builds a path; the disk is touched in Ensure.
 */
#include "platform/services/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace platform::DataFolder {

namespace {
constexpr std::string_view kAppFolder = "dragrace";

// A variable that is set but empty counts as unset, so the next choice is tried.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }
}  // namespace

std::optional<std::filesystem::path> Resolve(std::string_view dataDirOption,
                                             const EnvironmentLookup& env) {
  if (!dataDirOption.empty()) return std::filesystem::path(dataDirOption);
  if (const char* xdg = env("XDG_DATA_HOME"); IsSet(xdg)) {
    std::filesystem::path base(xdg);
    // With "/data" the result is "/data/dragrace"; a relative "data" is passed over and HOME
    // decides.
    if (base.is_absolute()) return base / kAppFolder;
  }
  if (const char* home = env("HOME"); IsSet(home)) {
    return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resolve(std::string_view dataDirOption) {
  return Resolve(dataDirOption, [](const char* name) { return std::getenv(name); });
}

bool Ensure(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Success is judged by the folder being there, since create_directories also returns false when
  // it already existed.
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  if (error != nullptr) {
    *error = "cannot create the data folder " + folder.string() + ": " +
             (ec ? ec.message() : std::string("a file of that name is in the way"));
  }
  return false;
}

}  // namespace platform::DataFolder
