#pragma once
// Finds a field by a path of names in anything that describes its fields, through the one
// field description: nested records by name, list entries by index, vector and colour parts
// (x, y, z, w / r, g, b, a). A reference ends the walk here and hands back its target, so
// the caller can go on in the object it points at.
#include <functional>
#include <span>
#include <string>

#include "platform/core/Fields.h"

namespace app {

struct Located {
  enum class Kind { Missing, Value, Reference, Record };
  Kind kind = Kind::Missing;
  std::string text;  // Value: the formatted value (a list: entries joined by ",")
  platform::Tracked* target = nullptr;  // Reference: its object, nullptr when unset
  size_t consumed = 0;                  // how many names of the path were used
};

Located LocateField(const std::function<void(platform::Fields)>& describe,
                    std::span<const std::string> names);

}  // namespace app
