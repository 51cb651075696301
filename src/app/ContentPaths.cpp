#include "app/ContentPaths.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace app {

namespace fs = std::filesystem;

namespace {

bool HoldsContent(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "game.json", ec);
}

std::optional<fs::path> ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

}  // namespace

std::optional<fs::path> ShippedAssets() {
  std::vector<fs::path> candidates;
  auto folder = ExecutableFolder();
  std::error_code ec;
  // A binary in its build tree (beside CMakeCache.txt) uses the sources' assets, even when an
  // older copy is installed; an installed one its installed copy.
  if (folder && fs::exists(*folder / "CMakeCache.txt", ec)) {
    candidates.emplace_back(DRAGRACE_SOURCE_ASSETS);
  }
  if (folder) candidates.push_back(folder->parent_path() / "share" / "dragrace" / "assets");
  candidates.emplace_back(DRAGRACE_INSTALL_ASSETS);
  candidates.emplace_back(DRAGRACE_SOURCE_ASSETS);
  for (const auto& c : candidates)
    if (HoldsContent(c)) return c;
  return std::nullopt;
}

std::optional<fs::path> DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An XDG path must be absolute; a relative one is to be ignored.
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "dragrace";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "dragrace";
  return std::nullopt;
}

}  // namespace app
