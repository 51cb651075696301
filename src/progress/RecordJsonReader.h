#pragma once
// Fills a described record from a JSON object. A member that is missing keeps the record's
// value, members the record does not know are ignored, and a member of the wrong type (or an
// integer out of 32-bit range, or a fraction where an integer belongs) makes the read fail
// with the JSON path of the fault.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Fields.h"

namespace game {

class RecordJsonReader : public platform::FieldVisitor {
 public:
  // True when every present member had the right type; otherwise error names the first fault
  // and the record is partly filled (read into a fresh record and discard it).
  template <class R>
  static bool Read(const nlohmann::ordered_json& json, R& record, std::string& error) {
    if (!json.is_object()) {
      error = "/: not a JSON object";
      return false;
    }
    RecordJsonReader r(json);
    record.Describe(platform::Fields(r));
    error = std::move(r.error_);
    return error.empty();
  }

  void Value(std::string_view name, int32_t& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, platform::Vec2& v) override;
  void Value(std::string_view name, platform::Vec3& v) override;
  void Value(std::string_view name, platform::Quat& v) override;
  void Value(std::string_view name, platform::Color& v) override;
  void Enum(std::string_view name, int32_t& v, std::span<const platform::EnumName> names) override;
  void Reference(std::string_view, platform::HandleBase&) override {}
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override { Pop(); }
  bool BeginList(std::string_view name, size_t& count) override;
  void EndList() override { Pop(); }

 private:
  struct Level {
    const nlohmann::ordered_json* json;
    std::string path;
  };
  explicit RecordJsonReader(const nlohmann::ordered_json& root) { stack_.push_back({&root, ""}); }

  // The member (or list entry) of that name in the current container; nullptr when absent
  // or when an earlier fault stopped the read.
  const nlohmann::ordered_json* Find(std::string_view name) const;
  std::string PathOf(std::string_view name) const;
  void Fail(std::string_view name, std::string_view what);
  bool ReadFloats(std::string_view name, float* out, size_t n);
  void Pop() { stack_.pop_back(); }

  std::vector<Level> stack_;
  std::string error_;
};

}  // namespace game
