/*
 * Reads a node of a parsed JSON tree through a pointer that may be null, without copying the node.
 * Null and type checks come first, so the library's typed accessors, which throw on a mismatch,
 * run only on a matching node. The scalar reads rest on kind(), while whole numbers, entries and
 * members ask the node directly. Views handed out point into the same tree.
 */
#include "platform/json/JsonValue.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

using nlohmann::json;

JsonValue::Kind JsonValue::kind() const {
  if (node_ == nullptr) return Kind::Absent;
  switch (node_->type()) {
    case json::value_t::boolean:
      return Kind::Bool;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return Kind::Integer;
    case json::value_t::number_float:
      return Kind::Fraction;
    case json::value_t::string:
      return Kind::Text;
    case json::value_t::array:
      return Kind::List;
    case json::value_t::object:
      return Kind::Object;
    default:
      return Kind::Null;
  }
}

const char* JsonValue::KindName() const {
  switch (kind()) {
    case Kind::Absent:
      return "nothing";
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a bool";
    case Kind::Integer:
      return "an integer";
    case Kind::Fraction:
      return "a number with a fraction";
    case Kind::Text:
      return "text";
    case Kind::List:
      return "a list";
    case Kind::Object:
      return "an object";
  }
  return "an unsupported value";
}

bool JsonValue::AsBool() const { return IsBool() && node_->get<bool>(); }

double JsonValue::AsDouble() const { return IsNumber() ? node_->get<double>() : 0.0; }

std::string_view JsonValue::AsText() const {
  return IsText() ? std::string_view(node_->get_ref<const std::string&>()) : std::string_view{};
}

JsonValue::Fit JsonValue::Whole(int64_t min, int64_t max, int64_t& out) const {
  if (node_ == nullptr) return Fit::NotANumber;
  if (node_->is_number_unsigned()) {
    const auto u = node_->get<uint64_t>();
    // A negative max is settled first: cast to unsigned, -1 would become the largest uint64_t and
    // let every value through.
    if (max < 0 || u > static_cast<uint64_t>(max)) return Fit::OutOfRange;
    out = static_cast<int64_t>(u);
    // out is already written here, even when the value lies below min, so only the returned Fit
    // tells whether it counts.
    return static_cast<int64_t>(u) < min ? Fit::OutOfRange : Fit::Fits;
  }
  // The library's test is also true for unsigned nodes, so the unsigned branch has to come before
  // this one.
  if (node_->is_number_integer()) {
    const auto i = node_->get<int64_t>();
    if (i < min || i > max) return Fit::OutOfRange;
    out = i;
    return Fit::Fits;
  }
  if (!node_->is_number_float()) return Fit::NotANumber;
  const double d = node_->get<double>();
  // NaN differs from its own floor and ends here as Fraction; an infinity passes and fails the
  // range test below.
  if (d != std::floor(d)) return Fit::Fraction;
  // Compared as doubles: the bounds of int64 are not all exact doubles, so stay inside them.
  if (d < static_cast<double>(min) || d > static_cast<double>(max) || d >= 0x1p63 || d < -0x1p63)
    return Fit::OutOfRange;
  out = static_cast<int64_t>(d);
  // Checked again as integers, because a bound may round when made a double: a max of
  // 9007199254740995 becomes 9007199254740996, which lets that value past the test above.
  return out < min || out > max ? Fit::OutOfRange : Fit::Fits;
}

size_t JsonValue::size() const {
  if (node_ == nullptr || !(node_->is_array() || node_->is_object())) return 0;
  return node_->size();
}

JsonValue JsonValue::operator[](size_t index) const {
  if (node_ == nullptr || !node_->is_array() || index >= node_->size()) return JsonValue();
  return JsonValue(&(*node_)[index]);
}

JsonValue JsonValue::Member(std::string_view name) const {
  if (node_ == nullptr || !node_->is_object()) return JsonValue();
  const auto& object = node_->get_ref<const json::object_t&>();
  // The library's const operator[] requires the key to exist; find also copes with a missing one.
  auto it = object.find(name);
  return it == object.end() ? JsonValue() : JsonValue(&it->second);
}

// fn is the caller's callable with its type erased and call restores it, so the header's template
// needs no full json type.
void JsonValue::VisitMembers(void* fn, void (*call)(void*, std::string_view, JsonValue)) const {
  if (node_ == nullptr || !node_->is_object()) return;
  for (const auto& [name, value] : node_->get_ref<const json::object_t&>())
    call(fn, name, JsonValue(&value));
}

}  // namespace platform
