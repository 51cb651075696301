/*
 * Stores named parameters in a list and plays the pose motions they switch on. Setters go through
 * Slot, which adds a missing name, while getters go through Find and leave the list alone. OnFrame
 * passes game time to Advance, which updates each motion's progress and writes the resulting pose
 * to the transform.
 */
#include "platform/view/Animator.h"

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace platform {

const AnimatorParameter* Animator::Find(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// A name has one entry whatever its type: setting it as another type retypes it and keeps its
// other values. Use the reference before adding another parameter, as the vector may reallocate.
AnimatorParameter& Animator::Slot(std::string_view name, AnimatorParameterType type) {
  for (auto& p : parameters) {
    if (p.name == name) {
      p.type = type;
      return p;
    }
  }
  AnimatorParameter& p = parameters.emplace_back();
  p.name = std::string(name);
  p.type = type;
  return p;
}

void Animator::SetBool(std::string_view name, bool value) {
  Slot(name, AnimatorParameterType::Bool).boolValue = value;
}
bool Animator::GetBool(std::string_view name) const {
  const auto* p = Find(name);
  return p != nullptr && p->boolValue;
}
void Animator::SetFloat(std::string_view name, float value) {
  Slot(name, AnimatorParameterType::Float).floatValue = value;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* p = Find(name);
  return p != nullptr ? p->floatValue : 0.0f;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
  Slot(name, AnimatorParameterType::Int).intValue = value;
}
int32_t Animator::GetInteger(std::string_view name) const {
  const auto* p = Find(name);
  return p != nullptr ? p->intValue : 0;
}
void Animator::SetTrigger(std::string_view name) {
  Slot(name, AnimatorParameterType::Trigger).boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
  Slot(name, AnimatorParameterType::Trigger).boolValue = false;
}
bool Animator::GetTrigger(std::string_view name) const { return GetBool(name); }

void Animator::OnFrame() { Advance(runtime().time().deltaTime()); }

void Animator::Advance(float dt) {
  for (AnimatorMotion& m : motions) {
    if (!GetBool(m.parameter)) {
      // Only the progress goes back; the object stays at its last pose.
      m.progress = 0;
      continue;
    }
    // With dt 0.5, speed 2 and duration 4 the step is 0.25; a duration of zero or less finishes at
    // once.
    const float step = m.duration > 0 ? dt * speed / m.duration : 1.0f;
    m.progress = mathf::Clamp01(m.progress + step);
    if (!attached()) continue;
    const float t = m.progress;
    // Motions run in list order, so a later one overwrites an earlier one's pose.
    if (m.moves) transform().SetLocalPosition(mathf::Lerp(m.fromPosition, m.toPosition, t));
    if (m.turns) transform().SetLocalEulerAngles(mathf::Lerp(m.fromEuler, m.toEuler, t));
  }
}

}  // namespace platform
