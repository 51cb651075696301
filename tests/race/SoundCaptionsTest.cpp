// Captions of the race's important sounds: the countdown beeps, gear changes, perfect shifts
// and nitro, each shown for a moment, and only while the player has asked for captions.
#include "audio_text/StoredSettings.h"
#include "race/SoundCaptions.h"
#include "support/RaceFixture.h"

namespace game::testing {
namespace {

struct Captions : RaceFixture {
  SoundCaptions& captions() { return *rt->FindComponent<SoundCaptions>(true); }
  bool Shown() { return captions().strip && captions().strip->activeInHierarchy(); }
  void Switch(bool on) {
    StoredSettings::Set(*StoredSettings::StoreOf(*rt), StoredSettings::kSoundCaptions, on ? 1 : 0);
  }
};

TEST_F(Captions, TheImportantSoundsShowTheirMarksForAMoment) {
  Enter("race-basic");
  Switch(true);
  ASSERT_FALSE(Shown());
  ASSERT_TRUE(RunUntil([&] { return Shown(); }, 20));
  EXPECT_FALSE(race().gameStarted);
  EXPECT_EQ(captions().lastKey, "caption_countdown");
  EXPECT_EQ(captions().caption->text, L("caption_countdown"));

  ASSERT_TRUE(RunUntil([&] { return race().playerController && player().startDriving; }));
  Frames(static_cast<int>(2.0f / kFrame));
  EXPECT_FALSE(Shown());  // gone after its moment
  player().currentSpeed = 30;
  player().currentTacho = 0;  // inside the perfect band
  race().SwitchGear("+");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(captions().lastKey, "caption_perfect_shift");
  race().EnableNitro();
  EXPECT_EQ(captions().lastKey, "caption_nitro");
  EXPECT_EQ(captions().caption->text, L("caption_nitro"));

  Frames(static_cast<int>(2.0f / kFrame));
  Switch(false);
  race().SwitchGear("-");
  EXPECT_FALSE(Shown());
  EXPECT_EQ(captions().lastKey, "caption_nitro");
}

}  // namespace
}  // namespace game::testing
