/*
 * Resolves a dotted path to the text of its value or to the scene object it ends on. IsKnownPath
 * checks the spelling alone and needs no running scene, while PathResolver reads the live state.
 * Value and Element both go through Walk, which fetches the path's compiled form and then branches
 * on its root: some roots read the runtime directly, others walk names through fields. Compiled
 * forms are kept in a map keyed by the path as written, before aliases are expanded, and the map
 * is mutable because reading is const.
 */
#include "app/automation/Paths.h"

#include <array>

#include "app/automation/CompiledWalk.h"
#include "app/automation/ValueText.h"
#include "platform/core/SceneObject.h"
#include "progress/GameAssets.h"
#include "vehicle/GameModes.h"

namespace app {

namespace {

// These match as a whole path: "time" is known, "time.x" is not.
constexpr std::array<std::string_view, 7> kPlainRoots{"scene", "sceneIndex", "mode", "timeScale",
                                                      "time",  "file",       "log"};
// These need at least one name after the dot. A root listed here but not in RootOf is walked from
// a scene object, as race and ui are.
constexpr std::array<std::string_view, 11> kFieldRoots{"progress", "prefs",    "race", "player",
                                                       "opponent", "menu",     "ui",   "telemetry",
                                                       "slip",     "settings", "frame"};

// Shorter names a script uses for references of the scene controllers.
struct Alias {
  std::string_view from;
  std::string_view to;
};
// The first match wins and the result is not expanded again. An entry for "menu" placed before
// these would hide the longer "menu." ones.
constexpr std::array<Alias, 8> kAliases{{
    {"player", "race.playerController"},
    {"opponent", "race.opponentController"},
    {"menu.car", "menu.currentCarInMenu"},
    // The menu's tables are the data asset's, read there.
    {"menu.cars", "menu.gameAssets.carsList"},
    {"menu.opponentCars", "menu.gameAssets.opponentCarsList"},
    {"menu.levels", "menu.gameAssets.levels"},
    {"menu.scoreValues", "menu.gameAssets.scoreValues"},
    {"menu.moneyValues", "menu.gameAssets.moneyValues"},
}};

// An alias matches whole names: "player.carInfo" becomes "race.playerController.carInfo", but
// "menu.cars.0" does not match "menu.car", because the character after the prefix is 's' and not a
// dot.
std::string ExpandAliases(std::string_view path) {
  for (const Alias& a : kAliases) {
    if (path == a.from) return std::string(a.to);
    if (path.size() > a.from.size() && path.starts_with(a.from) && path[a.from.size()] == '.')
      return std::string(a.to) + std::string(path.substr(a.from.size()));
  }
  return std::string(path);
}

}  // namespace

// Empty names are kept so that IsKnownPath can refuse them: "a." gives {"a", ""}. Even an empty
// path gives one empty name, so the result has a front() to read.
std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    names.emplace_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  return names;
}

// Works on the path before alias expansion, which is why player and opponent are listed as roots.
// "race" and "race." are unknown paths, while "race..x" gets past the root and fails on its empty
// name. why is left alone on success.
bool IsKnownPath(std::string_view path, std::string& why) {
  for (auto r : kPlainRoots)
    if (path == r) return true;
  for (auto r : kFieldRoots) {
    if (path.size() > r.size() + 1 && path.starts_with(r) && path[r.size()] == '.') {
      for (const auto& name : SplitPath(path))
        if (name.empty()) {
          why = "the path \"" + std::string(path) + "\" has an empty name";
          return false;
        }
      return true;
    }
  }
  why = "unknown path \"" + std::string(path) + "\"";
  return false;
}

// What a path's first name reads; worked out once per path, as `until` reads it every frame.
enum class PathRoot {
  kScene,
  kSceneIndex,
  kMode,
  kTimeScale,
  kTime,
  kFile,
  kLog,
  kProgress,
  kPrefs,
  kFrame,
  // The fallback of RootOf: the walk starts at whatever RootObject finds for the name.
  kObject
};

namespace {

PathRoot RootOf(std::string_view root) {
  static constexpr std::pair<std::string_view, PathRoot> kNamed[] = {
      {"scene", PathRoot::kScene}, {"sceneIndex", PathRoot::kSceneIndex},
      {"mode", PathRoot::kMode},   {"timeScale", PathRoot::kTimeScale},
      {"time", PathRoot::kTime},   {"file", PathRoot::kFile},
      {"log", PathRoot::kLog},     {"progress", PathRoot::kProgress},
      {"prefs", PathRoot::kPrefs}, {"frame", PathRoot::kFrame}};
  for (const auto& [name, kind] : kNamed)
    if (name == root) return kind;
  return PathRoot::kObject;
}

}  // namespace

// Holds what depends on the path's text, so a repeated read skips splitting and root matching.
struct PathResolver::Compiled {
  std::vector<std::string> names;          // aliases expanded
  std::vector<std::string> progressNames;  // progress.F: valuesToSave.F
  PathRoot root = PathRoot::kObject;
  CompiledWalk walk;
};

