#pragma once
// Fills any described record or component from a JSON object through its one field
// description (platform/core/Fields.h):
//   JsonDocument doc = JsonDocument::Load(folder / "game.json", "game.json");
//   JsonRecordReader reader(doc.root(), doc.file());
//   reader.Require("cars", 1);          // required, with at least one entry
//   reader.Read(record);                // throws JsonError on a fault
//   for (auto& w : reader.warnings()) log.Warning(w);
//
// Types are checked: an int field takes a whole number within 32 bits (280.0 counts as whole),
// a float any number within float range, a Vec2 exactly two numbers, an enumeration one of its
// names. Lists take the length of their array; a member that is absent keeps the record's
// value. References are never set from JSON. The policy says what happens to members the
// record does not describe (a warning each, or nothing) and to faults (the read stops with a
// JsonError, or the member keeps the record's value and a warning names it).
//
// Patterns (for Require and Ignore) are paths relative to the reader's root with list indices
// left empty: "cars", "cars[].car.gears".
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonValue.h"

namespace platform {

struct JsonReadPolicy {
  enum class Unknown { Warn, Ignore };
  enum class Faults { Throw, Skip };
  Unknown unknown = Unknown::Warn;
  Faults faults = Faults::Throw;

  // Content: unknown members warn, faults stop the game.
  static constexpr JsonReadPolicy Content() { return {}; }
  // Files the game writes itself: unknown members pass, a bad member reads as missing.
  static constexpr JsonReadPolicy DataFile() { return {Unknown::Ignore, Faults::Skip}; }
};

class JsonRecordReader final : public FieldVisitor {
 public:
  // basePath prefixes every path in messages (when root is a part of a larger file).
  JsonRecordReader(JsonValue root, std::string file, JsonReadPolicy policy = {},
                   std::string basePath = "");

  // The member at pattern must be present; a list must have at least minCount entries.
  void Require(std::string pattern, size_t minCount = 0);
  // The member at pattern is read elsewhere: it is neither set nor reported as unknown.
  void Ignore(std::string pattern);
  // List entries (full paths, as faults name them: "entries[2]") read as if their list did
  // not hold them.
  void LeaveOut(std::vector<std::string> entryPaths);

  // The root must be an object (a JsonError otherwise, under either policy).
  template <class T>
  void Read(T& target) {
    BeginRoot();
    target.Describe(Fields(*this));
    EndRoot();
  }

  // Unknown members and skipped faults, each "file: path: what".
  const std::vector<std::string>& warnings() const { return warnings_; }
  // The paths of the members a Skip policy left at their value because of a fault.
  const std::vector<std::string>& skippedPaths() const { return skipped_; }
  // For each of them the outermost list entry that holds it ("runs[1]" for a fault in
  // "runs[1].samples[4]"), once each.
  const std::vector<std::string>& badEntries() const { return badEntries_; }
  const std::string& file() const { return file_; }

  // The JSON path of a member of the root, as messages write it.
  std::string PathOf(std::string_view relative) const;

  void Value(std::string_view name, int32_t& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, Vec2& v) override;
  void Value(std::string_view name, Vec3& v) override;
  void Value(std::string_view name, Quat& v) override;
  void Value(std::string_view name, Color& v) override;
  void Enum(std::string_view name, int32_t& v, std::span<const EnumName> names) override;
  void Reference(std::string_view name, HandleBase& h) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, size_t& count) override;
  void EndList() override;

 private:
  struct Frame {
    JsonValue node;
    size_t pathLength;  // path_ length of this node
    std::vector<std::string> seen;
    // A list with entries left out: the JSON index of each entry the record sees.
    std::vector<size_t> entries;
  };
  struct Rule {
    std::string pattern;
    size_t minCount;
  };

  void BeginRoot();
  void EndRoot();
  // The member (or list entry) of the current node; absent when missing or ignored.
  JsonValue Member(std::string_view name);
  // The JSON index of the list entry the record calls name.
  size_t EntryIndex(std::string_view name) const;
  // Full path (with base) of a member of the current node.
  std::string ChildPath(std::string_view name) const;
  // Relative path with indices emptied, for matching patterns.
  std::string PatternOf(std::string_view name) const;
  void Push(JsonValue node, std::string_view name);
  void Pop();
  void CheckUnknown(const Frame& frame);
  // Throws under Faults::Throw; otherwise notes the warning and the caller leaves the field.
  void Fault(std::string_view name, std::string what);
  bool Numbers(std::string_view name, JsonValue j, float* out, size_t count,
               bool allowOneLess = false);

  JsonValue root_;
  std::string file_;
  JsonReadPolicy policy_;
  std::string base_;
  std::string path_;  // relative path of the current node
  std::vector<Frame> stack_;
  std::vector<Rule> required_;
  std::vector<std::string> ignored_;
  std::vector<std::string> warnings_;
  std::vector<std::string> skipped_;
  std::vector<std::string> badEntries_;
  std::vector<std::string> leftOut_;
};

// Reads a record of a file the game writes itself: unknown members pass, a bad member reads
// as missing, and a list entry that holds a bad member is left out whole (a best time whose
// mode cannot be read is dropped, not kept as a best time of the default mode). problems gets
// one line per fault. The first pass reads into a scratch record, so T is default-constructed.
template <class T>
void ReadDataRecord(JsonValue root, const std::string& file, T& target,
                    std::vector<std::string>& problems) {
  JsonRecordReader probe(root, file, JsonReadPolicy::DataFile());
  T scratch{};
  probe.Read(scratch);
  problems = probe.warnings();
  JsonRecordReader reader(root, file, JsonReadPolicy::DataFile());
  reader.LeaveOut(probe.badEntries());
  reader.Read(target);
  for (const std::string& entry : probe.badEntries())
    problems.push_back(file + ": " + entry +
                       ": left out, as it holds a member that cannot be read");
}

}  // namespace platform
