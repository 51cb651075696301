/*
 * Walks a JSON tree in step with a record's field description. Read opens the root, and the
 * description then calls Value, Enum, Reference and the Begin and End pairs, which find their JSON
 * through Member. The stack of frames and path_ grow and shrink together, so a message can name
 * the full path at any moment. Bad members go through Fault, which either throws or records the
 * problem and lets the field keep its value. Closing an object looks for required members still
 * missing and for members nobody asked about.
 */
#include "platform/json/JsonRecordReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

std::string Wanted(std::string_view wanted, JsonValue got) {
  return "expected " + std::string(wanted) + ", got " + got.KindName();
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

// The whole name must be digits: "3" gives 3, while "", "-1" and "3a" fail. After a failure index
// may still have been written, so only the return value counts.
bool ToIndex(std::string_view name, size_t& index) {
  const auto r = std::from_chars(name.data(), name.data() + name.size(), index);
  return !name.empty() && r.ec == std::errc{} && r.ptr == name.data() + name.size();
}

bool Contains(const std::vector<std::string>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// A JSON number as a float; false when it is beyond the float range.
bool ToFloat(JsonValue j, float& out) {
  const double d = j.AsDouble();
  // Tested while still a double, because casting a value beyond the float range is undefined. 1e39
  // is refused, as the largest float is about 3.4e38, and out stays untouched.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

JsonRecordReader::JsonRecordReader(JsonValue root, std::string file, JsonReadPolicy policy,
                                   std::string basePath)
    : root_(root), file_(std::move(file)), policy_(policy), base_(std::move(basePath)) {}

void JsonRecordReader::Require(std::string pattern, size_t minCount) {
  required_.push_back({std::move(pattern), minCount});
}

void JsonRecordReader::Ignore(std::string pattern) { ignored_.push_back(std::move(pattern)); }

void JsonRecordReader::LeaveOut(std::vector<std::string> entryPaths) {
  leftOut_ = std::move(entryPaths);
}

// Maps the record's numbering to the JSON's. With entry 1 of three left out, entries is {0, 2}, so
// the record's "1" is JSON index 2. Empty entries mean the two numberings agree. A name that is no
// index, or lies past the kept entries, gives the largest size_t. The stack must not be empty.
size_t JsonRecordReader::EntryIndex(std::string_view name) const {
  size_t i = 0;
  if (!ToIndex(name, i)) return std::numeric_limits<size_t>::max();
  const Frame& top = stack_.back();
  if (top.entries.empty()) return i;
  return i < top.entries.size() ? top.entries[i] : std::numeric_limits<size_t>::max();
}

std::string JsonRecordReader::PathOf(std::string_view relative) const {
  if (base_.empty()) return std::string(relative);
  if (relative.empty()) return base_;
  // An index joins the base without a dot: base "runs" with "[1]" gives "runs[1]", but with
  // "count" gives "runs.count".
  if (relative.front() == '[') return base_ + std::string(relative);
  return base_ + "." + std::string(relative);
}

void JsonRecordReader::BeginRoot() {
  // Clears what a read that ended in a throw may have left behind. Warnings, skipped paths and bad
  // entries are kept and add up over several reads.
  stack_.clear();
  path_.clear();
  if (!root_.IsObject()) throw JsonError(file_, PathOf(""), Wanted("an object", root_));
  stack_.push_back({root_, 0, {}, {}});
}

void JsonRecordReader::EndRoot() {
  CheckUnknown(stack_.back());
  stack_.clear();
}

// An empty name stands for the current node itself. Inside a list the index written is the JSON's,
// not the record's, so messages match the file even when entries are left out.
std::string JsonRecordReader::ChildPath(std::string_view name) const {
  std::string rel = path_;
  if (name.empty()) return PathOf(rel);
  if (!stack_.empty() && stack_.back().node.IsList()) {
    rel += "[" + std::to_string(EntryIndex(name)) + "]";
  } else {
    if (!rel.empty()) rel += '.';
    rel += name;
  }
  return PathOf(rel);
}

std::string JsonRecordReader::PatternOf(std::string_view name) const {
  std::string rel = path_;
  if (!stack_.empty() && stack_.back().node.IsList()) {
    rel += "[]";
  } else if (!name.empty()) {
    if (!rel.empty()) rel += '.';
    rel += name;
  }
  return EmptyIndices(rel);
}

JsonValue JsonRecordReader::Member(std::string_view name) {
  if (stack_.empty()) return {};
  Frame& top = stack_.back();
  // List entries return here, so the required, seen and ignored handling below applies to object
  // members alone.
  if (top.node.IsList()) return top.node[EntryIndex(name)];
  const std::string pattern = PatternOf(name);
  const JsonValue member = top.node.Member(name);
  if (!member.present()) {
    for (const Rule& r : required_)
      if (r.pattern == pattern) Fault(name, "required field is missing");
    return {};
  }
  // Noted before the value is judged, so an ignored member or one of the wrong type is not
  // reported as unknown as well.
  top.seen.emplace_back(name);
  if (Contains(ignored_, pattern)) return {};
  return member;
}

void JsonRecordReader::Push(JsonValue node, std::string_view name) {
  // The path is extended before the new frame goes on, because both the kind of node and
  // EntryIndex must refer to the parent.
  if (stack_.back().node.IsList()) {
    path_ += "[" + std::to_string(EntryIndex(name)) + "]";
  } else {
    if (!path_.empty()) path_ += '.';
    path_ += name;
  }
  stack_.push_back({node, path_.size(), {}, {}});
}

void JsonRecordReader::Pop() {
  stack_.pop_back();
  // Cuts back to the length stored for the parent, "runs[1].samples" to "runs[1]". Searching for
  // the last dot would fail for a member name that contains one.
  path_.resize(stack_.empty() ? 0 : stack_.back().pathLength);
}

// Must run while the frame is still on the stack and path_ still names it, as the patterns and
// messages are built from both.
void JsonRecordReader::CheckUnknown(const Frame& frame) {
  if (!frame.node.IsObject()) return;
  // Required members the record does not describe (read by someone else) are checked here.
  const std::string here = EmptyIndices(path_);
  for (const Rule& r : required_) {
    if (!r.pattern.starts_with(here)) continue;
    std::string_view rest = std::string_view(r.pattern).substr(here.size());
    if (!here.empty()) {
      // With here as "cars[].car", the rule "cars[].car.gears" leaves "gears" to check, while
      // "cars[].carbon" shares the prefix but lacks the dot.
      if (!rest.starts_with('.')) continue;
      rest.remove_prefix(1);
    }
    // A rest with a further dot or bracket concerns a deeper node, which is checked when that node
    // closes.
    if (rest.empty() || rest.find_first_of(".[") != std::string_view::npos) continue;
    if (!frame.node.Has(rest)) Fault(rest, "required field is missing");
  }
  if (policy_.unknown == JsonReadPolicy::Unknown::Ignore) return;
  frame.node.ForEachMember([&](std::string_view key, JsonValue) {
    // The seen list covers what the description asked for; the pattern test covers ignored members
    // it never mentioned.
    if (Contains(frame.seen, key) || Contains(ignored_, PatternOf(key))) return;
    warnings_.push_back(file_ + ": " + ChildPath(key) + ": unknown field, ignored");
  });
}

// Callers must return without writing the field, since under Skip this comes back to them.
void JsonRecordReader::Fault(std::string_view name, std::string what) {
  if (policy_.faults == JsonReadPolicy::Faults::Throw)
    throw JsonError(file_, ChildPath(name), std::move(what));
  skipped_.push_back(ChildPath(name));
  warnings_.push_back(JsonError::Compose(file_, skipped_.back(), what) + "; read as missing");
  // The outermost list entry holding the fault: the frame just inside the first list, or the
  // member itself when it is an entry of that list.
  for (size_t k = 0; k < stack_.size(); ++k) {
    if (!stack_[k].node.IsList()) continue;
    const std::string entry =
        k + 1 < stack_.size() ? PathOf(path_.substr(0, stack_[k + 1].pathLength)) : skipped_.back();
    if (!Contains(badEntries_, entry)) badEntries_.push_back(entry);
    break;
  }
}

void JsonRecordReader::Value(std::string_view name, int32_t& v) {
  const JsonValue j = Member(name);
  if (!j.present()) return;
  int64_t n = 0;
  // The limits given are those of int32_t, so the cast under Fits loses nothing.
  switch (j.Whole(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n)) {
    case JsonValue::Fit::Fits:
      v = static_cast<int32_t>(n);
      return;
    case JsonValue::Fit::Fraction:
      return Fault(name, "expected an integer, got " + j.ToText());
    case JsonValue::Fit::OutOfRange:
      return Fault(name, "integer out of range: " + j.ToText());
    case JsonValue::Fit::NotANumber:
      return Fault(name, Wanted("an integer", j));
  }
}

void JsonRecordReader::Value(std::string_view name, float& v) {
  const JsonValue j = Member(name);
  if (!j.present()) return;
  if (!j.IsNumber()) return Fault(name, Wanted("a number", j));
  if (!ToFloat(j, v)) Fault(name, "number out of range: " + j.ToText());
}

void JsonRecordReader::Value(std::string_view name, bool& v) {
  const JsonValue j = Member(name);
  if (!j.present()) return;
  if (!j.IsBool()) return Fault(name, Wanted("true or false", j));
  v = j.AsBool();
}

void JsonRecordReader::Value(std::string_view name, std::string& v) {
  const JsonValue j = Member(name);
  if (!j.present()) return;
  if (!j.IsText()) return Fault(name, Wanted("text", j));
  v = j.AsText();
}

// All or nothing: the numbers gather in a local array and reach out only when every one is good.
// count may be at most 4, the size of that array, and out needs room for count floats. With
// allowOneLess a shorter list leaves the last float of out as the caller set it.
bool JsonRecordReader::Numbers(std::string_view name, JsonValue j, float* out, size_t count,
                               bool allowOneLess) {
  std::string wanted = "a list of " + std::to_string(count) + " numbers";
  if (allowOneLess)
    wanted = "a list of " + std::to_string(count - 1) + " or " + std::to_string(count) + " numbers";
  const bool sizeOk = j.IsList() && (j.size() == count || (allowOneLess && j.size() == count - 1));
  if (!sizeOk) {
    const std::string got = j.IsList() ? "a list of " + std::to_string(j.size()) : j.KindName();
    Fault(name, "expected " + wanted + ", got " + got);
    return false;
  }
  float read[4] = {};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].IsNumber()) {
      Fault(name, "expected " + wanted + ", entry " + std::to_string(i) + " is " + j[i].KindName());
      return false;
    }
    if (!ToFloat(j[i], read[i])) {
      Fault(name, "entry " + std::to_string(i) + " is out of range: " + j[i].ToText());
      return false;
    }
  }
  std::copy(read, read + j.size(), out);
  return true;
}

