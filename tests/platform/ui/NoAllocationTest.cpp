// Interface frames, pointer dispatch and taps must not allocate once a race runs: this
// test counts every allocation made while a flag is up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/ui/KeyMap.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VideoPlayer.h"
#include "support/AllocationCounter.h"
#include "support/UiFixture.h"

namespace uitest {
namespace {

using NoAllocation = UiFixture;

class ButtonOwner : public ComponentOf<ButtonOwner> {};

TEST_F(NoAllocation, InterfaceFramesAndTapsDoNotAllocate) {
  // With counting off the total would stay 0 and the test would pass without having measured
  // anything.
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  SceneObject& canvas = MakeCanvas("hud");
  Button* gear = nullptr;
  for (int i = 0; i < 12; ++i) {
    Button& b = MakeButton("button", canvas, {i * 80.0f, 0, 70, 70});
    // Alternating the transitions puts both the tint and the sprite path into the measured frames.
    b.transition = i % 2 == 0 ? Transition::ColorTint : Transition::SpriteSwap;
    scene().CreateObject("label", &b.object()).AddComponent<Text>().text = "<b>+</b>";
    if (i == 0) gear = &b;
  }
  int clicks = 0, presses = 0;
  gear->onClick.AddListener([&clicks] { ++clicks; });
  Button& pedal = MakeButton("pedal", canvas, {900, 0, 100, 200});
  auto& events = pedal.object().AddComponent<PointerEvents>();
  events.onPress.AddListener([&presses] { ++presses; });
  Image& gauge = MakeImage("nitro", canvas, {0, 300, 200, 20});
  gauge.type = ImageType::Filled;
  Slider& slider = MakeImage("volume", canvas, {300, 300, 400, 40}).object().AddComponent<Slider>();

  auto clip = std::make_unique<VideoClip>("demo", 0.5f, 30.0f);
  VideoPlayer& video = scene().CreateObject("video").AddComponent<VideoPlayer>();
  // Must come before the std::move below, which leaves clip null.
  video.clip = *clip;
  rt.AddResource("demo", std::move(clip));
  video.isLooping = true;
  video.loopPointReached.AddListener([](VideoPlayer& vp) { vp.SetFrame(0); });
  video.Play();

  // The first press lands on the gear and is released over the slider, so it gives no click; the
  // gear's one click per frame comes from ui.Tap. The pedal is pressed twice per frame, once by
  // the pointer and once by ui.Press, whose release is then sent to the slider.
  auto frame = [&](int i) {
    ui.PointerPress({35, 35});
    ui.PointerMove({500, 320});
    ui.PointerRelease({500, 320});
    ui.PointerPress({950, 100});
    ui.PointerRelease({960, 100});
    ui.Tap(*gear);
    ui.Press(pedal.object());
    ui.Release(slider.object());
    gauge.SetFillAmount(static_cast<float>(i % 100) / 100);
    (void)ui.IsPointerOverInterface();
    Frame(1.0f / 60);
  };
  // Warm-up frames, left uncounted so that storage which grows on first use has reached its size
  // before the measurement.
  for (int i = 0; i < 60; ++i) frame(i);

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 300; ++i) frame(i);
  // Lowered before the checks, as the test framework may allocate on its own account.
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // The listeners also ran during the warm-up: 60 + 300 frames with one click each make 360, and
  // two presses each make 720.
  EXPECT_EQ(clicks, 360);
  EXPECT_EQ(presses, 720);
}

TEST_F(NoAllocation, HeldKeysFollowingTheScreenDoNotAllocate) {
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  KeyMap& keys = rt.AddModule(std::make_unique<KeyMap>(ui));
  ButtonOwner& owner = scene().CreateObject("race").AddComponent<ButtonOwner>();
  keys.SetActionKeys("gas", {"W"}, KeyMap::Acting::Hold);
  keys.SetActionKeys("nitro", {"Space"});
  SceneObject& canvas = MakeCanvas("hud");
  Button& pedal = MakeButton("pedal", canvas, {0, 0, 100, 200});
  Button& rev = MakeButton("rev", canvas, {200, 0, 100, 200});
  Button& nitro = MakeButton("nitro", canvas, {400, 0, 100, 100});
  for (Button* b : {&pedal, &rev}) b->object().AddComponent<PointerEvents>();
  // The binding order sets the preference: the pedal comes before rev, so a held key moves to it
  // once it shows.
  keys.BindElement("gas", owner, pedal.object());
  keys.BindElement("gas", owner, rev.object());
  keys.BindElement("nitro", owner, nitro.object());
  int boosts = 0;
  nitro.onClick.AddListener([&boosts] { ++boosts; });

  // The countdown and the start, over and over: the pedal shows and hides under a held key.
  auto frame = [&](int i) {
    // One cycle lasts ten frames: W goes down in frame 0 with the pedal hidden, so rev takes it;
    // the pedal appears in frame 5 and W comes up after frame 9.
    if (i % 10 == 0) keys.Key("W", true);
    pedal.object().SetActive(i % 10 >= 5);
    keys.Key("Space", true);
    keys.Key("Space", false);
    Frame(1.0f / 60);
    if (i % 10 == 9) keys.Key("W", false);
  };
  // Six whole cycles, so counting starts with W up and with each hand-over between the pedals
  // already done several times.
  for (int i = 0; i < 60; ++i) frame(i);
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 300; ++i) frame(i);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  // One Space press in each of the 60 + 300 frames; without these clicks, a count of zero
  // allocations would prove little.
  EXPECT_EQ(boosts, 360);
}

}  // namespace
}  // namespace uitest
