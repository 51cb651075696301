#pragma once
// Small writes to screen elements that may be unset: an unset element is skipped.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIHelp.h"

namespace game::MenuElements {

inline void SetText(const platform::Handle<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.Get()) t->text = value;
}

inline void SetInteractable(const platform::Handle<platform::Button>& button, bool interactable) {
  if (platform::Button* b = button.Get()) b->SetInteractable(interactable);
}

// The button's one click listener from now on.
inline void SetOnlyListener(const platform::Handle<platform::Button>& button,
                            platform::Event<>::Listener listener) {
  if (platform::Button* b = button.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(listener));
  }
}

}  // namespace game::MenuElements
