#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LayeredEngineSound.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/Runtime.h"

using namespace platform;

namespace {

constexpr int kRate = 1000;  // a round rate keeps sample arithmetic exact

std::unique_ptr<AudioClip> Constant(float value, int samples, int rate = kRate) {
  return std::make_unique<AudioClip>("constant", rate, std::vector<float>(samples, value));
}

std::unique_ptr<AudioClip> Ramp(int samples) {
  std::vector<float> v(samples);
  for (int i = 0; i < samples; ++i) v[i] = static_cast<float>(i) / samples;
  return std::make_unique<AudioClip>("ramp", kRate, std::move(v));
}

struct AudioFixture : ::testing::Test {
  Runtime rt;
  AudioModule* audio = nullptr;
  std::vector<std::unique_ptr<AudioClip>> clips;

  void SetUp() override {
    audio = &rt.AddModule(std::make_unique<AudioModule>(kRate));
    // The sums as they are: the mixing rules, with no headroom taken (the limiter is tested
    // on its own).
    audio->mixer().SetHeadroom(1);
    rt.AddScene("A", [](Scene&) {});
    rt.LoadSceneNow(0);
  }
  AudioClip* Keep(std::unique_ptr<AudioClip> c) {
    clips.push_back(std::move(c));
    return clips.back().get();
  }
  AudioSource& Source(AudioClip* clip, bool loop = true) {
    auto& s = rt.activeScene().CreateObject("src").AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  std::vector<float> Mix(int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    audio->Mix(rt, out.data(), frames);
    return out;
  }
};

TEST_F(AudioFixture, MixerSumsVolumesTimesMasterAndLimitsTheSum) {
  struct Case {
    std::vector<float> levels;
    std::vector<float> volumes;
    float master;
    float expected;
  };
  const Case cases[] = {
      {{0.3f, 0.4f}, {1, 1}, 1, 0.7f},
      {{0.5f}, {0.5f}, 0.5f, 0.125f},
      {{0.6f, 0.6f}, {1, 1}, 1, Mixer::kCeiling},     // held under the ceiling
      {{-0.7f, -0.7f}, {1, 1}, 1, -Mixer::kCeiling},  // on both sides
      {{0.5f}, {3.0f}, 1, 0.5f},                      // a volume above 1 is heard as 1
      {{0.5f}, {1}, 7.0f, 0.5f},                      // so is the master volume
      {{0.5f}, {1}, std::numeric_limits<float>::quiet_NaN(), 0.5f},  // NaN: the default
  };
  for (const Case& c : cases) {
    rt.LoadSceneNow(0);
    for (size_t i = 0; i < c.levels.size(); ++i) {
      AudioSource& s = Source(Keep(Constant(c.levels[i], 100)));
      s.volume = c.volumes[i];
      s.Play();
    }
    audio->SetVolume(c.master);
    Mix(3 * kRate);  // the limiter settles after the case before
    auto out = Mix(10);
    for (float v : out) ASSERT_NEAR(v, c.expected, 1e-5f) << "first level " << c.levels[0];
  }
}

TEST_F(AudioFixture, MutedStoppedAndClipLessSourcesAreSilent) {
  AudioSource& muted = Source(Keep(Constant(0.5f, 100)));
  muted.mute = true;
  muted.Play();
  AudioSource& stopped = Source(Keep(Constant(0.5f, 100)));
  stopped.Play();
  stopped.Stop();
  AudioSource& noClip = Source(nullptr);
  noClip.Play();
  EXPECT_FALSE(noClip.isPlaying());
  for (float v : Mix(20)) EXPECT_EQ(v, 0.0f);
  // A muted source still moves on.
  EXPECT_NEAR(muted.time(), 0.02f, 1e-6f);
}

TEST_F(AudioFixture, PitchChangesPlaySpeedByResampling) {
  struct Case {
    float pitch;
    int clipRate;
    float expectedTime;  // after 0.25 s of output
  };
  const Case cases[] = {{1.0f, kRate, 0.25f},
                        {2.0f, kRate, 0.5f},
                        {0.5f, kRate, 0.125f},
                        {1.0f, 2 * kRate, 0.25f},  // a clip at another rate plays at its speed
                        {-1.0f, kRate, 0.0f}};     // a negative pitch stands still
  for (const Case& c : cases) {
    rt.LoadSceneNow(0);
    AudioSource& s = Source(Keep(Constant(0.1f, 4 * c.clipRate, c.clipRate)));
    s.pitch = c.pitch;
    s.Play();
    Mix(250);
    EXPECT_NEAR(s.time(), c.expectedTime, 1e-4f) << "pitch " << c.pitch;
  }

  // At half speed every clip sample is heard twice, the in-between output interpolated.
  rt.LoadSceneNow(0);
  AudioSource& ramp = Source(Keep(Ramp(100)));
  ramp.pitch = 0.5f;
  ramp.Play();
  auto out = Mix(6);
  const float want[] = {0.0f, 0.005f, 0.01f, 0.015f, 0.02f, 0.025f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[2 * i], want[i], 1e-6f) << i;
}

TEST_F(AudioFixture, NonLoopingSourceStopsAtItsEndAndLoopingOneWraps) {
  AudioSource& once = Source(Keep(Constant(0.5f, 100)), false);
  AudioSource& looped = Source(Keep(Constant(0.25f, 100)), true);
  once.Play();
  looped.Play();
  auto out = Mix(150);
  EXPECT_NEAR(out[2 * 99], 0.75f, 1e-6f);
  EXPECT_NEAR(out[2 * 100], 0.25f, 1e-6f);  // the one-off has ended
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0.0f);
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.time(), 0.05f, 1e-6f);
}

