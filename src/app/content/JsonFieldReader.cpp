/*
 * Walks a JSON tree in step with a record's own description. A visitor call looks its name up in
 * the node on top of a stack, checks the JSON type, and writes the target only when the member is
 * there and not ignored. Entering a record or list pushes a frame and lengthens the relative path;
 * leaving cuts it back. The names met in a frame show at its end which members are unknown. Faults
 * are thrown with the full path, while unknown members and references only add warnings.
 */
#include "app/content/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using nlohmann::json;

namespace {

const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::string:
      return "text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_float:
      return "a number with a fraction";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    default:
      return "an unsupported value";
  }
}

std::string Wanted(std::string_view wanted, const json& got) {
  return "expected " + std::string(wanted) + ", got " + KindOf(got);
}

// "cars[2].car" -> "cars[].car"
std::string EmptyIndices(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  bool inIndex = false;
  for (char c : path) {
    if (c == '[') {
      inIndex = true;
      out += '[';
    } else if (c == ']') {
      inIndex = false;
      out += ']';
    } else if (!inIndex) {
      out += c;
    }
  }
  return out;
}

// The empty name is refused explicitly, since all_of accepts an empty range and std::stoul in
// Member would then throw.
bool IsIndex(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& root, std::string file, std::string basePath)
    : root_(root), file_(std::move(file)), base_(std::move(basePath)) {}

void JsonFieldReader::Require(std::string pattern, size_t minCount) {
  required_.push_back({std::move(pattern), minCount});
}

void JsonFieldReader::Ignore(std::string pattern) { ignored_.push_back(std::move(pattern)); }

// With base "cars[2]", "car" gives "cars[2].car", while "[0]" joins without a dot as "cars[2][0]".
std::string JsonFieldReader::PathOf(std::string_view relative) const {
  if (base_.empty()) return std::string(relative);
  if (relative.empty()) return base_;
  if (relative.front() == '[') return base_ + std::string(relative);
  return base_ + "." + std::string(relative);
}

// Clearing first lets the reader be used again after a read that threw halfway. Warnings are not
// cleared, so they add up over several reads.
void JsonFieldReader::BeginRoot() {
  stack_.clear();
  path_.clear();
  if (!root_.is_object()) Fail("", Wanted("an object", root_));
  stack_.push_back({&root_, 0, {}});
}

void JsonFieldReader::EndRoot() {
  // Must come before the clear: the check works on a reference into stack_.
  CheckUnknown(stack_.back());
  stack_.clear();
}

std::string JsonFieldReader::ChildPath(std::string_view name) const {
  std::string rel = path_;
  if (name.empty()) return PathOf(rel);
  if (!stack_.empty() && stack_.back().node->is_array()) {
    rel += "[" + std::string(name) + "]";
  } else {
    if (!rel.empty()) rel += '.';
    rel += name;
  }
  return PathOf(rel);
}

// Under a list the name itself is dropped: path "cars[2].car.gears" with name "0" gives
// "cars[].car.gears[]", so one rule covers all entries.
std::string JsonFieldReader::PatternOf(std::string_view name) const {
  std::string rel = path_;
  if (!stack_.empty() && stack_.back().node->is_array()) {
    rel += "[]";
  } else if (!name.empty()) {
    if (!rel.empty()) rel += '.';
    rel += name;
  }
  return EmptyIndices(rel);
}

const json* JsonFieldReader::Member(std::string_view name) {
  if (stack_.empty()) return nullptr;
  Frame& top = stack_.back();
  const json& node = *top.node;
  if (node.is_array()) {
    // List entries skip the required and ignored rules below; an index past the end simply counts
    // as absent.
    if (!IsIndex(name)) return nullptr;
    size_t i = std::stoul(std::string(name));
    return i < node.size() ? &node[i] : nullptr;
  }
  std::string pattern = PatternOf(name);
  auto it = node.find(std::string(name));
  if (it == node.end()) {
    for (const Rule& r : required_)
      if (r.pattern == pattern) Fail(name, "required field is missing");
    return nullptr;
  }
  // An explicit null is present too: it gets this far and then fails the caller's type check
  // instead of keeping the default.
  top.seen.emplace_back(name);
  if (std::find(ignored_.begin(), ignored_.end(), pattern) != ignored_.end()) return nullptr;
  return &*it;
}

