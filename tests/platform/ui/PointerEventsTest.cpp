#include <gtest/gtest.h>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "support/UiFixture.h"

namespace uitest {
namespace {

struct PointerDispatch : UiFixture {
  // Press and release at one point, dispatched with the next frame.
  void TapAt(Vec2 p) {
    ui.PointerPress(p);
    ui.PointerRelease(p);
    Frame();
  }
};

TEST_F(PointerDispatch, TheTopmostVisibleElementTakesTheTap) {
  // The sort order decides, not the order of creation.
  SceneObject& high = MakeCanvas("high", 5);
  SceneObject& low = MakeCanvas("low", 0);
  std::string got;
  auto log = [&](Button& b, const char* name) {
    b.onClick.AddListener([&got, name] { got += name; });
  };
  // "back" and "front" overlap on the high canvas; "front" is the later sibling, on top.
  // "under" covers the screen on the low canvas.
  Button& back = MakeButton("back", high, {100, 100, 200, 200});
  Button& front = MakeButton("front", high, {150, 150, 200, 200});
  Button& under = MakeButton("under", low, {0, 0, 1000, 500});
  log(back, "back ");
  log(front, "front ");
  log(under, "under ");
  Frame();

  TapAt({200, 200});  // all three overlap here
  TapAt({120, 120});  // back and under
  TapAt({900, 450});  // under only
  EXPECT_EQ(got, "front back under ");

  got.clear();
  front.object().SetActive(false);  // hidden elements are skipped
  high.GetComponent<Canvas>()->sortOrder = -1;
  TapAt({200, 200});
  EXPECT_EQ(got, "under ");

  got.clear();
  high.GetComponent<Canvas>()->sortOrder = 5;
  TapAt({200, 200});
  EXPECT_EQ(got, "back ");
}

TEST_F(PointerDispatch, HitsBubbleUpToTheButtonAndPanelsBlockWhatIsBehind) {
  SceneObject& canvas = MakeCanvas("canvas");
  Button& button = MakeButton("button", canvas, {0, 0, 400, 400});
  // A label inside the button catches the pointer; the click still reaches the button.
  Text& label = scene().CreateObject("label", &button.object()).AddComponent<Text>();
  label.text = "Go";
  int n = 0;
  button.onClick.AddListener([&n] { ++n; });
  Frame();

  TapAt({10, 10});
  EXPECT_EQ(n, 1);

  // A decoration that does not catch the pointer lets the tap through ...
  Image& glow = MakeImage("glow", canvas, {0, 0, 200, 200});
  glow.raycastTarget = false;
  TapAt({10, 10});
  EXPECT_EQ(n, 2);

  // ... a panel that does catches it, though it has no button of its own.
  MakeImage("panel", canvas, {0, 0, 100, 100});
  TapAt({10, 10});
  EXPECT_EQ(n, 2);
  TapAt({300, 300});
  EXPECT_EQ(n, 3);
}

TEST_F(PointerDispatch, ReleaseGoesToThePressedElementExactlyOnce) {
  SceneObject& canvas = MakeCanvas("canvas");
  Button& pedal = MakeButton("pedal", canvas, {0, 0, 100, 100});
  Button& other = MakeButton("other", canvas, {500, 0, 100, 100});
  auto& events = pedal.object().AddComponent<PointerEvents>();
  std::string got;
  events.onPress.AddListener([&got] { got += "+"; });
  events.onRelease.AddListener([&got] { got += "-"; });
  int pedalClicks = 0, otherClicks = 0;
  pedal.onClick.AddListener([&] { ++pedalClicks; });
  other.onClick.AddListener([&] { ++otherClicks; });
  Frame();

  // The finger slides off the pedal and onto another button before lifting.
  ui.PointerPress({50, 50});
  Frame();
  EXPECT_EQ(got, "+");
  EXPECT_TRUE(pedal.isPointerDown());
  ui.PointerMove({300, 50});
  ui.PointerMove({550, 50});
  ui.PointerRelease({550, 50});
  Frame();
  EXPECT_EQ(got, "+-");
  EXPECT_FALSE(pedal.isPointerDown());
  EXPECT_EQ(pedalClicks, 0);  // no click: released elsewhere
  EXPECT_EQ(otherClicks, 0);  // and none for the button it was released over

  // Hidden while held: the release still arrives, once.
  ui.PointerPress({50, 50});
  Frame();
  pedal.object().SetActive(false);
  ui.PointerRelease({50, 50});
  Frame();
  EXPECT_EQ(got, "+-+-");

  // The automation presses match the same way.
  pedal.object().SetActive(true);
  EXPECT_TRUE(ui.Press(pedal.object()));
  EXPECT_TRUE(ui.Release(other.object()));
  EXPECT_FALSE(ui.Release(pedal.object()));  // nothing held any more
  EXPECT_EQ(got, "+-+-+-");
  EXPECT_EQ(pedalClicks, 0);
  EXPECT_EQ(otherClicks, 0);

  // A second press without a release in between ends the first one.
  EXPECT_TRUE(ui.Press(pedal.object()));
  EXPECT_TRUE(ui.Press(other.object()));
  EXPECT_EQ(got, "+-+-+-+-");
  EXPECT_TRUE(ui.Release(other.object()));
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(PointerDispatch, ClicksArriveBeforeTheFrameRuns) {
  // A pause button stops the clock in the very frame its tap is dispatched.
  SceneObject& canvas = MakeCanvas("canvas");
  Button& pause = MakeButton("pause", canvas, {0, 0, 100, 100});
  pause.onClick.AddListener([this] { rt.time().SetTimeScale(0); });
  Frame(0.5f);
  float before = rt.time().time();
  TapAt({50, 50});
  EXPECT_FLOAT_EQ(rt.time().time(), before);
}

TEST_F(PointerDispatch, OnlyAnInteractableVisibleButtonIsClicked) {
  SceneObject& canvas = MakeCanvas("canvas");
  Button& b = MakeButton("b", canvas, {0, 0, 100, 100});
  auto& events = b.object().AddComponent<PointerEvents>();
  int n = 0, presses = 0;
  b.onClick.AddListener([&n] { ++n; });
  events.onPress.AddListener([&presses] { ++presses; });
  Frame();

  b.SetInteractable(false);
  TapAt({50, 50});
  EXPECT_FALSE(ui.Tap(b));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(presses, 1);  // press and release still reach the element

  b.SetInteractable(true);
  canvas.SetActive(false);
  EXPECT_FALSE(ui.Tap(b));
  EXPECT_FALSE(ui.Press(b.object()));
  EXPECT_EQ(n, 0);

  canvas.SetActive(true);
  EXPECT_TRUE(ui.Tap(b));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(ui.selected(), &b);  // a tapped button becomes the selected one
}

TEST_F(PointerDispatch, PointerOverInterfaceOnlyOverVisibleTargets) {
  SceneObject& canvas = MakeCanvas("canvas");
  MakeImage("panel", canvas, {0, 0, 100, 100});
  MakeImage("decoration", canvas, {200, 0, 100, 100}).raycastTarget = false;
  SceneObject& hidden = MakeImage("hidden", canvas, {400, 0, 100, 100}).object();
  hidden.SetActive(false);
  // An image outside every canvas is not on screen.
  scene().CreateObject("loose").AddComponent<Image>();
  Frame();
  EXPECT_FALSE(ui.IsPointerOverInterface());  // no pointer seen yet

  const struct {
    Vec2 at;
    bool over;
  } cases[] = {{{50, 50}, true},   {{99.5f, 99.5f}, true}, {{100, 50}, false},
               {{250, 50}, false}, {{450, 50}, false},     {{700, 400}, false}};
  for (const auto& c : cases) {
    ui.PointerMove(c.at);
    Frame();
    EXPECT_EQ(ui.IsPointerOverInterface(), c.over) << c.at.x << "," << c.at.y;
  }
}

TEST_F(PointerDispatch, PointerStateIsReadableForTheFrameOfTheEvent) {
  MakeCanvas("canvas");
  ui.PointerPress({10, 10});
  Frame();
  EXPECT_TRUE(ui.pointerPressedThisFrame());
  EXPECT_TRUE(ui.pointerHeld());
  Frame();
  EXPECT_FALSE(ui.pointerPressedThisFrame());
  EXPECT_TRUE(ui.pointerHeld());
  ui.PointerMove({30, 40});
  ui.PointerRelease({30, 40});
  Frame();
  EXPECT_TRUE(ui.pointerReleasedThisFrame());
  EXPECT_FALSE(ui.pointerHeld());
  EXPECT_EQ(ui.pointerPosition(), (Vec2{30, 40}));
}

}  // namespace
}  // namespace uitest
