#pragma once
// The parameters that drive an object's animation states: named bools, floats, integers and
// triggers, kept across frames. Disabling the component holds the animation where it is.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

inline std::span<const EnumName> EnumNames(AnimatorParameterType) {
  static constexpr EnumName kNames[] = {{"Bool", 0}, {"Float", 1}, {"Int", 2}, {"Trigger", 3}};
  return kNames;
}

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool boolValue = false;  // bools and triggers
  float floatValue = 0;
  int32_t intValue = 0;
  void Describe(Fields f) {
    f("name", name)("type", type)("boolValue", boolValue)("floatValue", floatValue)("intValue",
                                                                                    intValue);
  }
};

// A simple animation state: while its bool parameter is true the object moves from one local
// pose to another over `duration` seconds of game time (times the animator's speed), then
// holds; when the parameter turns false the motion is ready to run again from the start.
struct AnimatorMotion {
  std::string parameter;
  Vec3 fromPosition;
  Vec3 toPosition;
  Vec3 fromEuler;  // degrees
  Vec3 toEuler;
  bool moves = true;
  bool turns = false;
  float duration = 1;
  float progress = 0;  // how far it has run, 0..1: the animator's state, not content
  void Describe(Fields f) {
    f("parameter", parameter)("fromPosition", fromPosition)("toPosition", toPosition)(
        "fromEuler", fromEuler)("toEuler", toEuler)("moves", moves)("turns", turns)("duration",
                                                                                    duration);
  }
};

class Animator : public ComponentOf<Animator> {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  float speed = 1;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorMotion> motions;

  void Describe(Fields f) override {
    f("speed", speed)("parameters", parameters)("motions", motions);
  }

  // Setting an unknown name adds the parameter; reading one gives false / 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int32_t value);
  int32_t GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // A set trigger reads true until reset (an animation state that consumes it resets it).
  bool GetTrigger(std::string_view name) const;

  const AnimatorParameter* Find(std::string_view name) const;

  // How far motion i has run, 0..1.
  float motionProgress(size_t i) const { return i < motions.size() ? motions[i].progress : 0.0f; }
  // Runs the motions by dt seconds (the frame update does so on game time).
  void Advance(float dt);

  void OnCreate() override {
    for (AnimatorMotion& m : motions) m.progress = 0;
  }
  void OnFrame() override;

 private:
  AnimatorParameter& Slot(std::string_view name, AnimatorParameterType type);
};

}  // namespace platform