void JsonRecordReader::Value(std::string_view name, Vec2& v) {
  const JsonValue j = Member(name);
  float f[2];
  if (j.present() && Numbers(name, j, f, 2)) v = {f[0], f[1]};
}

void JsonRecordReader::Value(std::string_view name, Vec3& v) {
  const JsonValue j = Member(name);
  float f[3];
  if (j.present() && Numbers(name, j, f, 3)) v = {f[0], f[1], f[2]};
}

void JsonRecordReader::Value(std::string_view name, Quat& v) {
  const JsonValue j = Member(name);
  float f[4];
  if (j.present() && Numbers(name, j, f, 4)) v = {f[0], f[1], f[2], f[3]};
}

void JsonRecordReader::Value(std::string_view name, Color& v) {
  const JsonValue j = Member(name);
  // The ones supply the missing fourth number: [0.2, 0.4, 0.6] gives a fourth value of 1.
  float f[4] = {1, 1, 1, 1};
  if (j.present() && Numbers(name, j, f, 4, true)) v = {f[0], f[1], f[2], f[3]};
}

void JsonRecordReader::Enum(std::string_view name, int32_t& v, std::span<const EnumName> names) {
  const JsonValue j = Member(name);
  if (!j.present()) return;
  // Built before the checks because both faults below list the accepted names.
  std::string choices;
  for (const auto& n : names) {
    if (!choices.empty()) choices += ", ";
    choices += '"' + std::string(n.name) + '"';
  }
  if (!j.IsText()) return Fault(name, Wanted("one of " + choices, j));
  for (const auto& n : names) {
    // The comparison is exact, so a name in different letter case is a fault.
    if (n.name == j.AsText()) {
      v = n.value;
      return;
    }
  }
  Fault(name, "\"" + std::string(j.AsText()) + "\" is not one of " + choices);
}

