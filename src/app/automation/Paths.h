#pragma once
// The values a script reads (docs/automation.md), resolved through the field descriptions of
// the live records and components: `race.F` is field F of the scene's race controller, a
// reference is followed into the object it points at (`player.carInfo.MaxSpeed`), list
// entries go by index (`ui.inGameUI.gameUI.dashboards.0.gasButton`).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"

namespace app {

// Whether path starts with one of the known roots; why names the fault otherwise.
bool IsKnownPath(std::string_view path, std::string& why);

struct PathContext {
  platform::Runtime* runtime = nullptr;
  std::filesystem::path dataDir;
  // A stored setting as text (int or float), nullopt when absent.
  std::function<std::optional<std::string>(std::string_view key)> prefs;
};

class CompiledWalk;

// A path is compiled the first time it is read: split once, its root object found once per
// scene, and its walk remembered (CompiledWalk.h), so reading it again, as `until` does on
// every frame, costs little more than formatting the value.
class PathResolver {
 public:
  explicit PathResolver(PathContext context);
  ~PathResolver();

  // The value as a script prints it; "none" where the path does not apply.
  std::string Value(std::string_view path) const;

  // The interface element at a ui. path (its scene object); nullptr with the reason in why.
  platform::SceneObject* Element(std::string_view path, std::string& why) const;

  // The first live component of that type name in the active scene or among the survivors.
  platform::Component* FindByTypeName(std::string_view typeName) const;

 private:
  struct Outcome {
    std::optional<std::string> value;
    platform::Tracked* end = nullptr;  // the path ended on this object (a reference)
    bool endsOnObject = false;
  };
  struct Compiled;
  struct Root {
    platform::Handle<platform::Tracked> object;
    uint64_t sceneLoads = 0;
    uint64_t attached = 0;
    bool looked = false;
  };
  // Where a root of the path starts its walk; nullptr when it does not apply now. Looked for
  // again only when the scene or its components changed since it was not found.
  platform::Tracked* RootObject(std::string_view root) const;
  Compiled& CompiledFor(std::string_view path) const;
  Outcome Walk(std::string_view path) const;
  std::string Progress(Compiled& c) const;
  std::string GameDataFile() const;
  // How long the frames of the last second took: frame.median, frame.worst, frame.count.
  std::optional<std::string> FrameTime(std::span<const std::string> rest) const;

  PathContext context_;
  mutable std::map<std::string, std::unique_ptr<Compiled>, std::less<>> compiled_;
  mutable std::map<std::string, Root, std::less<>> roots_;
};

// The walk itself, shared with tests: from t along names.
struct WalkResult {
  std::optional<std::string> value;
  platform::Tracked* end = nullptr;
};
WalkResult WalkFrom(platform::Tracked* t, std::span<const std::string> names);

// The scene object t is or is attached to; nullptr for anything else.
platform::SceneObject* ObjectOf(platform::Tracked* t);

// How a ui element reads without a property: a text element its text, others whether they
// are active in the hierarchy.
std::string ElementDefaultValue(platform::Tracked* element);

std::vector<std::string> SplitPath(std::string_view path);

}  // namespace app