void JsonFieldReader::Push(const json& node, std::string_view name) {
  if (stack_.back().node->is_array()) {
    path_ += "[" + std::string(name) + "]";
  } else {
    if (!path_.empty()) path_ += '.';
    path_ += name;
  }
  // The length is taken after the name is appended, so a frame holds the end of its own path,
  // which Pop relies on when it returns to that frame.
  stack_.push_back({&node, path_.size(), {}});
}

void JsonFieldReader::Pop() {
  stack_.pop_back();
  // Cut the path back to the parent's.
  size_t len = stack_.empty() ? 0 : stack_.back().pathLength;
  path_.resize(len);
}

// Needs path_ to still name this frame's node, so it runs before Pop. Only nodes that were entered
// get here, so a required member inside an absent optional record raises no fault.
void JsonFieldReader::CheckUnknown(const Frame& frame) {
  const json& node = *frame.node;
  if (!node.is_object()) return;
  // Required members the record does not describe (read by someone else) are checked here.
  const std::string here = EmptyIndices(path_);
  for (const Rule& r : required_) {
    if (!r.pattern.starts_with(here)) continue;
    std::string_view rest = std::string_view(r.pattern).substr(here.size());
    if (!here.empty()) {
      // Drops a rule that merely shares the opening letters, such as "raceLimit" when the node is
      // "race".
      if (!rest.starts_with('.')) continue;
      rest.remove_prefix(1);
    }
    // Keeps direct members only. At "cars[]", the rule "cars[].car" leaves "car" and is checked;
    // "cars[].car.gears" leaves "car.gears" and waits for the deeper node.
    if (rest.empty() || rest.find_first_of(".[") != std::string_view::npos) continue;
    if (!node.contains(std::string(rest))) Fail(rest, "required field is missing");
  }
  // Turning the warnings off does not turn off the required check above.
  if (!reportUnknown_) return;
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(frame.seen.begin(), frame.seen.end(), key) != frame.seen.end()) continue;
    std::string pattern = PatternOf(key);
    if (std::find(ignored_.begin(), ignored_.end(), pattern) != ignored_.end()) continue;
    warnings_.push_back(file_ + ": " + ChildPath(key) + ": unknown field, ignored");
  }
}

void JsonFieldReader::Fail(std::string_view name, std::string what) const {
  throw ContentError(file_, ChildPath(name), std::move(what));
}

void JsonFieldReader::Value(std::string_view name, int32_t& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  if (j->is_number_integer() || j->is_number_unsigned()) {
    // Unsigned values are compared as uint64_t, because a huge one read as int64_t could turn
    // negative and pass the lower branch's range test.
    if (j->is_number_unsigned()) {
      auto u = j->get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        Fail(name, "integer out of range");
      v = static_cast<int32_t>(u);
      return;
    }
    auto i = j->get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      Fail(name, "integer out of range");
    v = static_cast<int32_t>(i);
    return;
  }
  if (!j->is_number_float()) Fail(name, Wanted("an integer", *j));
  double d = j->get<double>();
  // 280.0 is an integer written as a decimal; 2.5 is not.
  if (d != std::floor(d)) Fail(name, "expected an integer, got " + j->dump());
  // The range is tested before the cast, as converting a double that does not fit an int32_t is
  // undefined.
  if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
    Fail(name, "integer out of range");
  v = static_cast<int32_t>(d);
}

void JsonFieldReader::Value(std::string_view name, float& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  if (!j->is_number()) Fail(name, Wanted("a number", *j));
  double d = j->get<double>();
  // The largest float is about 3.4e38, so 1e39 is refused here rather than cast, which would be
  // undefined.
  if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(name, "number out of range");
  v = static_cast<float>(d);
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  if (!j->is_boolean()) Fail(name, Wanted("true or false", *j));
  v = j->get<bool>();
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  if (!j->is_string()) Fail(name, Wanted("text", *j));
  v = j->get<std::string>();
}

