#pragma once
// The tree of a JSON text under a document's limits. Only the JSON module's sources use it: the
// parser's template code is generated in one source of its own.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/json/JsonDocument.h"

namespace platform {

// Parses text into out. file names the text in faults. Throws JsonError.
void ParseJsonText(std::string_view text, const std::string& file, const JsonLimits& limits,
                   nlohmann::json& out);

// "16 MB", "1000 bytes": a size limit as faults write it.
std::string JsonSizeText(size_t bytes);

}  // namespace platform
