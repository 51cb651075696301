/*
 * Builds a JSON tree while a record describes itself: values go into the node on top of a stack,
 * and a record or list stays on top until its end call.
 */
#include "app/content/JsonFieldWriter.h"

namespace app {

nlohmann::json& JsonFieldWriter::Put(std::string_view name, nlohmann::json value) {
  nlohmann::json& top = *stack_.back();
  if (top.is_array()) {
    top.push_back(std::move(value));
    return top.back();
  }
  nlohmann::json& slot = top[std::string(name)];
  slot = std::move(value);
  return slot;
}

void JsonFieldWriter::Enum(std::string_view name, int32_t& v,
                           std::span<const platform::EnumName> names) {
  for (const auto& n : names) {
    if (n.value == v) {
      Put(name, std::string(n.name));
      return;
    }
  }
  Put(name, v);  // a value without a name stays readable as its number
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
  // The pointer into the parent stays valid because the parent gains no entries until this node is
  // popped.
  stack_.push_back(&Put(name, nlohmann::json::object()));
  return true;
}

bool JsonFieldWriter::BeginList(std::string_view name, size_t&) {
  stack_.push_back(&Put(name, nlohmann::json::array()));
  return true;
}

}  // namespace app
