// The walk of a path's names through scene objects, their components and their fields; what a
// path's root starts from is the resolver's (Paths.cpp).
#include <string>
#include <vector>

#include "app/automation/FieldLocator.h"
#include "app/automation/Paths.h"
#include "app/automation/ValueText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace app {

// A null t fails both casts and gives nullptr, and so does a component attached to no object,
// whose object() is not asked for.
platform::SceneObject* ObjectOf(platform::Tracked* t) {
  if (auto* o = dynamic_cast<platform::SceneObject*>(t)) return o;
  if (auto* c = dynamic_cast<platform::Component*>(t); c != nullptr && c->attached())
    return &c->object();
  return nullptr;
}

namespace {

// A component answers for its own type name alone. A scene object counts as text when one of its
// live components is a "Text".
bool IsText(platform::Tracked* t) {
  if (auto* c = dynamic_cast<platform::Component*>(t)) return c->TypeName() == "Text";
  if (auto* o = dynamic_cast<platform::SceneObject*>(t)) {
    for (const auto& c : o->components())
      if (c->IsAlive() && c->TypeName() == "Text") return true;
  }
  return false;
}

// Declared ahead because WalkComponent and WalkObject call each other.
WalkResult WalkObject(platform::SceneObject& o, std::span<const std::string> names);

// mayFallBackToObject is true when the walk arrives at the component itself, and false when
// WalkObject is trying its components. With true there, a name nobody has would bounce between the
// object and its component without end.
WalkResult WalkComponent(platform::Component& c, std::span<const std::string> names,
                         bool mayFallBackToObject) {
  Located loc = LocateField([&](platform::Fields f) { c.Describe(f); }, names);
  switch (loc.kind) {
    case Located::Kind::Value:
      return {loc.text, nullptr};
    case Located::Kind::Reference:
      // A null target at the end of the path leaves both members empty, which callers read as
      // unset.
      if (loc.consumed == names.size()) return {std::nullopt, loc.target};
      if (loc.target == nullptr) return {};
      // With names {carInfo, MaxSpeed} and carInfo a reference, consumed is 1 and the walk goes on
      // from the target with {MaxSpeed}.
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

// names must not be empty, as front() is read at once; WalkFrom returns before that case. The
// object's own properties are tried before component fields, so a component's field called "name"
// is hidden here but found when the walk starts at that component.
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
      // A button without a text below it reads as none; its components are not searched for a
      // "caption" field.
      return {text != nullptr ? text->text : std::string(kNone), nullptr};
    }
  }
  if (first == "position") {
    platform::Vec3 p = o.transform().position();
    const float f[3] = {p.x, p.y, p.z};
    if (names.size() == 1) return {FormatVec(f, 3), nullptr};
    // position.y finds "y" at index 1 and gives f[1]. Another letter or a further name gives an
    // empty result, without trying the components.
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
    // A null reference also leaves both members empty, so the search moves on to the next
    // component as it does for a missing field.
    if (r.value || r.end) return r;
  }
  return {};
}

}  // namespace

// With no names left the walk ends on t itself. A null t gives an empty result, which lets the
// asset branch below pass on a null target unchecked.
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

// Reads a text through the same field walk as a path ending in ".text". If that gives no value,
// the active state is used, and an element with no scene object reads as none.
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

}  // namespace app
