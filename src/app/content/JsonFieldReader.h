#pragma once
// Fills any described record or component from JSON, through its one field description:
//   JsonFieldReader reader(json, "game.json");
//   reader.Require("cars", 1);          // required, with at least one entry
//   reader.Read(record);                // throws ContentError on a fault
//   for (auto& w : reader.warnings()) log.Warning(w);
//
// Types are checked (an int field takes an integral number, a Vec2 exactly two numbers, an
// enumeration one of its names), lists take the length of their array, a member that is
// absent keeps the record's default. Handles are never set from content. Members the record
// does not describe are collected as warnings, never errors.
//
// Patterns (for Require and Ignore) are paths relative to the reader's root with list indices
// left empty: "cars", "cars[].car.gears".
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/ContentError.h"
#include "platform/core/Fields.h"

namespace app {

class JsonFieldReader final : public platform::FieldVisitor {
 public:
  // basePath prefixes every path in messages (when this JSON is a part of a larger file).
  JsonFieldReader(const nlohmann::json& root, std::string file, std::string basePath = "");

  // The member at pattern must be present; a list must have at least minCount entries.
  void Require(std::string pattern, size_t minCount = 0);
  // The member at pattern is read elsewhere: it is neither set nor reported as unknown.
  void Ignore(std::string pattern);
  // Off: members the record does not describe pass without a warning (a partial read).
  void SetReportUnknown(bool report) { reportUnknown_ = report; }

  template <class T>
  void Read(T& target) {
    BeginRoot();
    target.Describe(platform::Fields(*this));
    EndRoot();
  }

  const std::vector<std::string>& warnings() const { return warnings_; }
  const std::string& file() const { return file_; }

  // The JSON path of a member of the root, as messages write it.
  std::string PathOf(std::string_view relative) const;

  void Value(std::string_view name, int32_t& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, platform::Vec2& v) override;
  void Value(std::string_view name, platform::Vec3& v) override;
  void Value(std::string_view name, platform::Quat& v) override;
  void Value(std::string_view name, platform::Color& v) override;
  void Enum(std::string_view name, int32_t& v, std::span<const platform::EnumName> names) override;
  void Reference(std::string_view name, platform::HandleBase& h) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, size_t& count) override;
  void EndList() override;

 private:
  struct Frame {
    const nlohmann::json* node;
    size_t pathLength;  // path_ length of this node
    std::vector<std::string> seen;
  };
  struct Rule {
    std::string pattern;
    size_t minCount;
  };

  void BeginRoot();
  void EndRoot();
  // The member (or list entry) of the current node; nullptr when absent or ignored.
  const nlohmann::json* Member(std::string_view name);
  // Full path (with base) of a member of the current node.
  std::string ChildPath(std::string_view name) const;
  // Relative path with indices emptied, for matching patterns.
  std::string PatternOf(std::string_view name) const;
  void Push(const nlohmann::json& node, std::string_view name);
  void Pop();
  void CheckUnknown(const Frame& frame);
  [[noreturn]] void Fail(std::string_view name, std::string what) const;
  void Numbers(std::string_view name, const nlohmann::json& j, float* out, size_t count,
               bool allowOneLess = false);

  const nlohmann::json& root_;
  std::string file_;
  std::string base_;
  std::string path_;  // relative path of the current node
  std::vector<Frame> stack_;
  std::vector<Rule> required_;
  std::vector<std::string> ignored_;
  std::vector<std::string> warnings_;
  bool reportUnknown_ = true;
};

}  // namespace app
