/*
 * Makes sounds by arithmetic: each kind maps to a recipe, a length and a function that fills a
 * buffer at a given rate. SynthesizeClip runs the recipe at once and hands the clip to the caller,
 * while the LoadOrSynthesize functions look the name up in the runtime first and otherwise
 * register a clip that holds the function and a sample count for later. The makers here share no
 * state and take their noise from fixed seeds, so the same kind at the same rate repeats exactly.
 */
#include "platform/audio/SynthesizedClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/Synthesis.h"
#include "platform/audio/SynthesizedMusic.h"

namespace platform {

namespace {

using synthesis::kTwoPi;
using synthesis::Noise;

using Samples = std::span<float>;

float Time(size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }

// An engine loop one second long whose partials are whole numbers of hertz, so it loops
// without a seam. The firing pulse at half the fundamental gives the engine its throb.
void Engine(Samples out, int rate, float fundamental, float roughness) {
  static constexpr std::array<float, 6> kPartials = {1.0f, 0.55f, 0.4f, 0.22f, 0.15f, 0.08f};
  for (size_t i = 0; i < out.size(); ++i) {
    float t = Time(i, rate);
    float s = 0;
    for (size_t k = 0; k < kPartials.size(); ++k) {
      float h = static_cast<float>(k + 1);
      s += kPartials[k] * std::sin(kTwoPi * fundamental * h * t + 0.7f * h);
    }
    // Swings the level by `roughness` either way: 0.35 gives 0.65 to 1.35. A 30 Hz fundamental
    // makes 15 whole swings in the second; an odd one would end half way through a swing.
    float pulse = 1.0f + roughness * std::sin(kTwoPi * fundamental * 0.5f * t);
    // The partial weights add up to 2.4, so before the pulse the sum stays within 0.28 * 2.4 =
    // 0.672.
    out[i] = 0.28f * s * pulse;
  }
}

void GearClick(Samples out, int rate) {
  Noise noise(7);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = Time(i, rate);
    // At the clip's end, 0.06 s in, this is down to exp(-5.4), under 0.5%, so the cut leaves no
    // audible step.
    float env = std::exp(-t * 90.0f);
    out[i] = env * (0.6f * noise.Next() + 0.5f * std::sin(kTwoPi * 1200.0f * t));
  }
}

void NitroHiss(Samples out, int rate) {
  Noise noise(11);
  float previous = 0;
  const float n = static_cast<float>(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    float t = Time(i, rate);
    float raw = noise.Next();
    float bright = raw - 0.85f * previous;  // tilt towards the high end: a hiss, not a rumble
    previous = raw;
    float attack = std::min(1.0f, t / 0.08f);
    // Counted back from the last sample, so the final 0.3 s fade whatever the clip's length.
    float release = std::min(1.0f, (n - static_cast<float>(i)) / (0.3f * static_cast<float>(rate)));
    out[i] = 0.35f * bright * attack * release;
  }
}

void Beep(Samples out, int rate) {
  for (size_t i = 0; i < out.size(); ++i) {
    float t = Time(i, rate);
    // Fades in over 5 ms and out over the last 30 ms. The 0.25 is the recipe's length for this
    // clip and must change with it: past 0.25 s the envelope would turn negative.
    float env = std::min(1.0f, t / 0.005f) * std::min(1.0f, (0.25f - t) / 0.03f);
    out[i] = 0.5f * env * std::sin(kTwoPi * 880.0f * t);
  }
}

void ConfettiPop(Samples out, int rate) {
  Noise noise(23);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = Time(i, rate);
    float crack = std::exp(-t * 40.0f) * noise.Next();
    // The pitch heard is the slope of the phase, 140 - 360t, not the bracket itself: it falls from
    // 140 Hz to 14 Hz at 0.35 s.
    float thump = std::exp(-t * 18.0f) * std::sin(kTwoPi * (140.0f - 180.0f * t) * t);
    out[i] = 0.5f * crack + 0.45f * thump;
  }
}

// A siren whose pitch sweeps around a centre by a sine; over whole sweep periods the carrier
// runs a whole number of cycles, so the clip loops cleanly.
void Siren(Samples out, int rate, float centre, float depth, float sweepHz) {
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = Time(i, rate);
    float f = centre + depth * std::sin(kTwoPi * sweepHz * t);
    // Cycles are summed step by step because the frequency changes; multiplying the current
    // frequency by t would bend the sweep more and more as t grows. Over 2 s at a centre of 900
    // the sum comes to 1800 cycles.
    phase += static_cast<double>(f) / rate;
    float p = static_cast<float>(phase - std::floor(phase));
    // The whole cycles dropped above make no difference here, as the overtone runs at exactly
    // twice the phase.
    float tone = std::sin(kTwoPi * p) + 0.3f * std::sin(2.0f * kTwoPi * p);
    out[i] = 0.35f * tone;
  }
}

