#include "platform/audio/SynthesizedMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/audio/Synthesis.h"

namespace platform {

namespace {

using synthesis::kTwoPi;
using synthesis::Noise;

// Equal-tempered pitch of a note counted in semitones from A at 440 Hz.
float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A loop under construction: voices add notes into it; a note that runs past the end wraps
// round to the start, which is what makes the loop seamless.
class Score {
 public:
  Score(std::span<float> out, int rate, float bpm) : rate_(rate), beat_(60.0f / bpm), out_(out) {
    std::fill(out_.begin(), out_.end(), 0.0f);
  }

  // A plucked or held tone: a blend of a soft square and a sine, with an attack and a decay.
  void Tone(float startBeat, float beats, float hz, float gain, float brightness, float decay) {
    const size_t start = At(startBeat);
    const auto length = static_cast<size_t>(beats * beat_ * static_cast<float>(rate_));
    double phase = 0;
    for (size_t i = 0; i < length; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      const float left = static_cast<float>(length - i) / static_cast<float>(rate_);
      const float env =
          std::min(1.0f, t / 0.006f) * std::exp(-t * decay) * std::min(1.0f, left / 0.02f);
      phase += static_cast<double>(hz) / rate_;
      const float p = static_cast<float>(phase - std::floor(phase));
      const float sine = std::sin(kTwoPi * p);
      // A square with its edges softened: brighter as brightness grows.
      const float square = std::tanh(sine * (1.0f + 6.0f * brightness));
      Add(start + i, gain * env * (sine * (1.0f - brightness) + square * brightness));
    }
  }

  // The bass drum: a falling sine thump.
  void Kick(float startBeat, float gain) {
    const size_t start = At(startBeat);
    const auto length = static_cast<size_t>(0.3f * static_cast<float>(rate_));
    double phase = 0;
    for (size_t i = 0; i < length; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      phase += static_cast<double>(45.0f + 110.0f * std::exp(-t * 30.0f)) / rate_;
      Add(start + i, gain * std::exp(-t * 11.0f) * std::sin(kTwoPi * static_cast<float>(phase)));
    }
  }

  // Snare and hats: bursts of noise, the hats short and bright.
  void Hit(float startBeat, float seconds, float gain, float brightness, uint32_t seed) {
    Noise noise(seed);
    const size_t start = At(startBeat);
    const auto length = static_cast<size_t>(seconds * static_cast<float>(rate_));
    float previous = 0;
    for (size_t i = 0; i < length; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      const float raw = noise.Next();
      const float bright = raw - brightness * previous;
      previous = raw;
      Add(start + i, gain * std::exp(-t * 4.0f / seconds) * bright);
    }
  }

 private:
  size_t At(float beatPos) const {
    return static_cast<size_t>(std::lround(beatPos * beat_ * static_cast<float>(rate_)));
  }
  void Add(size_t i, float v) {
    if (!out_.empty()) out_[i % out_.size()] += v;
  }

  int rate_;
  float beat_;
  std::span<float> out_;
};

// Chords as semitones from A4: root, third, fifth, and the bass note an octave or two down.
struct Chord {
  std::array<int, 3> tones;
  int bass;
};

}  // namespace

void MenuMusicLoop(std::span<float> out, int rate) {
  // Eight bars at 96 beats a minute over Am - F - C - G, twice: a soft pad, a walking bass and
  // a bell-like arpeggio.
  Score s(out, rate, 96);
  static constexpr std::array<Chord, 4> kChords{{
      {{0, 3, 7}, -24},     // A minor
      {{-4, 0, 3}, -28},    // F
      {{-9, -5, -2}, -33},  // C
      {{-2, 2, 5}, -26},    // G
  }};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = kChords[static_cast<size_t>(bar % 4)];
    const float b = static_cast<float>(bar) * 4;
    for (int tone : c.tones) s.Tone(b, 4, Note(tone - 12), 0.045f, 0.1f, 0.35f);
    s.Tone(b, 1.5f, Note(c.bass), 0.16f, 0.25f, 1.5f);
    s.Tone(b + 2, 1.5f, Note(c.bass + 7), 0.12f, 0.25f, 1.5f);
    static constexpr std::array<int, 8> kPattern{0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < 8; ++i) {
      const int tone = c.tones[static_cast<size_t>(kPattern[static_cast<size_t>(i)])] + 12;
      s.Tone(b + 0.5f * static_cast<float>(i), 0.5f, Note(tone), 0.07f, 0.05f, 5.0f);
    }
    s.Hit(b + 1, 0.05f, 0.03f, 0.9f, 3u + static_cast<uint32_t>(bar));
    s.Hit(b + 3, 0.05f, 0.03f, 0.9f, 5u + static_cast<uint32_t>(bar));
  }
}

void RaceMusicLoop(std::span<float> out, int rate) {
  // Eight bars at 132 beats a minute in E minor: four-on-the-floor drums, an eighth-note
  // driving bass and a bright lead riff over Em - C - D - Em.
  Score s(out, rate, 132);
  static constexpr std::array<Chord, 4> kChords{{
      {{-5, -2, 2}, -29},   // E minor
      {{-9, -5, -2}, -33},  // C
      {{-7, -3, 0}, -31},   // D
      {{-5, -2, 2}, -29},   // E minor
  }};
  static constexpr std::array<int, 8> kRiff{0, 2, 1, 2, 0, 2, 1, 0};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& c = kChords[static_cast<size_t>(bar % 4)];
    const float b = static_cast<float>(bar) * 4;
    for (int beat = 0; beat < 4; ++beat) {
      const float at = b + static_cast<float>(beat);
      s.Kick(at, 0.32f);
      if (beat % 2 == 1) s.Hit(at, 0.16f, 0.12f, 0.3f, 17u + static_cast<uint32_t>(bar * 4 + beat));
      s.Hit(at + 0.5f, 0.04f, 0.05f, 0.95f, 29u + static_cast<uint32_t>(bar * 4 + beat));
    }
    for (int i = 0; i < 8; ++i) {
      const int octave = i % 2 == 1 ? 12 : 0;
      s.Tone(b + 0.5f * static_cast<float>(i), 0.45f, Note(c.bass + octave), 0.13f, 0.55f, 4.0f);
    }
    for (int tone : c.tones) s.Tone(b, 4, Note(tone), 0.03f, 0.35f, 0.6f);
    // The riff in the second half of the loop only, so the loop builds.
    if (bar >= 4) {
      for (int i = 0; i < 8; ++i) {
        const int tone = c.tones[static_cast<size_t>(kRiff[static_cast<size_t>(i)])] + 12;
        s.Tone(b + 0.5f * static_cast<float>(i), 0.4f, Note(tone), 0.06f, 0.6f, 6.0f);
      }
    }
  }
}

}  // namespace platform
