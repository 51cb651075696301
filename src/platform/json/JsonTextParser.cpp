#include "platform/json/JsonTextParser.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/json/JsonError.h"
#include "platform/json/JsonTreeBuilder.h"

namespace platform {

using nlohmann::json;

namespace {

constexpr size_t kBytesPerMegabyte = size_t{1} << 20;

}  // namespace

std::string JsonSizeText(size_t bytes) {
  if (bytes % kBytesPerMegabyte == 0) return std::to_string(bytes / kBytesPerMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

void ParseJsonText(std::string_view text, const std::string& file, const JsonLimits& limits,
                   json& out) {
  if (text.size() > limits.maxBytes)
    throw JsonError(file, "", "is larger than " + JsonSizeText(limits.maxBytes));
  JsonTreeBuilder builder(out, file, limits.maxDepth);
  // The text parser itself rather than json::sax_parse, which also generates the readers of the
  // binary formats (CBOR, MessagePack, ...) for its run-time choice of format: that doubled
  // this source's compile time for code a text never runs.
  // The parser class is the library's own detail: a release other than the 3.11 series this
  // was written against takes the public call instead, slower to build but the same parse.
#if NLOHMANN_JSON_VERSION_MAJOR == 3 && NLOHMANN_JSON_VERSION_MINOR == 11
  using TextParser =
      nlohmann::detail::parser<json, nlohmann::detail::iterator_input_adapter<const char*>>;
  TextParser parser(nlohmann::detail::input_adapter(text.data(), text.data() + text.size()),
                    nullptr, /*allow_exceptions=*/true, /*skip_comments=*/false);
  const bool ok = parser.sax_parse(&builder, /*strict=*/true);
#else
  const bool ok = json::sax_parse(text.data(), text.data() + text.size(), &builder);
#endif
  if (builder.fault) throw *builder.fault;
  if (!ok) throw JsonError(file, "", "is not valid JSON");
}

}  // namespace platform
