// The edits of a document for tests and tools, by path: apart from the reading, which every
// program runs.
#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonTextParser.h"

namespace platform {

using nlohmann::json;

namespace {

// "cars[2].car.gears" -> "cars", 2, "car", "gears".
struct Step {
  std::string name;
  bool isIndex = false;
  size_t index = 0;
};

// Scans left to right, one step per name or bracketed index. An empty path gives no steps, which
// Set and Erase take as the root.
std::vector<Step> SplitPath(std::string_view path, const std::string& file) {
  std::vector<Step> steps;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      if (close == std::string_view::npos) throw JsonError(file, std::string(path), "not a path");
      Step s;
      s.isIndex = true;
      const auto r = std::from_chars(path.data() + i + 1, path.data() + close, s.index);
      // The number must fill the brackets: "[2x]" stops at the x and "[]" holds no digits, so both
      // are refused.
      if (r.ec != std::errc() || r.ptr != path.data() + close)
        throw JsonError(file, std::string(path), "not a path");
      steps.push_back(std::move(s));
      i = close + 1;
      continue;
    }
    const size_t end = path.find_first_of(".[", i);
    const size_t stop = end == std::string_view::npos ? path.size() : end;
    steps.push_back({std::string(path.substr(i, stop - i)), false, 0});
    i = stop;
  }
  return steps;
}

// Goes one step down without creating anything. The result points into the tree; it is null when
// the node is of the wrong kind or has no such entry.
json* Walk(json& node, const Step& step) {
  if (step.isIndex)
    return node.is_array() && step.index < node.size() ? &node[step.index] : nullptr;
  if (!node.is_object()) return nullptr;
  auto it = node.find(step.name);
  return it == node.end() ? nullptr : &*it;
}

}  // namespace

void JsonDocument::Set(std::string_view path, std::string_view valueText) {
  json value;
  // Parsed before the tree is touched, so a fault in the value leaves the document as it was.
  ParseJsonText(valueText, file_, {}, value);
  const std::vector<Step> steps = SplitPath(path, file_);
  json* node = tree_.get();
  // Stops at the parent of the last step: "cars[2].car.gears" ends on "car". Writing i + 1 <
  // size() keeps an empty path from wrapping below zero; node then stays the root.
  for (size_t i = 0; i + 1 < steps.size() && node != nullptr; ++i) node = Walk(*node, steps[i]);
  if (node == nullptr) throw JsonError(file_, std::string(path), "no such place");
  if (steps.empty()) {
    *node = std::move(value);
  } else if (steps.back().isIndex) {
    // Only an existing entry can be replaced: in a list of three, index 3 is refused, so Set never
    // lengthens a list.
    json* entry = Walk(*node, steps.back());
    if (entry == nullptr) throw JsonError(file_, std::string(path), "no such place");
    *entry = std::move(value);
  } else if (node->is_object()) {
    (*node)[steps.back().name] = std::move(value);
  } else {
    throw JsonError(file_, std::string(path), "no such place");
  }
}

void JsonDocument::Erase(std::string_view path) {
  const std::vector<Step> steps = SplitPath(path, file_);
  if (steps.empty()) throw JsonError(file_, "", "the root cannot be erased");
  json* node = tree_.get();
  for (size_t i = 0; i + 1 < steps.size() && node != nullptr; ++i) node = Walk(*node, steps[i]);
  // Checking the last step first keeps the erase calls below from throwing the library's own
  // exceptions for a wrong kind of node or an index past the end.
  if (node == nullptr || Walk(*node, steps.back()) == nullptr)
    throw JsonError(file_, std::string(path), "no such place");
  // Later entries move down: once cars[0] is erased, the former cars[1] answers to that path.
  if (steps.back().isIndex)
    node->erase(steps.back().index);
  else
    node->erase(steps.back().name);
}

}  // namespace platform