TEST_F(AudioFixture, HeadlessFramesAdvanceSourcesWithoutAnOutput) {
  AudioSource& once = Source(Keep(Constant(0.5f, 500)), false);  // half a second
  once.Play();
  for (int i = 0; i < 4; ++i) rt.RunFrame(0.1f);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.4f, 1e-4f);
  rt.RunFrame(0.1f);
  EXPECT_FALSE(once.isPlaying());
}

// Without an output the module walks only the sources told to play since they were last
// idle; each of these ways to start still ends on time.
TEST_F(AudioFixture, WithoutAnOutputEverySourceToldToPlayEndsOnTime) {
  AudioClip* half = Keep(Constant(0.5f, 500));  // half a second
  AudioSource& again = Source(half, false);
  again.Play();
  for (int i = 0; i < 6; ++i) rt.RunFrame(0.1f);
  ASSERT_FALSE(again.isPlaying());
  again.Play();  // idle in between
  AudioSource& shot = Source(nullptr, false);
  shot.PlayOneShot(half);
  AudioSource& offline = Source(half, false);
  offline.SetEnabled(false);
  offline.Play();  // told while not live
  offline.SetEnabled(true);
  AudioSource& looping = Source(half, true);
  looping.Play();
  for (int i = 0; i < 3; ++i) rt.RunFrame(0.1f);
  looping.loop = false;  // it now plays out its clip
  for (AudioSource* s : {&again, &offline, &looping}) EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(shot.wantsVoice());
  for (int i = 0; i < 6; ++i) rt.RunFrame(0.1f);
  for (AudioSource* s : {&again, &offline, &looping}) EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(shot.wantsVoice());
}

TEST_F(AudioFixture, ListenerPauseKeepsOnlySourcesThatPlayWhilePaused) {
  AudioSource& engine = Source(Keep(Constant(0.25f, 1000)));
  AudioSource& click = Source(Keep(Constant(0.5f, 1000)));
  click.ignoreListenerPause = true;
  engine.Play();
  click.Play();
  Mix(100);
  audio->SetPaused(true);
  auto out = Mix(100);
  for (float v : out) ASSERT_NEAR(v, 0.5f, 1e-6f);
  EXPECT_NEAR(engine.time(), 0.1f, 1e-6f);  // held where it was
  EXPECT_NEAR(click.time(), 0.2f, 1e-6f);
  EXPECT_TRUE(engine.isPlaying());  // paused by the listener, not stopped

  audio->SetPaused(false);
  out = Mix(10);
  EXPECT_NEAR(out[0], 0.75f, 1e-6f);
}

TEST_F(AudioFixture, PauseMenuClickEndsWhileGameTimeIsStopped) {
  AudioSource& click = Source(Keep(Constant(0.5f, 100)), false);
  click.ignoreListenerPause = true;
  rt.time().SetTimeScale(0);
  audio->SetPaused(true);
  click.Play();
  for (int i = 0; i < 3; ++i) rt.RunFrame(0.05f);
  EXPECT_FALSE(click.isPlaying());
}

