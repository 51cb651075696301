#pragma once
// What an interface element shows: the common part of images, raw images and texts.
// A graphic with raycastTarget set catches the pointer over its rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Channel by channel.
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The tint a control lays over its graphic (a button's colour states), fading from one
// tint to the next over a duration of unscaled time, so it also runs while the game is paused.
struct TintFade {
  Color from = Color::White();
  Color to = Color::White();
  float duration = 0;
  float elapsed = 0;

  Color Current() const;
  void Describe(Fields f) { f("from", from)("to", to)("duration", duration)("elapsed", elapsed); }
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  TintFade tint;

  void Describe(Fields f) override {
    f("color", color)("raycastTarget", raycastTarget)("tint", tint);
  }

  // The colour to draw: own colour times the control's tint.
  Color displayedColor() const { return Multiply(color, tint.Current()); }
  // Starts fading the tint towards target (at once when instant or duration <= 0).
  void CrossFadeTint(Color target, float duration, bool instant);
  bool fading() const { return tint.elapsed < tint.duration; }
  // Advances the fade; returns whether it goes on (the interface module calls it once per
  // frame for the graphics that are fading).
  bool AdvanceTint(float unscaledDeltaTime);

 protected:
  void JoinModules(Runtime& runtime) override;
  void LeaveModules(Runtime& runtime) override;
};

}  // namespace platform
