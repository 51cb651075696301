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

class Animator : public ComponentOf<Animator> {
 public:
  static constexpr std::string_view kTypeName = "Animator";

  float speed = 1;
  std::vector<AnimatorParameter> parameters;

  void Describe(Fields f) override { f("speed", speed)("parameters", parameters); }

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

 private:
  AnimatorParameter& Slot(std::string_view name, AnimatorParameterType type);
};

}  // namespace platform
