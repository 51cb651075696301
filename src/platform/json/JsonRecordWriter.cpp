#include "platform/json/JsonRecordWriter.h"

namespace platform {

void JsonRecordWriter::Floats(std::string_view name, std::initializer_list<float> values) {
  out_.BeginList(name);
  for (float v : values) out_.Float({}, v);
  out_.End();
}

void JsonRecordWriter::Enum(std::string_view name, int32_t& v, std::span<const EnumName> names) {
  for (const auto& n : names) {
    if (n.value == v) return out_.Text(name, n.name);
  }
  out_.Int(name, v);  // a value without a name stays readable as its number
}

}  // namespace platform
