/*
 * Turns a path of names into a short list of steps and replays that list on later reads, so that
 * the field descriptions need not be searched again. Read compiles the list on its first call or
 * for another root, and Evaluate runs it. Compile adds a Follow step for a reference with a fixed
 * place, goes on in its target, and closes the list with one step that ends the path. When an
 * owner is gone or a followed reference points elsewhere, Evaluate reports Stale and Read compiles
 * once more. The names are not compared between calls.
 */
#include "app/automation/CompiledWalk.h"

#include "app/automation/ValueText.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace app {

namespace {

// A field found through a component's description is read again through its address only
// when it lies inside the component: a description may hand out copies made for it.
bool Inside(const platform::Component* c, const void* address) {
  // Null counts as outside. An asset's fields come here with a null component, and list entries
  // and enumerations with a null address, so all of these stay Dynamic.
  if (c == nullptr || address == nullptr) return false;
  // The cast to void gives the start of the whole object, even where its Component base lies
  // further in.
  const auto* start = static_cast<const char*>(dynamic_cast<const void*>(c));
  const auto* at = static_cast<const char*>(address);
  return at >= start && at < start + c->StorageSize();
}

}  // namespace

void CompiledWalk::Compile(platform::Tracked* t, std::span<const std::string> names, size_t from) {
  Step step;
  step.owner = t;
  // Tells an object that was already null when compiled, which reads as nothing, from one that has
  // gone since, which makes the step stale.
  step.owned = t != nullptr;
  if (t == nullptr) {
    steps_.push_back(step);  // Nothing
    return;
  }
  if (from == names.size()) {
    step.kind = Kind::EndHere;
    steps_.push_back(step);
    return;
  }
  std::span<const std::string> rest = names.subspan(from);
  auto* component = dynamic_cast<platform::Component*>(t);
  auto* asset = component == nullptr ? dynamic_cast<platform::Asset*>(t) : nullptr;
  if (component == nullptr && asset == nullptr) {
    if (auto* o = dynamic_cast<platform::SceneObject*>(t)) {
      CompileObject(*o, names, from);
      return;
    }
    steps_.push_back(step);  // Nothing: not something with fields
    return;
  }
  const Located loc = LocateField(
      [&](platform::Fields f) {
        if (component != nullptr)
          component->Describe(f);
        else
          asset->Describe(f);
      },
      rest);
  // Dynamic stands unless a case below replaces it, so a value without a usable address is walked
  // again from this name.
  step.kind = Kind::Dynamic;
  step.from = from;
  switch (loc.kind) {
    case Located::Kind::Value:
      if (Inside(component, loc.address)) {
        step.kind = Kind::Field;
        step.address = loc.address;
        step.type = loc.type;
        step.part = loc.part;
      }
      break;
    case Located::Kind::Reference:
      if (!Inside(component, loc.handle)) break;
      step.handle = loc.handle;
      // The handle is asked for its target at read time, so a reference at the end of the path may
      // be repointed without a new walk.
      if (loc.consumed == rest.size()) {
        step.kind = Kind::EndOnReference;
        break;
      }
      step.kind = Kind::Follow;
      // Kept for comparison in Evaluate. With a null target the call below adds a Nothing step;
      // once the reference is set, the comparison fails and the walk is redone.
      step.target = loc.handle->Target();
      steps_.push_back(step);
      // For the names car, engine, rpm and from 0, a reference engine inside a record car gives
      // consumed 2, so the walk goes on at rpm. Each reference uses up at least one name, which
      // ends the recursion even where references form a circle.
      Compile(step.target, names, from + loc.consumed);
      return;
    case Located::Kind::Record:
      step.kind = Kind::Nothing;
      break;
    case Located::Kind::Missing:
      // A property of the component's object, or a list entry that may come later: walked on
      // every read.
      break;
  }
  steps_.push_back(step);
}

