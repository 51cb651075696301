#pragma once
// A localized sentence with one number in it, shown on a text and kept up to date when the
// language changes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/LocalizedString.h"
#include "platform/ui/Text.h"

namespace game {

class ChangeDynamicText : public platform::ComponentOf<ChangeDynamicText> {
 public:
  static constexpr std::string_view kTypeName = "ChangeDynamicText";

  platform::LocalizedString localizedString;
  platform::Handle<platform::Text> textComp;

  void Describe(platform::Fields f) override {
    f("localizedString", localizedString)("textComp", textComp);
  }
  void OnEnable() override;
  void OnDisable() override;

  // Puts s into the sentence and shows it again.
  void addValue(int32_t s);
  // Shows the formatted sentence.
  void UpdateText(const std::string& value);

 private:
  platform::LocalizedString::Id subscription_ = 0;
};

}  // namespace game