TEST_F(AudioFixture, PlayDelayedStartsAfterTheDelay) {
  AudioSource& s = Source(Keep(Constant(0.5f, 2000)));
  s.PlayDelayed(0.5f);
  for (int i = 0; i < 4; ++i) rt.RunFrame(0.1f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
  EXPECT_NEAR(s.delayRemaining(), 0.1, 1e-6);

  // The start falls inside a mixed block: silence up to it, the clip from it on.
  auto out = Mix(150);
  EXPECT_EQ(out[2 * 99], 0.0f);
  EXPECT_NEAR(out[2 * 100], 0.5f, 1e-6f);
  EXPECT_NEAR(s.time(), 0.05f, 1e-6f);

  // A listener pause holds the count.
  AudioSource& later = Source(Keep(Constant(0.5f, 2000)));
  later.PlayDelayed(0.2f);
  audio->SetPaused(true);
  Mix(500);
  EXPECT_NEAR(later.delayRemaining(), 0.2, 1e-6);
}

TEST_F(AudioFixture, VoiceLimitKeepsTheMostImportantSourcesAudible) {
  audio->mixer().SetMaxVoices(1);
  AudioSource& minor = Source(Keep(Constant(0.25f, 1000)));
  AudioSource& major = Source(Keep(Constant(0.5f, 1000)));
  minor.priority = 200;
  major.priority = 10;
  minor.Play();
  major.Play();
  auto out = Mix(50);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  EXPECT_EQ(audio->mixer().voicesInUse(), 1);
  EXPECT_NEAR(minor.time(), 0.05f, 1e-6f);  // silent, yet it keeps its place
}

TEST_F(AudioFixture, PauseStopAndDisableOnTheSourceItself) {
  AudioSource& s = Source(Keep(Constant(0.5f, 1000)));
  s.Play();
  Mix(100);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  Mix(100);
  EXPECT_NEAR(s.time(), 0.1f, 1e-6f);
  s.UnPause();
  Mix(100);
  EXPECT_NEAR(s.time(), 0.2f, 1e-6f);

  s.object().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.playOnAwake = true;
  s.object().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioFixture, OneShotsPlayOverTheClipAndEnd) {
  AudioSource& s = Source(Keep(Constant(0.25f, 1000)));
  s.Play();
  s.PlayOneShot(Keep(Constant(0.5f, 10)), 0.5f);
  auto out = Mix(20);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  EXPECT_NEAR(out[2 * 15], 0.25f, 1e-6f);
}

TEST_F(AudioFixture, ChangingTheClipWhilePlayingPlaysTheNewClip) {
  AudioSource& s = Source(Keep(Constant(0.25f, 1000)));
  s.Play();
  Mix(100);
  s.clip = Keep(Constant(0.5f, 1000));
  auto out = Mix(10);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  EXPECT_NEAR(s.time(), 0.01f, 1e-6f);
}

class RecordingOutput : public AudioOutput {
 public:
  explicit RecordingOutput(std::vector<float>& into) : into_(into) {}
  void Write(const float* interleaved, int frames) override {
    into_.insert(into_.end(), interleaved, interleaved + 2 * frames);
  }

 private:
  std::vector<float>& into_;
};

TEST_F(AudioFixture, FramesFeedTheOutputDeviceTheirTimeWorthOfSound) {
  std::vector<float> heard;
  audio->SetOutput(std::make_unique<RecordingOutput>(heard));
  AudioSource& s = Source(Keep(Ramp(3000)), false);
  s.Play();
  rt.RunFrame(0.0105f);  // 10.5 frames: the half carries over to the next frame
  EXPECT_EQ(heard.size(), 2u * 10);
  rt.RunFrame(2.0f);  // longer than one mixing block
  ASSERT_EQ(heard.size(), 2u * 2010);
  for (size_t i = 0; i < 2010; ++i) {
    ASSERT_NEAR(heard[2 * i], static_cast<float>(i) / 3000, 1e-6f) << i;
    ASSERT_EQ(heard[2 * i], heard[2 * i + 1]);
  }
}

TEST(LayeredEngineSoundTest, CrossfadesTheLayersAroundTheEngineSpeed) {
  LayeredEngineSound e;
  for (float rpm : {1000.0f, 3000.0f, 5000.0f, 7000.0f}) e.layers.push_back({nullptr, rpm});
  e.idleRpm = 500;
  struct Case {
    float rpm;
    std::vector<float> gains;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {0, {0, 0, 0, 0}},                             // engine off: silent
      {250, {0.5f, 0, 0, 0}},                        // fading in below idle
      {1000, {1, 0, 0, 0}},   {2000, {h, h, 0, 0}},  // equal power half way
      {5000, {0, 0, 1, 0}},   {7000, {0, 0, 0, 1}},
      {9000, {0, 0, 0, 1}},  // beyond the range: clamped
  };
  for (const Case& c : cases) {
    e.currentRpm = c.rpm;
    e.UpdateLayers();
    ASSERT_EQ(e.layerCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(e.layerGain(i), c.gains[i], 1e-5f) << c.rpm << " " << i;
  }
  e.currentRpm = 3000;
  e.UpdateLayers();
  EXPECT_NEAR(e.layerPitch(1), 1.0f, 1e-6f);
  EXPECT_NEAR(e.layerPitch(0), 3.0f, 1e-6f);
}

TEST_F(AudioFixture, LayeredEngineSoundPlaysThroughTheMixerWithDefaultLayers) {
  auto& engine = rt.activeScene().CreateObject("car").AddComponent<LayeredEngineSound>();
  ASSERT_EQ(engine.layerCount(), 4u);  // synthesised on creation
  EXPECT_TRUE(engine.isPlaying());
  engine.currentRpm = 3500;
  float energy = 0;
  for (float v : Mix(200)) energy += v * v;
  EXPECT_GT(energy, 0.1f);
  engine.currentRpm = 0;
  for (float v : Mix(200)) EXPECT_EQ(v, 0.0f);
}

// Every default layer heard, at its pitch for the engine speed, sounds the same fundamental
// (engine speed / 30), so a crossfade never shows two notes; the sound's pitch rises with the
// revs (counted by its rises through zero).
TEST_F(AudioFixture, EngineLayersAgreeAndThePitchRisesWithTheRevs) {
  auto& engine = rt.activeScene().CreateObject("car").AddComponent<LayeredEngineSound>();
  for (float rpm : {1200.0f, 1700.0f, 3400.0f, 5600.0f}) {
    engine.currentRpm = rpm;
    engine.UpdateLayers();
    for (size_t i = 0; i < engine.layerCount(); ++i) {
      if (engine.layerGain(i) <= 0) continue;  // only the layers heard at this speed
      const float heard = engine.layerPitch(i) * engine.layers[i].rpm * kEngineHertzPerRpm;
      EXPECT_NEAR(heard, rpm * kEngineHertzPerRpm, 0.01f) << "layer " << i << " at " << rpm;
    }
  }
  auto crossings = [&](float rpm) {
    engine.currentRpm = rpm;
    Mix(kRate / 4);  // the limiter settles
    const std::vector<float> out = Mix(kRate / 2);
    int n = 0;
    for (size_t i = 2; i < out.size(); i += 2) n += out[i - 2] < 0 && out[i] >= 0 ? 1 : 0;
    return n;
  };
  const int low = crossings(1500), high = crossings(6000);
  EXPECT_GT(high, low * 2) << low << " rises at 1500 rpm, " << high << " at 6000";
}

TEST(SynthesizedClipsTest, EveryClipIsAudibleBoundedAndRepeatable) {
  for (const EnumName& n : EnumNames(SynthesizedClip{})) {
    auto kind = static_cast<SynthesizedClip>(n.value);
    auto a = SynthesizeClip(kind);
    auto b = SynthesizeClip(kind);
    ASSERT_GT(a->samples(), 0) << n.name;
    EXPECT_EQ(a->frequency(), kSynthesisRate);
    EXPECT_EQ(a->name(), SynthesizedClipName(kind));
    float peak = 0;
    for (float v : a->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f) << n.name;
    EXPECT_LE(peak, 1.0f) << n.name;
    EXPECT_TRUE(std::equal(a->data().begin(), a->data().end(), b->data().begin())) << n.name;
  }
}

class NullOutput : public AudioOutput {
 public:
  void Write(const float*, int) override {}
};

TEST_F(AudioFixture, ClipsAreSynthesisedWhenFirstPlayedAndOnlyWithASoundOutput) {
  // No output: a clip plays out by its length without its samples ever being made.
  AudioClip& click = LoadOrSynthesize(rt, SynthesizedClip::ButtonClick);
  EXPECT_FALSE(click.made());
  EXPECT_EQ(click.samples(), 441);  // 0.02 s at the synthesis rate
  AudioSource& source = Source(&click, false);
  source.Play();
  rt.RunFrame(0.01f);
  EXPECT_TRUE(source.isPlaying());
  rt.RunFrame(0.02f);
  EXPECT_FALSE(source.isPlaying());
  auto& engine = rt.activeScene().CreateObject("car").AddComponent<LayeredEngineSound>();
  engine.currentRpm = 3000;
  rt.RunFrame(0.02f);
  for (size_t i = 0; i < engine.layerCount(); ++i) EXPECT_FALSE(engine.layers[i].clip->made());
  EXPECT_FALSE(click.made());

  // With an output, playing makes the samples once, before they are mixed.
  audio->SetOutput(std::make_unique<NullOutput>());
  AudioClip& beep = LoadOrSynthesize(rt, SynthesizedClip::CountdownBeep);
  Source(&beep, false).Play();
  EXPECT_TRUE(beep.made());
  auto made = SynthesizeClip(SynthesizedClip::CountdownBeep);
  EXPECT_TRUE(std::equal(beep.data().begin(), beep.data().end(), made->data().begin()));
  source.PlayOneShot(&click);
  EXPECT_TRUE(click.made());
}

TEST(SynthesizedClipsTest, LoadOrSynthesizeKeepsOneClipPerName) {
  Runtime rt;
  AudioClip& a = LoadOrSynthesize(rt, SynthesizedClip::Siren);
  AudioClip& b = LoadOrSynthesize(rt, SynthesizedClip::Siren);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(rt.LoadResource<AudioClip>("synth/siren"), &a);
}

}  // namespace