// Needs from below names.size(), which Compile has checked. A property is taken only when it uses
// up the rest of the path.
void CompiledWalk::CompileObject(platform::SceneObject& o, std::span<const std::string> names,
                                 size_t from) {
  Step step;
  step.owner = &o;
  step.owned = true;
  step.kind = Kind::Dynamic;
  step.from = from;
  const std::string& first = names[from];
  const size_t left = names.size() - from;
  if (left == 1 && first == "active") {
    step.kind = Kind::Property;
    step.property = Property::Active;
  } else if (left == 1 && first == "activeSelf") {
    step.kind = Kind::Property;
    step.property = Property::ActiveSelf;
  } else if (left == 1 && first == "name") {
    step.kind = Kind::Property;
    step.property = Property::Name;
  } else if (left == 1 && first == "tag") {
    step.kind = Kind::Property;
    step.property = Property::Tag;
  } else if (first == "position" && left == 1) {
    step.kind = Kind::Property;
    step.property = Property::Position;
  } else if (first == "position" && left == 2 && names[from + 1].size() == 1 &&
             std::string_view("xyz").find(names[from + 1][0]) != std::string_view::npos) {
    step.kind = Kind::Property;
    step.property = Property::Position;
    // For position.y the index is 1, which Evaluate uses in its x, y, z array. Without a part name
    // it stays -1, the whole vector.
    step.part = static_cast<int>(std::string_view("xyz").find(names[from + 1][0]));
  }
  // Anything else (a field of one of its components) is looked for on every read.
  steps_.push_back(step);
}

CompiledWalk::Outcome CompiledWalk::Evaluate(std::span<const std::string> names,
                                             WalkResult& out) const {
  for (const Step& s : steps_) {
    platform::Tracked* owner = s.owner.Get();
    // Must come before the switch: address and handle point into the owner and would dangle once
    // it is gone.
    if (s.owned && owner == nullptr) return Outcome::Stale;
    switch (s.kind) {
      case Kind::Field:
        out.value = FormatField(s.address, s.type, s.part);
        return Outcome::Done;
      case Kind::Follow:
        if (s.handle->Target() != s.target) return Outcome::Stale;
        continue;
      case Kind::EndOnReference:
        out.end = s.handle->Target();
        return Outcome::Done;
      case Kind::EndHere:
        out.end = owner;
        return Outcome::Done;
      case Kind::Property: {
        // The cast holds because only CompileObject makes Property steps, with a SceneObject as
        // the owner.
        const auto& o = static_cast<const platform::SceneObject&>(*owner);
        switch (s.property) {
          case Property::Active:
            out.value = FormatBool(o.activeInHierarchy());
            break;
          case Property::ActiveSelf:
            out.value = FormatBool(o.activeSelf());
            break;
          case Property::Name:
            out.value = o.name();
            break;
          case Property::Tag:
            out.value = o.tag();
            break;
          case Property::Position: {
            const platform::Vec3 p = o.transform().position();
            const float f[3] = {p.x, p.y, p.z};
            out.value = s.part < 0 ? FormatVec(f, 3) : FormatFloat(f[s.part]);
            break;
          }
        }
        return Outcome::Done;
      }
      case Kind::Dynamic:
        out = WalkFrom(owner, names.subspan(s.from));
        return Outcome::Done;
      case Kind::Nothing:
        return Outcome::Done;
    }
  }
  return Outcome::Done;
}

WalkResult CompiledWalk::Read(platform::Tracked* root, std::span<const std::string> names) {
  walkedAgain_ = false;
  // If the old root is gone and the new one is null, this test sees no change, but the first
  // step's lost owner then makes Evaluate report Stale.
  if (!compiled_ || root_.Get() != root) {
    root_ = root;
    steps_.clear();
    Compile(root, names, 0);
    compiled_ = true;
    walkedAgain_ = true;
  }
  WalkResult out;
  if (Evaluate(names, out) == Outcome::Done) return out;
  // Something on the way changed: walk again, once.
  steps_.clear();
  Compile(root, names, 0);
  walkedAgain_ = true;
  out = {};
  // The outcome is ignored, so there is no loop: a second Stale would leave the result empty.
  Evaluate(names, out);
  return out;
}

}  // namespace app
