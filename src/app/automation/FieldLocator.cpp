/*
 * Finds one field by letting an object describe itself to a visitor that compares each name with
 * the next one in the path. LocateField runs the description once; matched records and lists lead
 * one name deeper, and the first find or dead end settles the result. From then on Match refuses
 * everything, so the rest of the description passes without effect. A path that ends on a list
 * switches to collecting, where entries are joined instead of matched. FormatField turns an
 * address and type into text, both here and for later direct reads.
 */
#include "app/automation/FieldLocator.h"

#include "app/automation/ValueText.h"

namespace app {

namespace {

// The letters stand in the order of FormatField's arrays, so a letter's position here is the part
// index there. The default serves Quat.
std::string_view PartNames(FieldType type) {
  switch (type) {
    case FieldType::Vec2:
      return "xy";
    case FieldType::Vec3:
      return "xyz";
    case FieldType::Color:
      return "rgba";
    default:
      return "xyzw";
  }
}

// depth_ counts the names matched by entered records and lists, so names_[depth_] is the next one
// wanted. It is never lowered, because leaving an entered record or list settles the result.
class Locator final : public platform::FieldVisitor {
 public:
  explicit Locator(std::span<const std::string> names) : names_(names) {}
  Located result;

  void Value(std::string_view n, int32_t& v) override { Scalar(n, &v, FieldType::Int); }
  void Value(std::string_view n, float& v) override { Scalar(n, &v, FieldType::Float); }
  void Value(std::string_view n, bool& v) override { Scalar(n, &v, FieldType::Bool); }
  void Value(std::string_view n, std::string& v) override { Scalar(n, &v, FieldType::Text); }
  void Value(std::string_view n, platform::Vec2& v) override { Parts(n, &v, FieldType::Vec2); }
  void Value(std::string_view n, platform::Vec3& v) override { Parts(n, &v, FieldType::Vec3); }
  void Value(std::string_view n, platform::Quat& v) override { Parts(n, &v, FieldType::Quat); }
  void Value(std::string_view n, platform::Color& v) override { Parts(n, &v, FieldType::Color); }
  void Enum(std::string_view n, int32_t& v, std::span<const platform::EnumName> names) override {
    if (!collecting_ && !Match(n)) return;
    // The number itself is the text when no name has this value; if several do, the last one wins.
    std::string text = FormatInt(v);
    for (const auto& e : names)
      if (e.value == v) text = std::string(e.name);
    // Read through a copy: the field's own address is not known here.
    Scalar(n, &text, FieldType::Text);
    // Scalar may have stored the address of the local text, which ends with this call. Null makes
    // CompiledWalk walk here again on each read.
    result.address = nullptr;
  }
  void Reference(std::string_view n, platform::HandleBase& h) override {
    if (collecting_) {
      scalarList_ = false;
      return;
    }
    if (!Match(n)) return;
    // Names may be left over here, unlike after a scalar: consumed tells the caller where to go on
    // in the target.
    Finish(Located::Kind::Reference, depth_ + 1);
    result.target = h.Target();
    if (!inList_) result.handle = &h;
  }
  bool BeginRecord(std::string_view n) override {
    if (collecting_) {
      scalarList_ = false;
      return false;
    }
    if (!Match(n)) return false;
    ++depth_;
    if (depth_ == names_.size()) {
      Finish(Located::Kind::Record, depth_);
      return false;
    }
    return true;
  }
  void EndRecord() override {
    // Only matched records are entered: a walk that leaves one without a find has failed.
    if (!done_) Finish(Located::Kind::Missing, depth_);
  }
  bool BeginList(std::string_view n, size_t&) override {
    if (collecting_) {
      scalarList_ = false;
      return false;
    }
    if (!Match(n)) return false;
    ++depth_;
    inList_ = true;  // what lies inside may move when the list changes
    // A path ending on the list name collects all entries; with one more name, that name is
    // matched against the entries instead.
    if (depth_ == names_.size()) {
      collecting_ = true;
      scalarList_ = true;
    }
    return true;
  }
  void EndList() override {
    if (collecting_) {
      collecting_ = false;
      // Entries 3, 5 and 8 give "3,5,8", and an empty list gives an empty value. A single record,
      // reference, vector or nested list among the entries makes the whole list Missing. No
      // address is set in either case.
      if (scalarList_) {
        Finish(Located::Kind::Value, depth_);
        result.text = std::move(joined_);
      } else {
        Finish(Located::Kind::Missing, depth_);
      }
      return;
    }
    if (!done_) Finish(Located::Kind::Missing, depth_);
  }

