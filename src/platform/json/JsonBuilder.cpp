#include "platform/json/JsonBuilder.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::ordered_json;

namespace {

// The double nearest to the shortest decimal of v, which the JSON printer then writes as that
// decimal. JSON has no infinities or NaN: they are written as 0.
double ShortestDouble(float v) {
  if (!std::isfinite(v)) return 0.0;
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, written.ptr, d);
  return d;
}

}  // namespace

JsonBuilder::JsonBuilder() : root_(std::make_unique<ordered_json>(ordered_json::object())) {
  stack_.push_back(root_.get());
}

JsonBuilder::~JsonBuilder() = default;

ordered_json& JsonBuilder::Add(std::string_view name, ordered_json&& value) {
  ordered_json& top = *stack_.back();
  if (top.is_array()) {
    top.push_back(std::move(value));
    return top.back();
  }
  ordered_json& slot = top[std::string(name)];
  slot = std::move(value);
  return slot;
}

void JsonBuilder::Int(std::string_view name, int64_t v) { Add(name, ordered_json(v)); }
void JsonBuilder::Float(std::string_view name, float v) {
  Add(name, ordered_json(ShortestDouble(v)));
}
void JsonBuilder::Bool(std::string_view name, bool v) { Add(name, ordered_json(v)); }
void JsonBuilder::Text(std::string_view name, std::string_view v) {
  Add(name, ordered_json(std::string(v)));
}

void JsonBuilder::BeginObject(std::string_view name) {
  stack_.push_back(&Add(name, ordered_json::object()));
}

void JsonBuilder::BeginList(std::string_view name) {
  stack_.push_back(&Add(name, ordered_json::array()));
}

void JsonBuilder::End() {
  if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace platform
