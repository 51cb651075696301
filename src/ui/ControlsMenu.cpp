/*
 * Runs the page on which the player rebinds keys. BindControls wires the buttons once; a key
 * button leads to Capture, which asks the key map for the next key, and TakeKey then assigns,
 * stores and applies it. capturingRow holds the state of that wait. Refresh redraws the page from
 * it and the stored keys, so a change must be stored before Refresh can show it.
 */
#include "ui/ControlsMenu.h"

#include "audio_text/LocalizationManager.h"
#include "audio_text/SoundManager.h"
#include "platform/core/Runtime.h"
#include "platform/ui/KeyMap.h"
#include "ui/ControlBindings.h"
#include "ui/UIHelp.h"

namespace game {

namespace {

constexpr std::string_view kWaitingCaption = "...";

// The caption of a button made by the interface builder: its child text.
void SetCaption(const platform::Handle<platform::Button>& button, std::string_view words) {
  if (platform::Button* b = button.Get()) {
    if (auto* text = b->object().GetComponentInChildren<platform::Text>(true)) text->text = words;
  }
}

void SetText(const platform::Handle<platform::Text>& text, std::string_view words) {
  if (platform::Text* t = text.Get()) t->text = words;
}

}  // namespace

// Row i stands for action i of kActions; Capture, TakeKey and Refresh rely on this order.
ControlsMenu::ControlsMenu() {
  page.rows.resize(Controls::kActions.size());
  for (size_t i = 0; i < page.rows.size(); ++i) page.rows[i].action = Controls::kActions[i].name;
}

void ControlsMenu::Describe(platform::Fields f) {
  f("openButton", openButton)("page", page)("capturingRow", capturingRow);
}

void ControlsMenu::OnDisable() { StopWaiting(); }

void ControlsMenu::BindControls(platform::AudioSource* click) {
  // A second pass would add every listener again, so one click would act twice.
  if (bound_) return;
  bound_ = true;
  click_ = click;
  // Listeners hold a handle and look the menu up at each click, so one that outlives the menu does
  // nothing.
  platform::Handle<ControlsMenu> self(*this);
  auto wire = [&](const platform::Handle<platform::Button>& button, auto action) {
    if (platform::Button* b = button.Get()) {
      b->onClick.AddListener([self, action] {
        if (ControlsMenu* menu = self.Get()) {
          menu->PlayClick();
          action(*menu);
        }
      });
    }
  };
  wire(openButton, [](ControlsMenu& m) { m.Open(); });
  wire(page.backButton, [](ControlsMenu& m) { m.Close(); });
  wire(page.restoreButton, [](ControlsMenu& m) { m.RestoreDefaults(); });
  for (size_t i = 0; i < page.rows.size(); ++i) {
    const auto row = static_cast<int32_t>(i);
    wire(page.rows[i].keyButton, [row](ControlsMenu& m) { m.Capture(row); });
  }
  if (auto* keys = runtime().module<platform::KeyMap>()) {
    if (platform::Button* back = page.backButton.Get())
      keys->BindElement(Controls::kPause, *this, back->object());
  }
}

void ControlsMenu::Open() {
  Refresh();
  UIHelp::Activate(page.mainObject);
}

void ControlsMenu::Close() {
  // Ends the wait first, so that a key pressed after the page closes is not taken as a binding.
  StopWaiting();
  UIHelp::SwitchNode(page.mainObject, false);
}

void ControlsMenu::Capture(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(page.rows.size())) return;
  // A click on a different row goes on below: the wait moves there, and Refresh gives the earlier
  // row its key caption back.
  if (capturingRow == row) {
    StopWaiting();
    Refresh();
    return;
  }
  auto* keys = runtime().module<platform::KeyMap>();
  if (keys == nullptr) return;
  capturingRow = row;
  platform::Handle<ControlsMenu> self(*this);
  keys->CaptureNextKey(*this, [self, row](std::string_view key) {
    if (ControlsMenu* menu = self.Get()) menu->TakeKey(row, key);
  });
  Refresh();
}

void ControlsMenu::TakeKey(int32_t row, std::string_view key) {
  // Cleared whether or not a key came, so Refresh shows the key again instead of the waiting
  // caption. An empty key changes no binding.
  capturingRow = -1;
  if (!key.empty()) {
    platform::Runtime& rt = runtime();
    // Assign needs the keys of all actions, as it may have to swap with another one.
    Controls::KeyBindings keys = Controls::Load(rt);
    if (Controls::Assign(keys, static_cast<size_t>(row), key)) {
      Controls::Store(rt, keys);
      Controls::Apply(rt, keys);
    }
  }
  Refresh();
}

void ControlsMenu::RestoreDefaults() {
  // A key still awaited could otherwise change the defaults just stored.
  StopWaiting();
  const Controls::KeyBindings keys = Controls::Defaults();
  Controls::Store(runtime(), keys);
  Controls::Apply(runtime(), keys);
  Refresh();
}

void ControlsMenu::StopWaiting() {
  // Without a wait there is nothing to cancel, so Close and OnDisable can call this at any time.
  if (capturingRow < 0) return;
  capturingRow = -1;
  if (auto* keys = runtime().module<platform::KeyMap>()) keys->CancelCapture();
}

void ControlsMenu::Refresh() {
  const Controls::KeyBindings keys = Controls::Load(runtime());
  SetText(page.title, LocalizationManager::Localized("controls"));
  for (size_t i = 0; i < page.rows.size() && i < Controls::kActions.size(); ++i) {
    const Controls::Action& action = Controls::kActions[i];
    Row& row = page.rows[i];
    SetText(row.label, LocalizationManager::Localized(action.label));
    SetCaption(row.keyButton, static_cast<int32_t>(i) == capturingRow ? kWaitingCaption : keys[i]);
    SetText(row.padText, Controls::PadCaption(action));
  }
  SetText(page.hint,
          LocalizationManager::Localized(capturingRow >= 0 ? "press_a_key" : "controls_hint"));
}

void ControlsMenu::PlayClick() {
  if (!SoundManager::Sound(runtime())) return;
  if (platform::AudioSource* click = click_.Get()) click->Play();
}

}  // namespace game
