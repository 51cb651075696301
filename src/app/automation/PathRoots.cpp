// What the roots of a path read that is not a field walk: the scene controllers found by type,
// the saved game file and the frame times; the rest of the resolver is in Paths.cpp.
#include <array>
#include <fstream>
#include <sstream>

#include "app/automation/Paths.h"
#include "app/automation/ValueText.h"
#include "platform/backend/Backend.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"

namespace app {

namespace {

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

}  // namespace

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

// How long the frames of the last second took, in milliseconds: frame.median, frame.worst,
// and frame.count (the frames in that second).
std::optional<std::string> PathResolver::FrameTime(std::span<const std::string> rest) const {
  const auto* backend = context_.runtime->module<platform::Backend>();
  if (backend == nullptr || rest.size() != 1) return std::nullopt;
  const platform::FrameTimeSummary s = backend->FrameTimes();
  if (rest[0] == "median") return FormatFloat(static_cast<float>(s.medianMs));
  if (rest[0] == "worst") return FormatFloat(static_cast<float>(s.worstMs));
  if (rest[0] == "count") return FormatInt(s.frames);
  return std::nullopt;
}

}  // namespace app
