#pragma once
// The reverse of JsonRecordReader: any described record or component as a JSON object with the
// same names and forms (members in description order, enumerations by name, vectors as lists
// of numbers, floats in their shortest form). References are left out: they are scene wiring.
//   std::string text = JsonRecordWriter::Text(record, JsonStyle::Compact);
#include <string>

#include "platform/core/Fields.h"
#include "platform/json/JsonBuilder.h"

namespace platform {

class JsonRecordWriter final : public FieldVisitor {
 public:
  template <class T>
  static std::string Text(T& source, JsonStyle style) {
    JsonRecordWriter w;
    source.Describe(Fields(w));
    return w.out_.Finish(style);
  }

  void Value(std::string_view name, int32_t& v) override { out_.Int(name, v); }
  void Value(std::string_view name, float& v) override { out_.Float(name, v); }
  void Value(std::string_view name, bool& v) override { out_.Bool(name, v); }
  void Value(std::string_view name, std::string& v) override { out_.Text(name, v); }
  void Value(std::string_view name, Vec2& v) override { Floats(name, {v.x, v.y}); }
  void Value(std::string_view name, Vec3& v) override { Floats(name, {v.x, v.y, v.z}); }
  void Value(std::string_view name, Quat& v) override { Floats(name, {v.x, v.y, v.z, v.w}); }
  void Value(std::string_view name, Color& v) override { Floats(name, {v.r, v.g, v.b, v.a}); }
  void Enum(std::string_view name, int32_t& v, std::span<const EnumName> names) override;
  void Reference(std::string_view, HandleBase&) override {}
  bool BeginRecord(std::string_view name) override {
    out_.BeginObject(name);
    return true;
  }
  void EndRecord() override { out_.End(); }
  bool BeginList(std::string_view name, size_t&) override {
    out_.BeginList(name);
    return true;
  }
  void EndList() override { out_.End(); }

 private:
  JsonRecordWriter() = default;
  void Floats(std::string_view name, std::initializer_list<float> values);

  JsonBuilder out_;
};

}  // namespace platform
