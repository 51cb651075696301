// The built text written out; the printer's template code for the ordered tree is generated
// here alone, apart from the building.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/json/JsonBuilder.h"

namespace platform {

using nlohmann::ordered_json;

std::string JsonBuilder::Finish(JsonStyle style) const {
  if (style == JsonStyle::Compact)
    return root_->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  return root_->dump(1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::string JsonBuilder::Quoted(std::string_view text) {
  return ordered_json(std::string(text))
      .dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace platform