void ButtonClick(Samples out, int rate) {
  for (size_t i = 0; i < out.size(); ++i) {
    float t = Time(i, rate);
    out[i] = 0.5f * std::exp(-t * 300.0f) * std::sin(kTwoPi * 2000.0f * t);
  }
}

// The numbers are the enumerators' values in declaration order, so a kind inserted in the middle
// of the enum shifts those after it here too.
constexpr EnumName kNames[] = {
    {"EngineLoop", 0},   {"EngineIdle", 1}, {"EngineLow", 2},  {"EngineMid", 3},
    {"EngineHigh", 4},   {"GearClick", 5},  {"NitroHiss", 6},  {"CountdownBeep", 7},
    {"ConfettiPop", 8},  {"Siren", 9},      {"SirenYelp", 10}, {"MenuMusic", 11},
    {"ButtonClick", 12}, {"RaceMusic", 13},
};

// Each clip's length in seconds and how its samples are made.
struct Recipe {
  float seconds;
  // A plain function pointer: the lambdas in RecipeOf can capture nothing, so their tuning is
  // written into each body.
  void (*make)(Samples out, int rate);
};

Recipe RecipeOf(SynthesizedClip kind) {
  switch (kind) {
    case SynthesizedClip::EngineLoop:
      return {1.0f, [](Samples o, int r) { Engine(o, r, 60.0f, 0.35f); }};
    // The layers agree in tuning: each at engine speed / 30 (SynthesizedClips.h).
    case SynthesizedClip::EngineIdle:
      return {1.0f,
              [](Samples o, int r) { Engine(o, r, kEngineIdleRpm * kEngineHertzPerRpm, 0.5f); }};
    case SynthesizedClip::EngineLow:
      return {1.0f,
              [](Samples o, int r) { Engine(o, r, kEngineLowRpm * kEngineHertzPerRpm, 0.4f); }};
    case SynthesizedClip::EngineMid:
      return {1.0f,
              [](Samples o, int r) { Engine(o, r, kEngineMidRpm * kEngineHertzPerRpm, 0.3f); }};
    case SynthesizedClip::EngineHigh:
      return {1.0f,
              [](Samples o, int r) { Engine(o, r, kEngineHighRpm * kEngineHertzPerRpm, 0.2f); }};
    case SynthesizedClip::GearClick:
      return {0.06f, GearClick};
    case SynthesizedClip::NitroHiss:
      return {2.0f, NitroHiss};
    case SynthesizedClip::CountdownBeep:
      return {0.25f, Beep};
    case SynthesizedClip::ConfettiPop:
      return {0.35f, ConfettiPop};
    case SynthesizedClip::Siren:
      return {2.0f, [](Samples o, int r) { Siren(o, r, 900.0f, 300.0f, 0.5f); }};
    case SynthesizedClip::SirenYelp:
      return {2.0f, [](Samples o, int r) { Siren(o, r, 1000.0f, 250.0f, 4.0f); }};
    case SynthesizedClip::MenuMusic:
      return {kMenuMusicSeconds, MenuMusicLoop};
    case SynthesizedClip::RaceMusic:
      return {kRaceMusicSeconds, RaceMusicLoop};
    case SynthesizedClip::ButtonClick:
      break;
  }
  // ButtonClick breaks out to here, and a value outside the enum gets the same short click instead
  // of an empty recipe.
  return {0.02f, ButtonClick};
}

size_t SampleCount(float seconds, int rate) {
  // Rounds to the nearest sample, halves upwards: 0.25 s at 22050 Hz is 5512.5 and gives 5513.
  return static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
}

}  // namespace

std::span<const EnumName> EnumNames(SynthesizedClip) { return kNames; }

