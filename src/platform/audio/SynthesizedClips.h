#pragma once
// The game's sounds, made in code: deterministic procedural synthesis, so every run and every
// machine hears (and mixes) exactly the same samples.
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

enum class SynthesizedClip {
  EngineLoop,  // the single engine loop of a car's engine source
  EngineIdle,  // the layers of the layered engine sound, low to high
  EngineLow,
  EngineMid,
  EngineHigh,
  GearClick,
  NitroHiss,
  CountdownBeep,
  ConfettiPop,
  Siren,
  SirenYelp,
  MenuMusic,
  ButtonClick,
  RaceMusic,
};

std::span<const EnumName> EnumNames(SynthesizedClip);

// The resource name the clip is kept under ("synth/engine_loop", ...).
std::string_view SynthesizedClipName(SynthesizedClip kind);

inline constexpr int kSynthesisRate = 22050;

// The clip with its samples made at once.
std::unique_ptr<AudioClip> SynthesizeClip(SynthesizedClip kind, int frequency = kSynthesisRate);

// The clip from the runtime's resources, added on first use; its samples are synthesised when
// it is first heard (never in a run without an audio output) and kept.
AudioClip& LoadOrSynthesize(Runtime& runtime, SynthesizedClip kind);

// The race countdown of `seconds` as one clip, played as the countdown starts: a beep as each
// number comes up (the numbers change half a second in, then every second) and a long high
// tone at "go", `seconds` - 0.5 s in. Kept as "synth/countdown_<seconds>".
AudioClip& LoadOrSynthesizeCountdown(Runtime& runtime, int seconds);

// The fundamental of the layered engine sound's loops at their engine speeds: every layer is
// tuned to engine speed / 30 (a four-cylinder engine's firing rate), so crossfaded layers
// agree in pitch.
inline constexpr float kEngineHertzPerRpm = 1.0f / 30.0f;
// The engine speeds the layers are made at; their fundamentals are even numbers of hertz so
// a one-second loop (with its firing pulse at half the fundamental) closes without a seam.
inline constexpr float kEngineIdleRpm = 900;
inline constexpr float kEngineLowRpm = 2520;
inline constexpr float kEngineMidRpm = 4500;
inline constexpr float kEngineHighRpm = 6480;

}  // namespace platform
