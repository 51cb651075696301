#pragma once
// The look of the screens, read from the content's interface.json (docs/content-format.md):
// for an element path (the holder's field names joined by '.', list entries by index, as the
// automation's ui. paths) its rectangle, colours, caption and font size. Applied after the
// builder has made the elements; whatever the file does not name keeps the builder's
// automatic placement. The file is appearance only: every fault in it is a warning.
//
//   InterfaceLayout layout = InterfaceLayout::Load(content.folder / "interface.json", warnings);
//   layout.Apply(holderNode, warnings);
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/json/JsonValue.h"

namespace app {

inline constexpr std::string_view kInterfaceLayoutFile = "interface.json";

class InterfaceLayout {
 public:
  struct Entry {
    std::string path;
    // "a.b.*": the style goes to every element below a.b instead of to a.b itself.
    bool below = false;
    std::optional<platform::Vec2> anchorMin, anchorMax, pivot, size, position;
    std::optional<platform::Color> color, textColor;
    std::optional<std::string> caption;
    // Words shown just above the element, for read-outs the game fills with bare figures.
    std::optional<std::string> label;
    std::optional<int32_t> fontSize;
    std::optional<bool> sliced;
    std::optional<int32_t> alignment;
    // Another element's path: the element moves below it (a dialog's buttons below the
    // dialog, so that hiding the dialog hides them too).
    std::optional<std::string> parent;
  };

  // A missing file is an empty layout; an unreadable one is an empty layout and a warning.
  static InterfaceLayout Load(const std::filesystem::path& file,
                              std::vector<std::string>& warnings);
  static InterfaceLayout FromJson(platform::JsonValue document, std::vector<std::string>& warnings);

  // Applies the entries in file order (a later entry wins) to the tree below root, whose
  // children are the holder's top-level records. Paths that reach nothing are warnings, except
  // list entries past the end of a list this scene keeps shorter.
  void Apply(platform::SceneObject& root, std::vector<std::string>& warnings) const;

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Reads folder/interface.json and applies it below the screen holder's node; every fault in
// the file goes to the log as a warning.
void ApplyInterfaceLayout(platform::SceneObject& holderNode, const std::filesystem::path& folder,
                          platform::Log& log);

}  // namespace app
