#pragma once
// A fixed caption of the interface (a button's words, a label, a hint) looked up by key in the
// game's string table, shown on its text and written again whenever the language changes. It
// follows the language from its first enable until it is destroyed, hidden or not, so that
// showing it again (a race's notice) needs no new lookup.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/LocalizedString.h"
#include "platform/ui/Text.h"

namespace platform {
class SceneObject;
}

namespace game {

class LocalizedText : public platform::ComponentOf<LocalizedText> {
 public:
  static constexpr std::string_view kTypeName = "LocalizedText";

  platform::LocalizedString localizedString;
  platform::Handle<platform::Text> textComp;

  // The table of the interface layout's captions and labels, keyed by their English words.
  static constexpr std::string_view kInterfaceTable = "Interface";

  // Puts a localized caption of the key of the table on the text (on its object); a text
  // that has one already changes its key.
  static LocalizedText& Attach(platform::Text& text, std::string_view key,
                               std::string_view table = "New Table");

  LocalizedText() = default;
  // A copy follows nothing yet.
  LocalizedText(const LocalizedText& o)
      : ComponentOf(o), localizedString(o.localizedString), textComp(o.textComp) {}

  void Describe(platform::Fields f) override {
    f("localizedString", localizedString)("textComp", textComp);
  }
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Follows the table entry the caption has now.
  void Subscribe();
  void Unsubscribe();

  platform::LocalizedString::Id subscription_ = 0;
};

}  // namespace game
