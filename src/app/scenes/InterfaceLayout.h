#pragma once
// The look of the screens, read from the content's interface.json (docs/content-format.md):
// for an element path (the holder's field names joined by '.', list entries by index, as the
// automation's ui. paths) its rectangle, colours, caption and font size. Applied after the
// builder has made the elements; whatever the file does not name keeps the builder's
// automatic placement. The file is appearance only: every fault in it is a warning. Content
// without the file shows the shipped look, built into the program.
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
    // A halo round the words of a text, a button's caption or a label, so they read over
    // the scene.
    std::optional<platform::Color> outline;
    // A button's caption, or the words of a dialog or picture the game never writes itself.
    std::optional<std::string> caption;
    // Words shown just above the element, for read-outs the game fills with bare figures;
    // with labelAlignment they stand inside the element's own rectangle instead (a row's
    // name beside its figure).
    std::optional<std::string> label;
    std::optional<int32_t> labelAlignment;
    std::optional<int32_t> fontSize;
    std::optional<bool> sliced;
    std::optional<int32_t> alignment;
    // A button's look while it is the selected one (the chosen quality); its image's colour
    // becomes the colour of its other states.
    std::optional<platform::Color> selectedColor;
    // A button's look while it cannot be pressed because it is the current one (the shop's
    // kind on show): this colour, instead of the greyed-out look.
    std::optional<platform::Color> currentColor;
    // A gauge: how it fills, and the colour of the bar behind it (the empty part).
    std::optional<int32_t> fillMethod, fillOrigin;
    std::optional<platform::Color> track;
    // A symbol (SpriteShape) the element's image shows: a padlock, a tick, a frame...
    std::optional<int32_t> sprite;
    // A backdrop of this colour behind the element that covers the whole screen.
    std::optional<platform::Color> backdrop;
    // Another element's path: the element moves below it (a dialog's buttons below the
    // dialog, so that hiding the dialog hides them too).
    std::optional<std::string> parent;

    bool operator==(const Entry&) const = default;
  };

  // A missing file is an empty layout; an unreadable one is an empty layout and a warning.
  static InterfaceLayout Load(const std::filesystem::path& file,
                              std::vector<std::string>& warnings);
  static InterfaceLayout FromJson(platform::JsonValue document, std::vector<std::string>& warnings);
  // The shipped look built into the program: what FromJson gives for the shipped file, made
  // into a table when the program is built (LayoutTableTool.cpp), so it costs no reading.
  // Load takes it too for a file whose text is the shipped one.
  static InterfaceLayout BuiltIn(std::vector<std::string>& warnings);

  // Applies the entries in file order (a later entry wins) to the tree below root, whose
  // children are the holder's top-level records. Paths name elements as the builder placed
  // them, also once an entry has moved one below another. Paths that reach nothing are
  // warnings, except list entries past the end of a list this scene keeps shorter.
  void Apply(platform::SceneObject& root, std::vector<std::string>& warnings) const;

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Applies the content's interface layout below the screen holder's node; every fault in the
// file, and every path of it that reaches nothing here, goes to the log as a warning.
void ApplyInterfaceLayout(platform::SceneObject& holderNode, const InterfaceLayout& layout,
                          const std::vector<std::string>& layoutWarnings, platform::Log& log);

}  // namespace app
