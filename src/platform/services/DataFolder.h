#pragma once
// The persistent data folder: game-data file, stored settings, notification schedule, log.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::DataFolder {

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The folder to use: the --data-dir value when given (non-empty), else $XDG_DATA_HOME/dragrace,
// else $HOME/.local/share/dragrace. XDG_DATA_HOME counts only when it is an absolute path,
// as the base-directory convention asks. Nothing when none of them can be found (no HOME).
std::optional<std::filesystem::path> Resolve(std::string_view dataDirOption,
                                             const EnvironmentLookup& env);
std::optional<std::filesystem::path> Resolve(std::string_view dataDirOption);

// Creates the folder with its parents when missing. False, with the reason, when that fails
// or the path names something that is not a folder.
bool Ensure(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace platform::DataFolder