void JsonRecordReader::Reference(std::string_view name, HandleBase&) {
  // JSON never sets references: scene assembly wires them.
  if (Member(name).present() && policy_.unknown == JsonReadPolicy::Unknown::Warn)
    warnings_.push_back(file_ + ": " + ChildPath(name) +
                        ": a reference to a scene element cannot be set here, ignored");
}

// A frame is pushed only when this returns true, so EndRecord may be called only then; otherwise
// it would close the parent. BeginList and EndList pair the same way.
bool JsonRecordReader::BeginRecord(std::string_view name) {
  const JsonValue j = Member(name);
  if (!j.present()) return false;
  if (!j.IsObject()) {
    Fault(name, Wanted("an object", j));
    return false;
  }
  Push(j, name);
  return true;
}

void JsonRecordReader::EndRecord() {
  CheckUnknown(stack_.back());
  Pop();
}

bool JsonRecordReader::BeginList(std::string_view name, size_t& count) {
  const JsonValue j = Member(name);
  if (!j.present()) return false;
  if (!j.IsList()) {
    Fault(name, Wanted("a list", j));
    return false;
  }
  const std::string pattern = PatternOf(name);
  for (const Rule& r : required_) {
    // The minimum counts the entries in the JSON, including those left out below: a list whose
    // single entry is left out still meets a minimum of one.
    if (r.pattern != pattern || j.size() >= r.minCount) continue;
    Fault(name, r.minCount == 1 ? "must have at least one entry"
                                : "must have at least " + std::to_string(r.minCount) + " entries");
    return false;
  }
  // Entries left out by path ("runs[3]"): the record sees the others, in order.
  const std::string listPath = ChildPath(name) + "[";
  std::vector<size_t> excluded;
  for (const std::string& p : leftOut_) {
    size_t index = 0;
    // For the list "runs", "runs[3]" leaves "3" between the brackets and excludes entry 3.
    // "runs[1].samples[4]" also starts and ends correctly, but "1].samples[4" is no index, so a
    // nested entry does not exclude its outer one.
    if (p.size() > listPath.size() && p.starts_with(listPath) && p.back() == ']' &&
        ToIndex(std::string_view(p).substr(listPath.size(), p.size() - listPath.size() - 1), index))
      excluded.push_back(index);
  }
  std::vector<size_t> entries;
  if (!excluded.empty()) {
    // The binary search below needs the indices in order.
    std::sort(excluded.begin(), excluded.end());
    for (size_t i = 0; i < j.size(); ++i)
      if (!std::binary_search(excluded.begin(), excluded.end(), i)) entries.push_back(i);
  }
  // Decided by excluded, not entries: when every entry is left out, entries is empty too, yet the
  // count must be 0 rather than the full size.
  count = excluded.empty() ? j.size() : entries.size();
  Push(j, name);
  // Set after Push, since the mapping belongs to the list's new frame and not to its parent's.
  stack_.back().entries = std::move(entries);
  return true;
}

// A list has no named members, so there is nothing for CheckUnknown to look at.
void JsonRecordReader::EndList() { Pop(); }

}  // namespace platform
