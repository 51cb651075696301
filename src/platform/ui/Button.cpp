/*
 * Turns pointer and key events into a selection state and shows that state on the target image.
 * The event handlers only change flags or the key count and then call RefreshLook, which has
 * currentState work out the state and ApplyState put it on the image. Selection itself is held by
 * the UiModule, which isSelected asks, so the button keeps no copy of it.
 */
#include "platform/ui/Button.h"

#include <array>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"

namespace platform {

std::span<const EnumName> EnumNames(Transition) {
  // The numbers must match the enumerators' order in the header; the same goes for the
  // SelectionState names below.
  static constexpr std::array<EnumName, 3> kNames{
      {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}}};
  return kNames;
}

std::span<const EnumName> EnumNames(SelectionState) {
  static constexpr std::array<EnumName, 5> kNames{
      {{"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2}, {"Selected", 3}, {"Disabled", 4}}};
  return kNames;
}

Color ColorBlock::ColorFor(SelectionState s) const {
  switch (s) {
    case SelectionState::Highlighted:
      return highlightedColor;
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Selected:
      return selectedColor;
    case SelectionState::Disabled:
      return disabledColor;
    case SelectionState::Normal:
      break;
  }
  return normalColor;
}

Sprite* SpriteState::SpriteFor(SelectionState s) const {
  switch (s) {
    case SelectionState::Highlighted:
      return highlightedSprite.Get();
    case SelectionState::Pressed:
      return pressedSprite.Get();
    case SelectionState::Selected:
      return selectedSprite.Get();
    case SelectionState::Disabled:
      return disabledSprite.Get();
    case SelectionState::Normal:
      break;
  }
  // With no override the image shows its own sprite, which is the normal look.
  return nullptr;
}

void Button::Describe(Fields f) {
  f("interactable", interactable_)("transition", transition)("colors", colors_)(
      "spriteState", spriteState)("targetGraphic", targetGraphic)(
      "greyWhenDisabled", greyWhenDisabled)("pointerDown", pointerDown_)("pointerInside",
                                                                         pointerInside_);
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  // isSelected is true only when the module exists, so its pointer needs no check here. A button
  // that can't be used doesn't stay selected.
  if (!on && isSelected()) object().runtime().module<UiModule>()->Select(nullptr);
  RefreshLook();
}

void Button::SetColors(const ColorBlock& block) {
  colors_ = block;
  RefreshLook();
}

bool Button::isSelected() const {
  if (!attached()) return false;
  auto* ui = runtime().module<UiModule>();
  return ui != nullptr && ui->selected() == this;
}

// The order sets the priority: a selected button under the pointer reads as Selected, not
// Highlighted. A press dragged off the button stops looking pressed, while pointerDown_ stays set,
// so it looks pressed again when the pointer returns.
SelectionState Button::currentState() const {
  if (!interactable_) return SelectionState::Disabled;
  if ((pointerDown_ && pointerInside_) || keyHolds_ > 0) return SelectionState::Pressed;
  if (isSelected()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Button::RefreshLook(bool instant) {
  // A hidden button keeps no look; it takes its look again when it is shown.
  if (!attached() || !isActiveAndEnabled()) return;
  ApplyState(currentState(), instant);
}

void Button::ApplyState(SelectionState state, bool instant) {
  Image* img = image();
  if (img == nullptr) return;
  switch (transition) {
    case Transition::ColorTint: {
      Color c = colors_.ColorFor(state);
      float m = colors_.colorMultiplier;
      // Clears a sprite left over from SpriteSwap if the transition was switched at run time; the
      // SpriteSwap case resets the tint for the same reason.
      img->overrideSprite = nullptr;
      // The multiplier scales alpha as well: the default disabled alpha of 128/255, about 0.5,
      // becomes about 0.25 at a multiplier of 0.5.
      img->CrossFadeTint({c.r * m, c.g * m, c.b * m, c.a * m}, colors_.fadeDuration, instant);
      break;
    }
    case Transition::SpriteSwap:
      img->CrossFadeTint(Color::White(), 0, true);
      img->overrideSprite = spriteState.SpriteFor(state);
      break;
    case Transition::None:
      img->CrossFadeTint(Color::White(), 0, true);
      img->overrideSprite = nullptr;
      break;
  }
}

void Button::OnEnable() { RefreshLook(true); }

void Button::OnDisable() {
  // Input state is dropped here, so a button hidden in mid-press comes back unpressed.
  pointerDown_ = false;
  keyHolds_ = 0;
  pointerInside_ = false;
  if (isSelected()) runtime().module<UiModule>()->Select(nullptr);
  if (Image* img = image()) {
    // Written straight to the image because the neutral look is wanted, white with no override,
    // and not the colour of some state.
    img->CrossFadeTint(Color::White(), 0, true);
    img->overrideSprite = nullptr;
  }
}

void Button::OnPointerPress(const PointerData& data) {
  if (data.finger == UiModule::kPointerFinger) {
    pointerDown_ = true;
  } else {
    // Keys are counted, not flagged: with two keys holding, releasing one leaves 1 and the button
    // still looks pressed.
    ++keyHolds_;
  }
  RefreshLook();
}

void Button::OnPointerRelease(const PointerData& data) {
  if (data.finger == UiModule::kPointerFinger) {
    pointerDown_ = false;
  } else if (keyHolds_ > 0) {
    // A release can follow OnDisable, which has already zeroed the count. Without the guard it
    // would fall to -1 and the next key press would only bring it to 0, not showing as pressed.
    --keyHolds_;
  }
  RefreshLook();
}

void Button::OnPointerEnter() {
  pointerInside_ = true;
  RefreshLook();
}

void Button::OnPointerExit() {
  pointerInside_ = false;
  RefreshLook();
}

bool Button::Click() {
  // Tested at the click itself, so a button made non-interactable between press and release does
  // not fire.
  if (!isActiveAndEnabled() || !interactable_) return false;
  onClick.Invoke();
  return true;
}

bool IsInDisabledButton(const SceneObject& element) {
  for (const SceneObject* o = &element; o != nullptr; o = o->parent()) {
    // The nearest button decides alone: a usable button nested in a disabled one gives false. It
    // is looked for before the canvas check, so a button on the same object as the canvas still
    // counts.
    if (const auto* button = o->GetComponent<Button>())
      return !button->interactable() && button->greyWhenDisabled;
    if (o->GetComponent<Canvas>() != nullptr) return false;
  }
  return false;
}

}  // namespace platform
