/*
 * Walks a JSON tree in step with a record's Describe calls. BeginRecord and BeginList push the
 * container they enter onto a stack, the Value overloads look names up in the top container, and
 * the matching End calls pop it. The first fault is kept in error_; from then on Find returns
 * nullptr, so later fields stay untouched and no further container is entered.
 */
#include "progress/RecordJsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

using Json = nlohmann::ordered_json;

const Json* RecordJsonReader::Find(std::string_view name) const {
  if (!error_.empty()) return nullptr;
  const Json& top = *stack_.back().json;
  // In a list the name is the entry's index as decimal text: "2" selects the third entry. An index
  // past the end counts as absent, not as a fault.
  if (top.is_array()) {
    size_t index = 0;
    auto r = std::from_chars(name.data(), name.data() + name.size(), index);
    if (r.ec != std::errc{} || index >= top.size()) return nullptr;
    return &top[index];
  }
  auto it = top.find(name);
  return it == top.end() ? nullptr : &*it;
}

std::string RecordJsonReader::PathOf(std::string_view name) const {
  std::string p = stack_.back().path;
  p += '/';
  p += name;
  return p;
}

void RecordJsonReader::Fail(std::string_view name, std::string_view what) {
  // Only the first fault is recorded, with a path such as /runs/0/mode.
  if (error_.empty()) error_ = PathOf(name) + ": " + std::string(what);
}

void RecordJsonReader::Value(std::string_view name, int32_t& v) {
  const Json* j = Find(name);
  if (j == nullptr) return;
  if (j->is_number_integer()) {
    // Unsigned values are compared as uint64_t, because one above the int64_t maximum would turn
    // negative in a signed read and could pass the check.
    const bool fits = j->is_number_unsigned()
                          ? j->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : j->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                j->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) return Fail(name, "integer out of 32-bit range");
    v = static_cast<int32_t>(j->get<int64_t>());
    return;
  }
  Fail(name, "expected an integer");
}

void RecordJsonReader::Value(std::string_view name, float& v) {
  const Json* j = Find(name);
  if (j == nullptr) return;
  if (!j->is_number()) return Fail(name, "expected a number");
  const double d = j->get<double>();
  // Checked as a double before narrowing: 1e39 is a valid double but exceeds the float range.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return Fail(name, "number out of range");
  v = static_cast<float>(d);
}

void RecordJsonReader::Value(std::string_view name, bool& v) {
  const Json* j = Find(name);
  if (j == nullptr) return;
  if (!j->is_boolean()) return Fail(name, "expected true or false");
  v = j->get<bool>();
}

void RecordJsonReader::Value(std::string_view name, std::string& v) {
  const Json* j = Find(name);
  if (j == nullptr) return;
  if (!j->is_string()) return Fail(name, "expected a text");
  v = j->get<std::string>();
}

// Reads exactly n numbers, where n may be at most 4, the size of tmp. Returns false both for an
// absent member and for a fault; only the fault sets error_.
bool RecordJsonReader::ReadFloats(std::string_view name, float* out, size_t n) {
  const Json* j = Find(name);
  if (j == nullptr) return false;
  if (!j->is_array() || j->size() != n) {
    Fail(name, "expected an array of " + std::to_string(n) + " numbers");
    return false;
  }
  float tmp[4] = {};
  for (size_t i = 0; i < n; ++i) {
    const Json& e = (*j)[i];
    if (!e.is_number() || !std::isfinite(e.get<double>()) ||
        std::fabs(e.get<double>()) > std::numeric_limits<float>::max()) {
      Fail(name, "expected an array of " + std::to_string(n) + " numbers");
      return false;
    }
    tmp[i] = static_cast<float>(e.get<double>());
  }
  // Copied only once all entries have passed, so a bad entry leaves out unwritten.
  for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
  return true;
}

void RecordJsonReader::Value(std::string_view name, platform::Vec2& v) {
  float f[2];
  if (ReadFloats(name, f, 2)) v = {f[0], f[1]};
}

void RecordJsonReader::Value(std::string_view name, platform::Vec3& v) {
  float f[3];
  if (ReadFloats(name, f, 3)) v = {f[0], f[1], f[2]};
}

void RecordJsonReader::Value(std::string_view name, platform::Quat& v) {
  float f[4];
  if (ReadFloats(name, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void RecordJsonReader::Value(std::string_view name, platform::Color& v) {
  float f[4];
  if (ReadFloats(name, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void RecordJsonReader::Enum(std::string_view name, int32_t& v,
                            std::span<const platform::EnumName> names) {
  const Json* j = Find(name);
  if (j == nullptr) return;
  if (j->is_string()) {
    const auto& text = j->get_ref<const std::string&>();
    for (const auto& n : names) {
      if (n.name == text) {
        v = n.value;
        return;
      }
    }
    return Fail(name, "unknown name \"" + text + "\"");
  }
  // The number is accepted only if it is one of the listed values, so an undefined enumeration
  // value cannot enter the record.
  if (j->is_number_integer()) {
    for (const auto& n : names) {
      if (n.value == j->get<int64_t>()) {
        v = n.value;
        return;
      }
    }
  }
  Fail(name, "expected one of the names of the enumeration");
}

bool RecordJsonReader::BeginRecord(std::string_view name) {
  const Json* j = Find(name);
  if (j == nullptr) return false;
  if (!j->is_object()) {
    Fail(name, "expected an object");
    return false;
  }
  // Pushed only on success: a caller that gets false must not call EndRecord, or the parent level
  // would be popped.
  stack_.push_back({j, PathOf(name)});
  return true;
}

bool RecordJsonReader::BeginList(std::string_view name, size_t& count) {
  const Json* j = Find(name);
  if (j == nullptr) return false;
  if (!j->is_array()) {
    Fail(name, "expected an array");
    return false;
  }
  count = j->size();
  stack_.push_back({j, PathOf(name)});
  return true;
}

}  // namespace game
