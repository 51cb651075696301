// The tree written as JSON text: the printer's template code is generated here alone.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonValue.h"

namespace platform {

using nlohmann::json;

namespace {

// Text that is not valid UTF-8 is written with replacement characters rather than failing.
std::string Written(const json& tree, int indent) {
  return tree.dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string JsonValue::ToText() const {
  if (node_ == nullptr) return {};
  return Written(*node_, -1);
}

std::string JsonDocument::Text(JsonStyle style) const {
  if (style == JsonStyle::Compact) return Written(*tree_, -1);
  return Written(*tree_, 1) + "\n";
}

}  // namespace platform
