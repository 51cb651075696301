#pragma once
// A clickable control. A click is a press and a release over the same button while it is
// interactable. A key that holds the button shows it pressed, wherever the pointer is. The button
// shows its state (normal, highlighted, pressed, selected, disabled) on its target image, by colour
// tint or by sprite swap.
#include <span>

#include "platform/core/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerReceiver.h"

namespace platform {

enum class Transition { None, ColorTint, SpriteSwap };
std::span<const EnumName> EnumNames(Transition);

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
std::span<const EnumName> EnumNames(SelectionState);

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::Bytes(245, 245, 245);
  Color pressedColor = Color::Bytes(200, 200, 200);
  Color selectedColor = Color::Bytes(245, 245, 245);
  Color disabledColor = Color::Bytes(200, 200, 200, 128);
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of unscaled time

  Color ColorFor(SelectionState s) const;
  bool operator==(const ColorBlock&) const = default;
  void Describe(Fields f) {
    f("normalColor", normalColor)("highlightedColor", highlightedColor)(
        "pressedColor", pressedColor)("selectedColor", selectedColor)(
        "disabledColor", disabledColor)("colorMultiplier", colorMultiplier)("fadeDuration",
                                                                            fadeDuration);
  }
};

// Sprites for the states; the normal state shows the image's own sprite.
struct SpriteState {
  Handle<Sprite> highlightedSprite;
  Handle<Sprite> pressedSprite;
  Handle<Sprite> selectedSprite;
  Handle<Sprite> disabledSprite;

  Sprite* SpriteFor(SelectionState s) const;
  void Describe(Fields f) {
    f("highlightedSprite", highlightedSprite)("pressedSprite", pressedSprite)(
        "selectedSprite", selectedSprite)("disabledSprite", disabledSprite);
  }
};

class Button : public ComponentOf<Button, PointerReceiver> {
 public:
  static constexpr std::string_view kTypeName = "Button";

  Event<> onClick;

  Transition transition = Transition::ColorTint;
  SpriteState spriteState;
  Handle<Image> targetGraphic;
  // A button that cannot be pressed is drawn greyed out, unless it is one that stands for
  // the current choice (the shop's kind on show), which shows its disabled colour as it is.
  bool greyWhenDisabled = true;

  void Describe(Fields f) override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  const ColorBlock& colors() const { return colors_; }
  // Replaces the colour block; the look moves to it as on a change of state.
  void SetColors(const ColorBlock& block);
  // The image the transition acts on.
  Image* image() const { return targetGraphic.Get(); }

  SelectionState currentState() const;
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }
  bool isSelected() const;

  // Brings the target image in line with the current state (the interface module calls
  // it every frame, so field writes from content or automation show too).
  void RefreshLook(bool instant = false);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerPress(const PointerData&) override;
  void OnPointerRelease(const PointerData&) override;
  void OnPointerEnter() override;
  void OnPointerExit() override;

 private:
  friend class UiModule;
  // Fires onClick when the button may be clicked; returns whether it did.
  bool Click();
  void ApplyState(SelectionState state, bool instant);

  ColorBlock colors_;
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  // Keys holding the button (they press it with fingers of their own): it looks pressed.
  int keyHolds_ = 0;
};

// Whether the element belongs to a button that cannot be used now (the nearest button at or
// above it, within its canvas, is not interactable and greys out): its graphics show the
// disabled look.
bool IsInDisabledButton(const SceneObject& element);

}  // namespace platform
