#pragma once
// A read-only view of one value in a parsed JsonDocument: its kind, its scalar, its list entries
// and object members. Cheap to copy; valid while the document lives. A view of a member that
// is not there is "absent" (present() is false) and reads as nothing.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class JsonValue {
 public:
  enum class Kind { Absent, Null, Bool, Integer, Fraction, Text, List, Object };
  // How a number fits a whole-number range.
  enum class Fit { Fits, Fraction, OutOfRange, NotANumber };

  JsonValue() = default;
  explicit JsonValue(const nlohmann::json* node) : node_(node) {}

  Kind kind() const;
  bool present() const { return node_ != nullptr; }
  bool IsObject() const { return kind() == Kind::Object; }
  bool IsList() const { return kind() == Kind::List; }
  bool IsText() const { return kind() == Kind::Text; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsNumber() const { return kind() == Kind::Integer || kind() == Kind::Fraction; }
  // "an integer", "text", "a list", ...: for messages.
  const char* KindName() const;

  // The scalar; a value of another kind reads as false, 0 or empty text.
  bool AsBool() const;
  double AsDouble() const;
  std::string_view AsText() const;
  // A whole number within [min, max] (280.0 counts as whole, 2.5 does not).
  Fit Whole(int64_t min, int64_t max, int64_t& out) const;

  // Entries of a list or members of an object; 0 for anything else.
  size_t size() const;
  // A list entry; absent past the end or when this is no list.
  JsonValue operator[](size_t index) const;
  // An object member; absent when missing or when this is no object.
  JsonValue Member(std::string_view name) const;
  bool Has(std::string_view name) const { return Member(name).present(); }
  // Calls fn(name, value) for every member of an object, in name order.
  template <class F>
  void ForEachMember(F&& fn) const {
    VisitMembers(&fn, [](void* f, std::string_view name, JsonValue value) {
      (*static_cast<std::remove_reference_t<F>*>(f))(name, value);
    });
  }

  // The value as compact JSON text (for messages: "expected an integer, got 2.5").
  std::string ToText() const;

 private:
  void VisitMembers(void* fn, void (*call)(void*, std::string_view, JsonValue)) const;

  const nlohmann::json* node_ = nullptr;
};

}  // namespace platform
