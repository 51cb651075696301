#pragma once
// Where the program finds its shipped content and keeps its data, whatever folder it is
// started from.
#include <filesystem>
#include <optional>

namespace app {

// The shipped assets: next to the sources in a build tree, the installed copy after
// `cmake --install` (compiled-in, or ../share/dragrace/assets beside the binary when the
// installed tree was moved). nullopt when none of them holds a game.json.
std::optional<std::filesystem::path> ShippedAssets();

// $XDG_DATA_HOME/dragrace, else ~/.local/share/dragrace; nullopt when neither is set.
std::optional<std::filesystem::path> DefaultDataDir();

}  // namespace app
