// What the "How to play" pictures show over a clip: each mode works its control the way the
// race wants it, the gears go up at the band, and the player wins.
#include <gtest/gtest.h>

#include "ui/ModeDemoPicture.h"

namespace {

using game::ModeDemoPicture;
using Mode = ModeDemoPicture::Mode;

// Findings of one sampled run. Both flags that start true can only be cleared, so a single bad
// sample is enough to fail the clip.
struct Clip {
  int shifts = 0;   // gear changes seen
  int presses = 0;  // the finger going down
  bool pressedAtStart = false;
  bool revsInBandAtShifts = true;
  bool playerAhead = true;
};

// Samples the clip at 60 steps a second up to 6 seconds and compares each moment with the one
// before, so changes are found without knowing their times.
Clip Play(Mode mode) {
  Clip r;
  constexpr float kStep = 1.0f / 60;
  ModeDemoPicture::Moment last = ModeDemoPicture::At(mode, 0);
  r.pressedAtStart = last.pressing;
  for (float t = kStep; t < 6.0f; t += kStep) {
    const ModeDemoPicture::Moment now = ModeDemoPicture::At(mode, t);
    // The revs are taken from the moment before the change, the last one still in the old gear.
    if (now.gear != last.gear) {
      ++r.shifts;
      r.revsInBandAtShifts = r.revsInBandAtShifts && last.revs >= ModeDemoPicture::kBandLow &&
                             last.revs <= ModeDemoPicture::kBandHigh;
    }
    // Counts only the step from up to down. A finger already down at time 0 adds nothing, which is
    // how the automatic mode can have pressedAtStart set and still 0 presses.
    if (now.pressing && !last.pressing) ++r.presses;
    if (now.light == 2 && now.playerX < now.rivalX) r.playerAhead = false;
    last = now;
  }
  // The last sample must show the player exactly at the end, 1.0, and the rival still short of it.
  r.playerAhead = r.playerAhead && last.playerX == 1.0f && last.rivalX < 1.0f;
  return r;
}

TEST(ModeDemoPicture, EachModeWorksItsControlAsTheRaceWantsIt) {
  const Clip manual = Play(Mode::Manual);
  const Clip robotic = Play(Mode::Robotic);
  const Clip automatic = Play(Mode::Automatic);
  for (const Clip* r : {&manual, &robotic, &automatic}) {
    EXPECT_TRUE(r->pressedAtStart) << "every mode revs through the countdown";
    EXPECT_EQ(r->shifts, 3);
    EXPECT_TRUE(r->revsInBandAtShifts);
    EXPECT_TRUE(r->playerAhead);
  }
  EXPECT_EQ(manual.presses, 3) << "one tap of Shift up per shift";
  EXPECT_EQ(robotic.presses, 3) << "the pedal goes down again after each lift";
  EXPECT_EQ(automatic.presses, 0) << "the pedal stays down";
}

TEST(ModeDemoPicture, TheLightsCountDownToTheStart) {
  EXPECT_EQ(ModeDemoPicture::At(Mode::Manual, 0.1f).light, 0);
  EXPECT_EQ(ModeDemoPicture::At(Mode::Manual, 0.9f).light, 1);
  const auto start = ModeDemoPicture::At(Mode::Manual, 1.3f);
  EXPECT_EQ(start.light, 2);
  EXPECT_TRUE(start.raceControl);
  EXPECT_FALSE(ModeDemoPicture::At(Mode::Manual, 1.0f).raceControl);
  EXPECT_EQ(ModeDemoPicture::At(Mode::Manual, 1.0f).playerX, 0.0f);
}

}  // namespace
