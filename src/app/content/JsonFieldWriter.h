#pragma once
// The reverse of JsonFieldReader: any described record or component as a JSON object, with
// the same names and forms (enumerations by name, vectors as lists of numbers). References
// are left out: they are scene wiring, not content.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Fields.h"

namespace app {

class JsonFieldWriter final : public platform::FieldVisitor {
 public:
  template <class T>
  static nlohmann::json Write(T& source) {
    JsonFieldWriter w;
    source.Describe(platform::Fields(w));
    return std::move(w.root_);
  }

  void Value(std::string_view name, int32_t& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, v); }
  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
  void Value(std::string_view name, platform::Vec2& v) override { Put(name, {v.x, v.y}); }
  void Value(std::string_view name, platform::Vec3& v) override { Put(name, {v.x, v.y, v.z}); }
  void Value(std::string_view name, platform::Quat& v) override { Put(name, {v.x, v.y, v.z, v.w}); }
  void Value(std::string_view name, platform::Color& v) override {
    Put(name, {v.r, v.g, v.b, v.a});
  }
  void Enum(std::string_view name, int32_t& v, std::span<const platform::EnumName> names) override;
  void Reference(std::string_view, platform::HandleBase&) override {}
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override { stack_.pop_back(); }
  bool BeginList(std::string_view name, size_t& count) override;
  void EndList() override { stack_.pop_back(); }

 private:
  JsonFieldWriter() : root_(nlohmann::json::object()) { stack_.push_back(&root_); }
  nlohmann::json& Put(std::string_view name, nlohmann::json value);

  nlohmann::json root_;
  std::vector<nlohmann::json*> stack_;
};

}  // namespace app
