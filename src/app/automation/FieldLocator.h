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

// What a field is, for reading it again through its address.
enum class FieldType { Int, Float, Bool, Text, Vec2, Vec3, Quat, Color };

struct Located {
  enum class Kind { Missing, Value, Reference, Record };
  Kind kind = Kind::Missing;
  std::string text;  // Value: the formatted value (a list: entries joined by ",")
  platform::Tracked* target = nullptr;  // Reference: its object, nullptr when unset
  size_t consumed = 0;                  // how many names of the path were used
  // Where the value or the reference lives, when it stays there as long as the object does:
  // not for an entry of a list (the list may move its entries) nor for an enumeration (read
  // through a copy).
  void* address = nullptr;
  FieldType type = FieldType::Int;
  int part = -1;  // a vector's or colour's part (x, y... r, g...), -1 for the whole
  platform::HandleBase* handle = nullptr;  // Reference: the handle itself, when it stays
};

// Only the value found is formatted.
Located LocateField(const std::function<void(platform::Fields)>& describe,
                    std::span<const std::string> names);

// The value at a located address, formatted as a script prints it.
std::string FormatField(const void* address, FieldType type, int part);

}  // namespace app
