#include "app/automation/FieldLocator.h"

#include "app/automation/ValueText.h"

namespace app {

namespace {

class Locator final : public platform::FieldVisitor {
 public:
  explicit Locator(std::span<const std::string> names) : names_(names) {}
  Located result;

  void Value(std::string_view n, int32_t& v) override { Scalar(n, FormatInt(v)); }
  void Value(std::string_view n, float& v) override { Scalar(n, FormatFloat(v)); }
  void Value(std::string_view n, bool& v) override { Scalar(n, FormatBool(v)); }
  void Value(std::string_view n, std::string& v) override { Scalar(n, v); }
  void Value(std::string_view n, platform::Vec2& v) override {
    const float f[2] = {v.x, v.y};
    Parts(n, f, 2, "xy");
  }
  void Value(std::string_view n, platform::Vec3& v) override {
    const float f[3] = {v.x, v.y, v.z};
    Parts(n, f, 3, "xyz");
  }
  void Value(std::string_view n, platform::Quat& v) override {
    const float f[4] = {v.x, v.y, v.z, v.w};
    Parts(n, f, 4, "xyzw");
  }
  void Value(std::string_view n, platform::Color& v) override {
    const float f[4] = {v.r, v.g, v.b, v.a};
    Parts(n, f, 4, "rgba");
  }
  void Enum(std::string_view n, int32_t& v, std::span<const platform::EnumName> names) override {
    std::string text = FormatInt(v);
    for (const auto& e : names)
      if (e.value == v) text = std::string(e.name);
    Scalar(n, text);
  }
  void Reference(std::string_view n, platform::HandleBase& h) override {
    if (collecting_) {
      scalarList_ = false;
      return;
    }
    if (!Match(n)) return;
    Finish(Located::Kind::Reference, depth_ + 1);
    result.target = h.Target();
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
    if (depth_ == names_.size()) {
      collecting_ = true;
      scalarList_ = true;
    }
    return true;
  }
  void EndList() override {
    if (collecting_) {
      collecting_ = false;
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
  bool Match(std::string_view n) const {
    return !done_ && depth_ < names_.size() && names_[depth_] == n;
  }
  void Finish(Located::Kind kind, size_t consumed) {
    done_ = true;
    result.kind = kind;
    result.consumed = consumed;
  }
  void Scalar(std::string_view n, std::string text) {
    if (collecting_) {
      if (entries_++ > 0) joined_ += ',';
      joined_ += text;
      return;
    }
    if (!Match(n)) return;
    if (depth_ + 1 == names_.size()) {
      Finish(Located::Kind::Value, depth_ + 1);
      result.text = std::move(text);
    } else {
      Finish(Located::Kind::Missing, depth_ + 1);
    }
  }
  void Parts(std::string_view n, const float* f, size_t count, std::string_view partNames) {
    if (collecting_) {
      scalarList_ = false;
      return;
    }
    if (!Match(n)) return;
    if (depth_ + 1 == names_.size()) {
      Finish(Located::Kind::Value, depth_ + 1);
      result.text = FormatVec(f, count);
      return;
    }
    const std::string& part = names_[depth_ + 1];
    size_t i = part.size() == 1 ? partNames.find(part[0]) : std::string_view::npos;
    if (i == std::string_view::npos || depth_ + 2 != names_.size()) {
      Finish(Located::Kind::Missing, depth_ + 1);
      return;
    }
    Finish(Located::Kind::Value, depth_ + 2);
    result.text = FormatFloat(f[i]);
  }

  std::span<const std::string> names_;
  size_t depth_ = 0;
  bool done_ = false;
  bool collecting_ = false;
  bool scalarList_ = false;
  size_t entries_ = 0;
  std::string joined_;
};

}  // namespace

Located LocateField(const std::function<void(platform::Fields)>& describe,
                    std::span<const std::string> names) {
  if (names.empty()) return {};
  Locator locator(names);
  describe(platform::Fields(locator));
  return locator.result;
}

}  // namespace app