 private:
  // done_ comes first, so of two fields with the same name the first one described wins. The depth
  // test guards the index.
  bool Match(std::string_view n) const {
    return !done_ && depth_ < names_.size() && names_[depth_] == n;
  }
  void Finish(Located::Kind kind, size_t consumed) {
    done_ = true;
    result.kind = kind;
    result.consumed = consumed;
  }
  void Scalar(std::string_view n, void* address, FieldType type) {
    if (collecting_) {
      // Counts entries instead of testing joined_ for emptiness, so an empty first text still gets
      // its comma: "" and "a" give ",a".
      if (entries_++ > 0) joined_ += ',';
      joined_ += FormatField(address, type, -1);
      return;
    }
    if (!Match(n)) return;
    if (depth_ + 1 == names_.size()) {
      Finish(Located::Kind::Value, depth_ + 1);
      result.text = FormatField(address, type, -1);
      Place(address, type, -1);
    } else {
      // A scalar has no parts, so a further name after it leads nowhere.
      Finish(Located::Kind::Missing, depth_ + 1);
    }
  }
  void Parts(std::string_view n, void* address, FieldType type) {
    if (collecting_) {
      scalarList_ = false;
      return;
    }
    if (!Match(n)) return;
    if (depth_ + 1 == names_.size()) {
      Finish(Located::Kind::Value, depth_ + 1);
      result.text = FormatField(address, type, -1);
      Place(address, type, -1);
      return;
    }
    const std::string_view partNames = PartNames(type);
    const std::string& part = names_[depth_ + 1];
    // For a colour, b gives 2. The length test keeps an empty name from being indexed and turns
    // away longer ones such as "xy".
    size_t i = part.size() == 1 ? partNames.find(part[0]) : std::string_view::npos;
    // A part must be the last name: position.x.y is Missing.
    if (i == std::string_view::npos || depth_ + 2 != names_.size()) {
      Finish(Located::Kind::Missing, depth_ + 1);
      return;
    }
    Finish(Located::Kind::Value, depth_ + 2);
    result.text = FormatField(address, type, static_cast<int>(i));
    Place(address, type, static_cast<int>(i));
  }
  void Place(void* address, FieldType type, int part) {
    // The text is already set, but the address stays null, which tells the caller not to keep it.
    if (inList_) return;
    result.address = address;
    result.type = type;
    result.part = part;
  }

  std::span<const std::string> names_;
  size_t depth_ = 0;
  bool done_ = false;
  bool collecting_ = false;
  bool inList_ = false;
  bool scalarList_ = false;
  size_t entries_ = 0;
  std::string joined_;
};

}  // namespace

// The address must hold an object of exactly this type, as the casts are unchecked. A part must be
// below the type's number of parts; a negative one means the whole, and Int, Float, Bool and Text
// ignore it.
std::string FormatField(const void* address, FieldType type, int part) {
  auto parts = [part](const float* f, size_t count) {
    return part < 0 ? FormatVec(f, count) : FormatFloat(f[part]);
  };
  switch (type) {
    case FieldType::Int:
      return FormatInt(*static_cast<const int32_t*>(address));
    case FieldType::Float:
      return FormatFloat(*static_cast<const float*>(address));
    case FieldType::Bool:
      return FormatBool(*static_cast<const bool*>(address));
    case FieldType::Text:
      return *static_cast<const std::string*>(address);
    case FieldType::Vec2: {
      const auto& v = *static_cast<const platform::Vec2*>(address);
      const float f[2] = {v.x, v.y};
      return parts(f, 2);
    }
    case FieldType::Vec3: {
      const auto& v = *static_cast<const platform::Vec3*>(address);
      const float f[3] = {v.x, v.y, v.z};
      return parts(f, 3);
    }
    case FieldType::Quat: {
      const auto& v = *static_cast<const platform::Quat*>(address);
      const float f[4] = {v.x, v.y, v.z, v.w};
      return parts(f, 4);
    }
    case FieldType::Color: {
      const auto& v = *static_cast<const platform::Color*>(address);
      const float f[4] = {v.r, v.g, v.b, v.a};
      return parts(f, 4);
    }
  }
  return {};
}

Located LocateField(const std::function<void(platform::Fields)>& describe,
                    std::span<const std::string> names) {
  // Without names nothing is described and the result is Missing with consumed 0, the same as when
  // no field matches.
  if (names.empty()) return {};
  Locator locator(names);
  describe(platform::Fields(locator));
  return locator.result;
}

}  // namespace app
