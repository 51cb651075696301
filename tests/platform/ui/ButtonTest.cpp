/*
 * Checks how a button's state reaches its image, either as a tint or as a swapped sprite, and how
 * descendants of a button learn that it is disabled. The fixture gives each state its own colour
 * and sprite, then one shared walk moves the pointer through the states and compares a look
 * supplied by the test. Each step runs a frame before it reads the state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/UiFixture.h"

namespace uitest {
namespace {

struct ButtonLook : UiFixture {
  SceneObject* canvas = nullptr;
  Button* b = nullptr;
  Image* img = nullptr;
  Sprite normal{"normal", {10, 10}}, highlighted{"highlighted", {10, 10}},
      pressed{"pressed", {10, 10}}, selected{"selected", {10, 10}}, disabled{"disabled", {10, 10}};

  void SetUp() override {
    canvas = &MakeCanvas("canvas");
    b = &MakeButton("b", *canvas, {0, 0, 100, 100});
    img = b->image();
    img->sprite = normal;
    ColorBlock c;
    c.normalColor = {1, 1, 1, 1};
    c.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    c.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    c.selectedColor = {0, 1, 0, 1};
    c.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    c.colorMultiplier = 1;
    // Without a fade, each colour is complete after the single frame a step runs.
    c.fadeDuration = 0;
    b->SetColors(c);
    // There is no entry for the normal state, which shows the image's own sprite set above.
    b->spriteState = {highlighted, pressed, selected, disabled};
    Frame();
  }

  // Walks the button through its states and reports the state and look at each step.
  template <class Look>
  void ExpectLooks(Look look, const char* normalLook, const char* hoverLook, const char* pressLook,
                   const char* selectedLook, const char* disabledLook) {
    auto step = [&](SelectionState state, const char* want) {
      Frame();
      EXPECT_EQ(b->currentState(), state);
      EXPECT_EQ(look(), want) << "in state " << static_cast<int>(state);
    };
    step(SelectionState::Normal, normalLook);
    ui.PointerMove({50, 50});
    step(SelectionState::Highlighted, hoverLook);
    ui.PointerPress({50, 50});
    step(SelectionState::Pressed, pressLook);
    ui.PointerRelease({50, 50});
    // Releasing over the button selects it; moving off then keeps hovering out of the state being
    // checked.
    ui.PointerMove({500, 400});
    step(SelectionState::Selected, selectedLook);
    ui.PointerPress({500, 400});  // pressing elsewhere ends the selection
    ui.PointerRelease({500, 400});
    step(SelectionState::Normal, normalLook);
    b->SetInteractable(false);
    step(SelectionState::Disabled, disabledLook);
    // Leaves the button usable, as a test may go on tapping it after the walk.
    b->SetInteractable(true);
  }
};

std::string Name(Color c) {
  char buf[64];
  // Two decimals hide float rounding, so looks can be compared as text.
  std::snprintf(buf, sizeof buf, "%.2f,%.2f,%.2f,%.2f", c.r, c.g, c.b, c.a);
  return buf;
}

TEST_F(ButtonLook, ColourTintFollowsTheState) {
  img->color = {1, 0.5f, 1, 1};  // the image's own colour is multiplied with the tint
  // Green shows the product: 0.9 x 0.5 gives 0.45 when highlighted and 0.4 x 0.5 gives 0.20 when
  // disabled.
  ExpectLooks([&] { return Name(img->displayedColor()); }, "1.00,0.50,1.00,1.00",
              "0.90,0.45,0.90,1.00", "0.50,0.25,0.50,1.00", "0.00,0.50,0.00,1.00",
              "0.40,0.20,0.40,0.50");
  EXPECT_EQ(img->activeSprite(), &normal);
}

TEST_F(ButtonLook, SpriteSwapFollowsTheStateAndKeepsTheSpriteWithoutOne) {
  b->transition = Transition::SpriteSwap;
  ExpectLooks([&] { return img->activeSprite()->name; }, "normal", "highlighted", "pressed",
              "selected", "disabled");
  EXPECT_EQ(Name(img->displayedColor()), "1.00,1.00,1.00,1.00");

  // With no sprite for the state, the image falls back to its own sprite instead of keeping the
  // last one swapped in.
  b->spriteState.selectedSprite = nullptr;
  ASSERT_TRUE(ui.Tap(*b));
  Frame();
  EXPECT_EQ(b->currentState(), SelectionState::Selected);
  EXPECT_EQ(img->activeSprite(), &normal);
}

TEST_F(ButtonLook, MultiplierAndFadeShapeTheTint) {
  ColorBlock c = b->colors();
  c.colorMultiplier = 2;
  // Doubled by the multiplier, this gives a target of 0.5, 1, 0.2, 1, alpha included. Halfway
  // through the 0.2 second fade from white, red is (1 + 0.5) / 2 = 0.75 and blue is (1 + 0.2) / 2
  // = 0.60.
  c.pressedColor = {0.25f, 0.5f, 0.1f, 0.5f};
  c.fadeDuration = 0.2f;
  b->SetColors(c);
  ASSERT_TRUE(ui.Press(b->object()));

  // The fade runs on unscaled time, so it also runs in a paused game.
  rt.time().SetTimeScale(0);
  Frame(0.1f);
  EXPECT_EQ(Name(img->tint.Current()), "0.75,1.00,0.60,1.00");
  Frame(0.1f);
  EXPECT_EQ(Name(img->tint.Current()), "0.50,1.00,0.20,1.00");
}

TEST_F(ButtonLook, ANewColourBlockShowsAtOnceAndKeepsTheOtherEntries) {
  // The way the settings screen restyles a button: a copy of the block with a new normal
  // colour.
  ColorBlock c = b->colors();
  c.normalColor = {1, 0, 0, 1};
  b->SetColors(c);
  Frame();
  EXPECT_EQ(Name(img->displayedColor()), "1.00,0.00,0.00,1.00");
  EXPECT_EQ(b->colors().selectedColor, (Color{0, 1, 0, 1}));
  EXPECT_EQ(b->colors().pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// The caption and any picture on a button share its disabled look; elements outside
// any button never do.
TEST_F(ButtonLook, ElementsOfADisabledButtonKnowIt) {
  SceneObject& caption = scene().CreateObject("Text", &b->object());
  // A grandchild of the button, so looking at the direct parent alone would miss it.
  SceneObject& icon = scene().CreateObject("Icon", &caption);
  SceneObject& loose = MakeElement("loose", *canvas, {200, 0, 50, 50});
  EXPECT_FALSE(IsInDisabledButton(caption));
  b->SetInteractable(false);
  EXPECT_TRUE(IsInDisabledButton(b->object()));
  EXPECT_TRUE(IsInDisabledButton(caption));
  EXPECT_TRUE(IsInDisabledButton(icon));
  EXPECT_FALSE(IsInDisabledButton(loose));
}

}  // namespace
}  // namespace uitest
