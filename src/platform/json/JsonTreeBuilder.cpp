#include "platform/json/JsonTreeBuilder.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace platform {

using nlohmann::json;

JsonTreeBuilder::JsonTreeBuilder(json& root, const std::string& file, size_t maxDepth)
    : root_(root), file_(file), maxDepth_(maxDepth) {}

bool JsonTreeBuilder::null() { return Put(json(nullptr)) != nullptr; }
bool JsonTreeBuilder::boolean(bool v) { return Put(json(v)) != nullptr; }
bool JsonTreeBuilder::number_integer(int64_t v) { return Put(json(v)) != nullptr; }
bool JsonTreeBuilder::number_unsigned(uint64_t v) { return Put(json(v)) != nullptr; }
bool JsonTreeBuilder::number_float(double v, const std::string&) { return Put(json(v)) != nullptr; }
bool JsonTreeBuilder::string(std::string& v) { return Put(json(std::move(v))) != nullptr; }

bool JsonTreeBuilder::start_object(size_t) { return Open(json::object()); }
bool JsonTreeBuilder::start_array(size_t) { return Open(json::array()); }
bool JsonTreeBuilder::end_object() { return Close(); }
bool JsonTreeBuilder::end_array() { return Close(); }

bool JsonTreeBuilder::key(std::string& name) {
  key_ = name;
  slot_ = &(*stack_.back().container)[name];
  return true;
}

bool JsonTreeBuilder::Fault(int id, const std::string& token, std::string what) {
  constexpr int kNumberOverflow = 406;
  if (id == kNumberOverflow) {
    fault = JsonError(file_, HerePath(), "number out of range: " + token);
  } else {
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    fault = JsonError(file_, "", "is not valid JSON: " + what);
  }
  return false;
}

// The path of the value the parser is at: the next entry of a list, the member just named.
std::string JsonTreeBuilder::HerePath() const {
  if (stack_.empty()) return {};
  std::string p = path_;
  const json& top = *stack_.back().container;
  if (top.is_array()) {
    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap inside
    // the string insert that `"[" + std::to_string(...)` inlines to.
    p += '[';
    p += std::to_string(top.size());
    p += ']';
  } else {
    if (!p.empty()) p += '.';
    p += key_;
  }
  return p;
}

json* JsonTreeBuilder::Put(json&& value) {
  if (stack_.empty()) {
    root_ = std::move(value);
    return &root_;
  }
  json& top = *stack_.back().container;
  if (top.is_array()) {
    top.push_back(std::move(value));
    return &top.back();
  }
  *slot_ = std::move(value);
  return slot_;
}

bool JsonTreeBuilder::Open(json&& container) {
  if (stack_.size() >= maxDepth_) {
    fault = JsonError(file_, HerePath(),
                      "nested deeper than " + std::to_string(maxDepth_) + " lists and objects");
    return false;
  }
  const std::string here = HerePath();
  json* node = Put(std::move(container));
  path_ = here;
  stack_.push_back({node, path_.size()});
  return true;
}

bool JsonTreeBuilder::Close() {
  stack_.pop_back();
  // Cut the path back to the parent's; the parent's key is no longer known, which matters
  // only for a fault right after a closing bracket, where the syntax message says where.
  path_.resize(stack_.empty() ? 0 : stack_.back().pathLength);
  key_.clear();
  return true;
}

}  // namespace platform
