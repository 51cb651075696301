#include "app/automation/Paths.h"

#include <array>
#include <fstream>
#include <sstream>

#include "app/automation/CompiledWalk.h"
#include "app/automation/FieldLocator.h"
#include "app/automation/ValueText.h"
#include "platform/backend/Backend.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/GameAssets.h"
#include "vehicle/GameModes.h"

namespace app {

namespace {

constexpr std::array<std::string_view, 7> kPlainRoots{"scene", "sceneIndex", "mode", "timeScale",
                                                      "time",  "file",       "log"};
constexpr std::array<std::string_view, 11> kFieldRoots{"progress", "prefs",    "race", "player",
                                                       "opponent", "menu",     "ui",   "telemetry",
                                                       "slip",     "settings", "frame"};

// Shorter names a script uses for references of the scene controllers.
struct Alias {
  std::string_view from;
  std::string_view to;
};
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

// The scene controllers and the holder the roots name, by component type name.
struct RootType {
  std::string_view root;
  std::string_view typeName;
};
constexpr std::array<RootType, 6> kRootTypes{{
    {"race", "GameManager"},
    {"telemetry", "RaceTelemetry"},
    {"slip", "TimeSlipView"},
    {"settings", "PlayerSettingsPanel"},
    {"menu", "MainMenuManager"},
    {"ui", "UIManager"},
}};

std::string ExpandAliases(std::string_view path) {
  for (const Alias& a : kAliases) {
    if (path == a.from) return std::string(a.to);
    if (path.size() > a.from.size() && path.starts_with(a.from) && path[a.from.size()] == '.')
      return std::string(a.to) + std::string(path.substr(a.from.size()));
  }
  return std::string(path);
}

platform::SceneObject* ObjectOf(platform::Tracked* t) {
  if (auto* o = dynamic_cast<platform::SceneObject*>(t)) return o;
  if (auto* c = dynamic_cast<platform::Component*>(t); c != nullptr && c->attached())
    return &c->object();
  return nullptr;
}

bool IsText(platform::Tracked* t) {
  if (auto* c = dynamic_cast<platform::Component*>(t)) return c->TypeName() == "Text";
  if (auto* o = dynamic_cast<platform::SceneObject*>(t)) {
    for (const auto& c : o->components())
      if (c->IsAlive() && c->TypeName() == "Text") return true;
  }
  return false;
}

WalkResult WalkObject(platform::SceneObject& o, std::span<const std::string> names);

WalkResult WalkComponent(platform::Component& c, std::span<const std::string> names,
                         bool mayFallBackToObject) {
  Located loc = LocateField([&](platform::Fields f) { c.Describe(f); }, names);
  switch (loc.kind) {
    case Located::Kind::Value:
      return {loc.text, nullptr};
    case Located::Kind::Reference:
      if (loc.consumed == names.size()) return {std::nullopt, loc.target};
      if (loc.target == nullptr) return {};
      return WalkFrom(loc.target, names.subspan(loc.consumed));
    case Located::Kind::Record:
      return {};
    case Located::Kind::Missing:
      // Not a field of the component: a property of its object (position, active, ...).
      if (loc.consumed == 0 && mayFallBackToObject && c.attached())
        return WalkObject(c.object(), names);
      return {};
  }
  return {};
}

WalkResult WalkObject(platform::SceneObject& o, std::span<const std::string> names) {
  const std::string& first = names.front();
  if (names.size() == 1) {
    if (first == "active") return {FormatBool(o.activeInHierarchy()), nullptr};
    if (first == "activeSelf") return {FormatBool(o.activeSelf()), nullptr};
    if (first == "name") return {o.name(), nullptr};
    if (first == "tag") return {o.tag(), nullptr};
    if (first == "caption" && o.GetComponent<platform::Button>() != nullptr) {
      // The words on a button: the text below it.
      const auto* text = o.GetComponentInChildren<platform::Text>(true);
      return {text != nullptr ? text->text : std::string(kNone), nullptr};
    }
  }
  if (first == "position") {
    platform::Vec3 p = o.transform().position();
    const float f[3] = {p.x, p.y, p.z};
    if (names.size() == 1) return {FormatVec(f, 3), nullptr};
    if (names.size() == 2 && names[1].size() == 1) {
      size_t i = std::string_view("xyz").find(names[1][0]);
      if (i != std::string_view::npos) return {FormatFloat(f[i]), nullptr};
    }
    return {};
  }
  // The first component that has the field.
  for (const auto& c : o.components()) {
    if (!c->IsAlive()) continue;
    WalkResult r = WalkComponent(*c, names, false);
    if (r.value || r.end) return r;
  }
  return {};
}

}  // namespace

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

WalkResult WalkFrom(platform::Tracked* t, std::span<const std::string> names) {
  if (t == nullptr) return {};
  if (names.empty()) return {std::nullopt, t};
  if (auto* c = dynamic_cast<platform::Component*>(t)) return WalkComponent(*c, names, true);
  if (auto* o = dynamic_cast<platform::SceneObject*>(t)) return WalkObject(*o, names);
  if (auto* a = dynamic_cast<platform::Asset*>(t)) {
    Located loc = LocateField([&](platform::Fields f) { a->Describe(f); }, names);
    if (loc.kind == Located::Kind::Value) return {loc.text, nullptr};
    if (loc.kind == Located::Kind::Reference) {
      if (loc.consumed == names.size()) return {std::nullopt, loc.target};
      return WalkFrom(loc.target, names.subspan(loc.consumed));
    }
  }
  return {};
}

std::string ElementDefaultValue(platform::Tracked* element) {
  if (element == nullptr) return std::string(kNone);
  if (IsText(element)) {
    std::vector<std::string> text{"text"};
    WalkResult r = WalkFrom(element, text);
    if (r.value) return *r.value;
  }
  platform::SceneObject* o = ObjectOf(element);
  return o ? FormatBool(o->activeInHierarchy()) : std::string(kNone);
}

platform::Component* PathResolver::FindByTypeName(std::string_view typeName) const {
  platform::Runtime& rt = *context_.runtime;
  for (platform::Scene* scene : {&rt.activeScene(), &rt.survivors()}) {
    for (const auto& o : scene->objects()) {
      if (o->destroyPending()) continue;
      for (const auto& c : o->components())
        if (c->IsAlive() && c->TypeName() == typeName) return c.get();
    }
  }
  return nullptr;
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

struct PathResolver::Compiled {
  std::vector<std::string> names;          // aliases expanded
  std::vector<std::string> progressNames;  // progress.F: valuesToSave.F
  PathRoot root = PathRoot::kObject;
  CompiledWalk walk;
};

PathResolver::PathResolver(PathContext context) : context_(std::move(context)) {}
PathResolver::~PathResolver() = default;

PathResolver::Compiled& PathResolver::CompiledFor(std::string_view path) const {
  auto it = compiled_.find(path);
  if (it != compiled_.end()) return *it->second;
  auto c = std::make_unique<Compiled>();
  c->names = SplitPath(ExpandAliases(path));
  c->root = RootOf(c->names.front());
  if (c->root == PathRoot::kProgress) {
    c->progressNames.push_back("valuesToSave");
    c->progressNames.insert(c->progressNames.end(), c->names.begin() + 1, c->names.end());
  }
  return *compiled_.emplace(std::string(path), std::move(c)).first->second;
}

platform::Tracked* PathResolver::RootObject(std::string_view root) const {
  const RootType* type = nullptr;
  for (const RootType& r : kRootTypes)
    if (r.root == root) type = &r;
  if (type == nullptr) return nullptr;
  const platform::Runtime& rt = *context_.runtime;
  auto it = roots_.find(root);
  if (it == roots_.end()) it = roots_.emplace(std::string(root), Root{}).first;
  Root& r = it->second;
  if (r.sceneLoads != rt.sceneLoadCount()) r = Root{};
  if (platform::Tracked* found = r.object.Get()) return found;
  if (r.looked && r.attached == rt.componentsAttachedCount()) return nullptr;
  r.object = FindByTypeName(type->typeName);
  r.sceneLoads = rt.sceneLoadCount();
  r.attached = rt.componentsAttachedCount();
  r.looked = true;
  return r.object.Get();
}

std::string PathResolver::GameDataFile() const {
  // The file as the last save leaves it: a save still on its way is written first.
  if (auto* services = context_.runtime->module<platform::Services>()) services->FlushWrites();
  std::ifstream in(context_.dataDir / "GameData.json", std::ios::binary);
  if (!in) return std::string(kNone);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string PathResolver::Progress(Compiled& compiled) const {
  const std::span<const std::string> names(compiled.names.data() + 1, compiled.names.size() - 1);
  platform::Asset* assets = context_.runtime->LoadResource<platform::Asset>("GameAssets");
  if (assets == nullptr) return std::string(kNone);
  // The map of installed upgrades reaches its two lists only when saved; read it live.
  if (names.size() == 2 && names[0] == "installedUpgrades") {
    auto* ga = dynamic_cast<game::GameAssets*>(assets);
    int32_t v = 0;
    if (ga != nullptr && ga->valuesToSave.installedUpgrades.TryGetValue(names[1], v))
      return FormatInt(v);
    return std::string(kNone);
  }
  WalkResult r = compiled.walk.Read(assets, compiled.progressNames);
  return r.value.value_or(std::string(kNone));
}

namespace {

// How long the frames of the last second took, in milliseconds: frame.median, frame.worst,
// and frame.count (the frames in that second).
std::optional<std::string> FrameTime(const platform::Runtime& rt,
                                     std::span<const std::string> rest) {
  const auto* backend = rt.module<platform::Backend>();
  if (backend == nullptr || rest.size() != 1) return std::nullopt;
  const platform::FrameTimeSummary s = backend->FrameTimes();
  if (rest[0] == "median") return FormatFloat(static_cast<float>(s.medianMs));
  if (rest[0] == "worst") return FormatFloat(static_cast<float>(s.worstMs));
  if (rest[0] == "count") return FormatInt(s.frames);
  return std::nullopt;
}

}  // namespace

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
      if (context_.prefs && rest.size() == 1) out.value = context_.prefs(rest[0]);
      break;
    case PathRoot::kFrame:
      out.value = FrameTime(rt, rest);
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

std::string PathResolver::Value(std::string_view path) const {
  Outcome o = Walk(path);
  if (o.value) return *o.value;
  if (o.endsOnObject) return ElementDefaultValue(o.end);
  return std::string(kNone);
}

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
