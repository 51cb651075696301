#pragma once
// The controls page of the settings: one row per action with its name, the keyboard key the
// player chose and the controller's buttons. A click on a key waits for the next key pressed
// and gives it to the action (an action that had that key takes the old one in exchange; the
// cancel key Escape keeps the old one); "Restore defaults" brings back the keys of a fresh
// install. The keys are stored with the other settings (ControlBindings.h) at once and hold in
// every scene. The page sits over the settings page, in the menu and in a race's pause.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class ControlsMenu : public platform::ComponentOf<ControlsMenu> {
 public:
  static constexpr std::string_view kTypeName = "ControlsMenu";

  struct Row {
    std::string action;  // the action's name (ControlBindings.h)
    platform::Handle<platform::Text> label;
    platform::Handle<platform::Button> keyButton;  // shows the key; a click asks for a new one
    platform::Handle<platform::Text> padText;      // the controller's buttons

    void Describe(platform::Fields f) {
      f("action", action)("label", label)("keyButton", keyButton)("padText", padText);
    }
  };

  struct Page {
    platform::Handle<platform::SceneObject> mainObject;
    // Covers the settings page: taps and keys reach only the controls page while it shows.
    platform::Handle<platform::Image> background;
    platform::Handle<platform::Text> title;
    std::vector<Row> rows;
    platform::Handle<platform::Text> hint;
    platform::Handle<platform::Button> restoreButton;
    platform::Handle<platform::Button> backButton;

    void Describe(platform::Fields f) {
      f("mainObject", mainObject)("background", background)("title", title)("rows", rows)(
          "hint", hint)("restoreButton", restoreButton)("backButton", backButton);
    }
  };

  platform::Handle<platform::Button> openButton;  // on the settings page
  Page page;
  int32_t capturingRow = -1;  // the row waiting for a key; -1 while none waits

  // One row per action.
  ControlsMenu();

  void Describe(platform::Fields f) override;
  // Leaving the settings page ends a wait for a key.
  void OnDisable() override;

  // The page's own wiring, done once by the scene that lays it out: the buttons, and the pause
  // key on the page's back button. click: the interface's click sound (may be null).
  void BindControls(platform::AudioSource* click);

  void Open();
  void Close();
  // Waits for the row's new key; a second click on the waiting row stops waiting.
  void Capture(int32_t row);
  void RestoreDefaults();
  // Shows each action's name, key and buttons and the line below them.
  void Refresh();

 private:
  void TakeKey(int32_t row, std::string_view key);
  void StopWaiting();
  void PlayClick();

  platform::Handle<platform::AudioSource> click_;
  bool bound_ = false;
};

}  // namespace game
