#pragma once
// Writes a described record as a JSON object, members in description order.
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/core/Fields.h"

namespace platform {

class RecordJsonWriter : public FieldVisitor {
 public:
  template <class R>
  static nlohmann::ordered_json Write(R& record) {
    RecordJsonWriter w;
    record.Describe(Fields(w));
    return std::move(w.root_);
  }

  void Value(std::string_view name, int32_t& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, AsShortestDouble(v)); }
  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
  void Value(std::string_view name, Vec2& v) override { Put(name, {v.x, v.y}); }
  void Value(std::string_view name, Vec3& v) override { Put(name, {v.x, v.y, v.z}); }
  void Value(std::string_view name, Quat& v) override { Put(name, {v.x, v.y, v.z, v.w}); }
  void Value(std::string_view name, Color& v) override { Put(name, {v.r, v.g, v.b, v.a}); }
  void Enum(std::string_view name, int32_t& v, std::span<const EnumName> names) override;
  // References to engine objects have no place in a file.
  void Reference(std::string_view, HandleBase&) override {}
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override { stack_.pop_back(); }
  bool BeginList(std::string_view name, size_t& count) override;
  void EndList() override { stack_.pop_back(); }

 private:
  RecordJsonWriter() : root_(nlohmann::ordered_json::object()) { stack_.push_back(&root_); }
  // A float written as the shortest decimal that reads back as it (1.1, not 1.100000023...).
  static double AsShortestDouble(float v);
  static nlohmann::ordered_json Floats(std::initializer_list<float> values);
  nlohmann::ordered_json& Put(std::string_view name, nlohmann::ordered_json value);

  nlohmann::ordered_json root_;
  std::vector<nlohmann::ordered_json*> stack_;
};

}  // namespace platform
