/*
 * Builds a JSON tree while a record's description visits its members: Put adds each value to the
 * container on top of stack_, and BeginRecord and BeginList push a new container that the matching
 * End call must pop.
 */
#include "platform/core/RecordJsonWriter.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

double RecordJsonWriter::AsShortestDouble(float v) {
  // JSON has no number for NaN or infinity, so these become 0.
  if (!std::isfinite(v)) return 0.0;
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, written.ptr, d);
  return d;
}

nlohmann::ordered_json RecordJsonWriter::Floats(std::initializer_list<float> values) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (float v : values) a.push_back(AsShortestDouble(v));
  return a;
}

nlohmann::ordered_json& RecordJsonWriter::Put(std::string_view name, nlohmann::ordered_json value) {
  nlohmann::ordered_json& top = *stack_.back();
  // An array drops the name; in an object a repeated name overwrites the earlier value.
  if (top.is_array()) {
    top.push_back(std::move(value));
    return top.back();
  }
  auto& slot = top[std::string(name)];
  slot = std::move(value);
  return slot;
}

void RecordJsonWriter::Enum(std::string_view name, int32_t& v, std::span<const EnumName> names) {
  for (const auto& n : names) {
    if (n.value == v) {
      Put(name, std::string(n.name));
      return;
    }
  }
  Put(name, v);
}

bool RecordJsonWriter::BeginRecord(std::string_view name) {
  // The pointer stays good because the parent gets no new member until this record is popped.
  stack_.push_back(&Put(name, nlohmann::ordered_json::object()));
  return true;
}

bool RecordJsonWriter::BeginList(std::string_view name, size_t&) {
  stack_.push_back(&Put(name, nlohmann::ordered_json::array()));
  return true;
}

}  // namespace platform