// Writes entries from out[0] on. With allowOneLess a list of count - 1 leaves the last slot as the
// caller set it.
void JsonFieldReader::Numbers(std::string_view name, const json& j, float* out, size_t count,
                              bool allowOneLess) {
  std::string wanted = "a list of " + std::to_string(count) + " numbers";
  if (allowOneLess)
    wanted = "a list of " + std::to_string(count - 1) + " or " + std::to_string(count) + " numbers";
  bool sizeOk = j.is_array() && (j.size() == count || (allowOneLess && j.size() == count - 1));
  if (!sizeOk) {
    std::string got = j.is_array() ? "a list of " + std::to_string(j.size()) : KindOf(j);
    Fail(name, "expected " + wanted + ", got " + got);
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number())
      Fail(name, "expected " + wanted + ", entry " + std::to_string(i) + " is " + KindOf(j[i]));
    out[i] = static_cast<float>(j[i].get<double>());
  }
}

void JsonFieldReader::Value(std::string_view name, platform::Vec2& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  // Read into a local array first, so a bad second entry throws with v still unchanged.
  float f[2];
  Numbers(name, *j, f, 2);
  v = {f[0], f[1]};
}

void JsonFieldReader::Value(std::string_view name, platform::Vec3& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  float f[3];
  Numbers(name, *j, f, 3);
  v = {f[0], f[1], f[2]};
}

void JsonFieldReader::Value(std::string_view name, platform::Quat& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  float f[4];
  Numbers(name, *j, f, 4);
  v = {f[0], f[1], f[2], f[3]};
}

void JsonFieldReader::Value(std::string_view name, platform::Color& v) {
  const json* j = Member(name);
  if (j == nullptr) return;
  // The ones matter for the fourth slot: [0.2, 0.4, 0.6] ends with an alpha of 1.
  float f[4] = {1, 1, 1, 1};
  Numbers(name, *j, f, 4, true);
  v = {f[0], f[1], f[2], f[3]};
}

void JsonFieldReader::Enum(std::string_view name, int32_t& v,
                           std::span<const platform::EnumName> names) {
  const json* j = Member(name);
  if (j == nullptr) return;
  // Built before any check because both failure messages list the names, such as "AutoGeneration",
  // "SetManually".
  std::string choices;
  for (const auto& n : names) {
    if (!choices.empty()) choices += ", ";
    choices += '"' + std::string(n.name) + '"';
  }
  if (!j->is_string()) Fail(name, Wanted("one of " + choices, *j));
  const auto& text = j->get_ref<const std::string&>();
  for (const auto& n : names) {
    if (n.name == text) {
      v = n.value;
      return;
    }
  }
  Fail(name, "\"" + text + "\" is not one of " + choices);
}

void JsonFieldReader::Reference(std::string_view name, platform::HandleBase&) {
  // Content never sets references: scene assembly wires them.
  if (Member(name) != nullptr)
    warnings_.push_back(file_ + ": " + ChildPath(name) +
                        ": a reference to a scene element cannot be set here, ignored");
}

// On false nothing was pushed, so EndRecord must not follow; it would pop the parent's frame.
bool JsonFieldReader::BeginRecord(std::string_view name) {
  const json* j = Member(name);
  if (j == nullptr) return false;
  if (!j->is_object()) Fail(name, Wanted("an object", *j));
  Push(*j, name);
  return true;
}

void JsonFieldReader::EndRecord() {
  CheckUnknown(stack_.back());
  Pop();
}

bool JsonFieldReader::BeginList(std::string_view name, size_t& count) {
  const json* j = Member(name);
  // Taken before Push, which would change the path the pattern is built from.
  std::string pattern = PatternOf(name);
  if (j == nullptr) return false;
  if (!j->is_array()) Fail(name, Wanted("a list", *j));
  for (const Rule& r : required_) {
    // After Require("cars", 1) an empty "cars" list fails here, while a missing one has already
    // failed in Member.
    if (r.pattern == pattern && j->size() < r.minCount)
      Fail(name, r.minCount == 1 ? "must have at least one entry"
                                 : "must have at least " + std::to_string(r.minCount) + " entries");
  }
  count = j->size();
  Push(*j, name);
  return true;
}

// Needs no unknown check, since CheckUnknown returns at once for a node that is not an object.
void JsonFieldReader::EndList() { Pop(); }

}  // namespace app
