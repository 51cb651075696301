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

}  // namespace platform