std::string_view SynthesizedClipName(SynthesizedClip kind) {
  switch (kind) {
    case SynthesizedClip::EngineLoop:
      return "synth/engine_loop";
    case SynthesizedClip::EngineIdle:
      return "synth/engine_idle";
    case SynthesizedClip::EngineLow:
      return "synth/engine_low";
    case SynthesizedClip::EngineMid:
      return "synth/engine_mid";
    case SynthesizedClip::EngineHigh:
      return "synth/engine_high";
    case SynthesizedClip::GearClick:
      return "synth/gear_click";
    case SynthesizedClip::NitroHiss:
      return "synth/nitro_hiss";
    case SynthesizedClip::CountdownBeep:
      return "synth/countdown_beep";
    case SynthesizedClip::ConfettiPop:
      return "synth/confetti_pop";
    case SynthesizedClip::Siren:
      return "synth/siren";
    case SynthesizedClip::SirenYelp:
      return "synth/siren_yelp";
    case SynthesizedClip::MenuMusic:
      return "synth/menu_music";
    case SynthesizedClip::RaceMusic:
      return "synth/race_music";
    case SynthesizedClip::ButtonClick:
      return "synth/button_click";
  }
  // Reached only by a value outside the enum; all such values share this one name.
  return "synth/unknown";
}

std::unique_ptr<AudioClip> SynthesizeClip(SynthesizedClip kind, int frequency) {
  // Also catches zero and negative rates, which would break the sample count and the time
  // division.
  if (frequency < 1000) frequency = kSynthesisRate;
  const Recipe recipe = RecipeOf(kind);
  std::vector<float> samples(SampleCount(recipe.seconds, frequency), 0.0f);
  recipe.make(samples, frequency);
  return std::make_unique<AudioClip>(std::string(SynthesizedClipName(kind)), frequency,
                                     std::move(samples));
}

AudioClip& LoadOrSynthesizeCountdown(Runtime& runtime, int seconds) {
  // Clamped before the name is built, so 100 and 60 share the clip "synth/countdown_60".
  seconds = std::clamp(seconds, 0, 60);
  const std::string name = "synth/countdown_" + std::to_string(seconds);
  if (auto* clip = runtime.LoadResource<AudioClip>(name)) return *clip;
  const float go = std::max(0.0f, static_cast<float>(seconds) - 0.5f);
  // Made when first played with a sound output, as the other clips are.
  auto make = [seconds, go](std::span<float> samples, int rate) {
    // Adds one tone starting `at` seconds in. Capturing by reference is fine here, as it is called
    // only while `make` runs; `make` itself outlives this function and so copies `seconds` and
    // `go`.
    auto tone = [&](float at, float length, float hz, float gain) {
      const auto start = static_cast<size_t>(at * static_cast<float>(rate));
      for (size_t i = 0; i < SampleCount(length, rate); ++i) {
        // A tone that would run past the end is cut there rather than written outside the buffer.
        if (start + i >= samples.size()) break;
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float env = std::min(1.0f, t / 0.004f) * std::min(1.0f, (length - t) / 0.03f);
        samples[start + i] +=
            gain * env * (std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * 2 * hz * t));
      }
    };
    // For 3 seconds `go` is 2.5, so the beeps fall at 0.5 and 1.5 s; for 0 or 1 there are none,
    // only the final tone.
    for (int n = seconds - 1; n >= 1; --n) tone(go - static_cast<float>(n), 0.16f, 880.0f, 0.4f);
    tone(go, 0.6f, 1320.0f, 0.45f);
  };
  // The extra 0.7 s holds the 0.6 s final tone and a short silence after it.
  auto clip = std::make_unique<AudioClip>(name, kSynthesisRate,
                                          SampleCount(go + 0.7f, kSynthesisRate), make);
  // Taken before the pointer is moved away; the clip itself stays where it is, so the reference
  // holds for as long as the runtime keeps the resource.
  AudioClip& ref = *clip;
  runtime.AddResource(name, std::move(clip));
  return ref;
}

AudioClip& LoadOrSynthesize(Runtime& runtime, SynthesizedClip kind) {
  std::string_view name = SynthesizedClipName(kind);
  if (auto* clip = runtime.LoadResource<AudioClip>(name)) return *clip;
  // Made when first heard: a run without sound never spends the time.
  const Recipe recipe = RecipeOf(kind);
  // The length is fixed now, while the lambda keeps its own copy of the function pointer, since
  // `recipe` is gone by the time the samples are made.
  auto clip = std::make_unique<AudioClip>(
      std::string(name), kSynthesisRate, SampleCount(recipe.seconds, kSynthesisRate),
      [make = recipe.make](std::span<float> out, int rate) { make(out, rate); });
  AudioClip& ref = *clip;
  runtime.AddResource(std::string(name), std::move(clip));
  return ref;
}

}  // namespace platform