PathResolver::PathResolver(PathContext context) : context_(std::move(context)) {}
// Defined here, where Compiled is complete, because destroying the map deletes the Compiled
// objects it owns.
PathResolver::~PathResolver() = default;

// Hits are looked up by string_view, without building a string; a key is allocated on the first
// read alone. The returned reference stays valid as more paths are added.
PathResolver::Compiled& PathResolver::CompiledFor(std::string_view path) const {
  auto it = compiled_.find(path);
  if (it != compiled_.end()) return *it->second;
  auto c = std::make_unique<Compiled>();
  c->names = SplitPath(ExpandAliases(path));
  c->root = RootOf(c->names.front());
  if (c->root == PathRoot::kProgress) {
    // The walk starts at the asset, not at the saved record, so the root name is swapped for the
    // field: progress.A.B walks valuesToSave, A, B.
    c->progressNames.push_back("valuesToSave");
    c->progressNames.insert(c->progressNames.end(), c->names.begin() + 1, c->names.end());
  }
  return *compiled_.emplace(std::string(path), std::move(c)).first->second;
}

std::string PathResolver::Progress(Compiled& compiled) const {
  // SplitPath gives at least one name, so the size cannot go below zero here.
  const std::span<const std::string> names(compiled.names.data() + 1, compiled.names.size() - 1);
  platform::Asset* assets = context_.runtime->LoadResource<platform::Asset>("GameAssets");
  if (assets == nullptr) return std::string(kNone);
  // The map of installed upgrades reaches its two lists only when saved; read it live.
  if (names.size() == 2 && names[0] == "installedUpgrades") {
    // names[1] is the key of the upgrade. A key that is not in the map reads as none, not as 0.
    auto* ga = dynamic_cast<game::GameAssets*>(assets);
    int32_t v = 0;
    if (ga != nullptr && ga->valuesToSave.installedUpgrades.TryGetValue(names[1], v))
      return FormatInt(v);
    return std::string(kNone);
  }
  WalkResult r = compiled.walk.Read(assets, compiled.progressNames);
  // A path that ends on an object has no value here and reads as none too.
  return r.value.value_or(std::string(kNone));
}

// An Outcome with neither value nor end means the path does not apply at the moment. That is no
// error: an until may read it again on a later frame.
PathResolver::Outcome PathResolver::Walk(std::string_view path) const {
  Compiled& compiled = CompiledFor(path);
  const std::vector<std::string>& names = compiled.names;
  const std::string& root = names.front();
  std::span<const std::string> rest(names.data() + 1, names.size() - 1);
  Outcome out;
  platform::Runtime& rt = *context_.runtime;
  switch (compiled.root) {
    case PathRoot::kScene:
      out.value = rt.activeScene().name();
      break;
    case PathRoot::kSceneIndex:
      out.value = FormatInt(rt.activeScene().buildIndex());
      break;
    case PathRoot::kMode:
      out.value = FormatInt(game::GameModes::selectedMode);
      break;
    case PathRoot::kTimeScale:
      out.value = FormatFloat(rt.time().timeScale());
      break;
    case PathRoot::kTime:
      out.value = FormatFloat(rt.time().time());
      break;
    case PathRoot::kFile:
      out.value = GameDataFile();
      break;
    case PathRoot::kLog:
      out.value = rt.log().Joined();
      break;
    case PathRoot::kProgress:
      out.value = Progress(compiled);
      break;
    case PathRoot::kPrefs:
      // The key is a single name, so a setting whose key has a dot in it is out of reach of a
      // path.
      if (context_.prefs && rest.size() == 1) out.value = context_.prefs(rest[0]);
      break;
    case PathRoot::kFrame:
      out.value = FrameTime(rest);
      break;
    case PathRoot::kObject: {
      WalkResult r = compiled.walk.Read(RootObject(root), rest);
      out.value = r.value;
      out.end = r.end;
      out.endsOnObject = r.end != nullptr;
      break;
    }
  }
  return out;
}

// A value comes first, then the default reading of the object the path ended on, then none.
std::string PathResolver::Value(std::string_view path) const {
  Outcome o = Walk(path);
  if (o.value) return *o.value;
  if (o.endsOnObject) return ElementDefaultValue(o.end);
  return std::string(kNone);
}

// The path must end on a reference to a scene object or to something attached to one. One that
// yields text, such as "scene", is refused with a message of its own.
platform::SceneObject* PathResolver::Element(std::string_view path, std::string& why) const {
  Outcome o = Walk(path);
  platform::SceneObject* object = o.endsOnObject ? ObjectOf(o.end) : nullptr;
  if (object == nullptr) {
    why = o.value ? std::string(path) + " is a value, not an interface element"
                  : std::string(path) + " is unset";
    return nullptr;
  }
  return object;
}

}  // namespace app
