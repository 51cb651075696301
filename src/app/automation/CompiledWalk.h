#pragma once
// A path's walk through the field descriptions, done once and then read directly: each step
// remembers the field (or reference, or object property) it found, so a read goes straight
// there and formats only the value read. A reference on the way is looked at on every read,
// and the walk is done again when it points elsewhere or an object on the way is gone. Where
// a field has no fixed place (an entry of a list, an enumeration) that part of the walk is
// done on every read.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "app/automation/FieldLocator.h"
#include "app/automation/Paths.h"
#include "platform/core/Handle.h"

namespace app {

class CompiledWalk {
 public:
  // The same as WalkFrom(root, names), for the same names on every call.
  WalkResult Read(platform::Tracked* root, std::span<const std::string> names);

  // Whether the last read had to walk again (for tests).
  bool walkedAgain() const { return walkedAgain_; }

 private:
  enum class Kind { Field, Follow, EndOnReference, EndHere, Property, Dynamic, Nothing };
  enum class Property { Active, ActiveSelf, Name, Tag, Position };
  struct Step {
    Kind kind = Kind::Nothing;
    platform::Handle<platform::Tracked> owner;  // the object the step reads in
    bool owned = false;                         // it had one when compiled
    void* address = nullptr;                    // Field
    FieldType type = FieldType::Int;
    int part = -1;
    platform::HandleBase* handle = nullptr;  // Follow, EndOnReference
    platform::Tracked* target = nullptr;     // Follow: where it pointed
    Property property = Property::Active;
    size_t from = 0;  // Dynamic: the walk goes on from this name
  };
  enum class Outcome { Done, Stale };

  void Compile(platform::Tracked* t, std::span<const std::string> names, size_t from);
  void CompileObject(platform::SceneObject& o, std::span<const std::string> names, size_t from);
  Outcome Evaluate(std::span<const std::string> names, WalkResult& out) const;

  platform::Handle<platform::Tracked> root_;
  std::vector<Step> steps_;
  bool compiled_ = false;
  bool walkedAgain_ = false;
};

}  // namespace app
