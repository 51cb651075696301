#pragma once
// One description per record: each record and component lists its fields once,
//   void Describe(platform::Fields f) { f("MaxSpeed", MaxSpeed)("Acceleration", Acceleration); }
// and that single list serves the content loader, the automation paths, cloning and test output.
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

struct EnumName {
  std::string_view name;
  int32_t value;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Value(std::string_view name, int32_t& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  virtual void Value(std::string_view name, Vec2& v) = 0;
  virtual void Value(std::string_view name, Vec3& v) = 0;
  virtual void Value(std::string_view name, Quat& v) = 0;
  virtual void Value(std::string_view name, Color& v) = 0;
  virtual void Enum(std::string_view name, int32_t& v, std::span<const EnumName> names) = 0;
  virtual void Reference(std::string_view name, HandleBase& h) = 0;
  // A nested record; false skips it.
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  // A list; the visitor may change count (a loader does), and the list is resized to it.
  virtual bool BeginList(std::string_view name, size_t& count) = 0;
  virtual void EndList() = 0;
};

// A visitor that ignores everything; derive and override what matters.
class FieldVisitorBase : public FieldVisitor {
 public:
  void Value(std::string_view, int32_t&) override {}
  void Value(std::string_view, float&) override {}
  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, std::string&) override {}
  void Value(std::string_view, Vec2&) override {}
  void Value(std::string_view, Vec3&) override {}
  void Value(std::string_view, Quat&) override {}
  void Value(std::string_view, Color&) override {}
  void Enum(std::string_view, int32_t&, std::span<const EnumName>) override {}
  void Reference(std::string_view, HandleBase&) override {}
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}
  bool BeginList(std::string_view, size_t&) override { return true; }
  void EndList() override {}
};

class Fields;

template <class T>
concept DescribedRecord = requires(T& t, Fields f) {
  t.Describe(f);
};

// Enumerations are described by a free function found next to them:
//   std::span<const platform::EnumName> EnumNames(MyEnum);
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) {
  { EnumNames(t) } -> std::convertible_to<std::span<const EnumName>>;
};

template <class T>
void Visit(FieldVisitor& v, std::string_view name, T& field);

class Fields {
 public:
  explicit Fields(FieldVisitor& v) : v_(v) {}
  template <class T>
  Fields& operator()(std::string_view name, T& field) {
    Visit(v_, name, field);
    return *this;
  }
  FieldVisitor& visitor() const { return v_; }

 private:
  FieldVisitor& v_;
};

// Index names of list entries ("0", "1", ...) without allocating.
struct IndexName {
  char buf[12];
  std::string_view view;
  explicit IndexName(size_t i) {
    auto r = std::to_chars(buf, buf + sizeof buf, i);
    view = std::string_view(buf, static_cast<size_t>(r.ptr - buf));
  }
};

template <class T>
void Visit(FieldVisitor& v, std::string_view name, T& field) {
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> || std::is_same_v<T, Color>) {
    v.Value(name, field);
  } else if constexpr (NamedEnum<T>) {
    auto raw = static_cast<int32_t>(field);
    v.Enum(name, raw, EnumNames(field));
    field = static_cast<T>(raw);
  } else if constexpr (std::is_base_of_v<HandleBase, T>) {
    v.Reference(name, field);
  } else if constexpr (DescribedRecord<T>) {
    if (v.BeginRecord(name)) {
      field.Describe(Fields(v));
      v.EndRecord();
    }
  } else if constexpr (requires {
                         typename T::value_type;
                         field.resize(size_t{});
                       }) {
    size_t n = field.size();
    if (v.BeginList(name, n)) {
      if (n != field.size()) field.resize(n);
      for (size_t i = 0; i < field.size(); ++i) {
        IndexName idx(i);
        Visit(v, idx.view, field[i]);
      }
      v.EndList();
    }
  } else {
    static_assert(sizeof(T) == 0, "this field type has no description");
  }
}

}  // namespace platform
