#pragma once
// Showing and hiding screen elements. UIHelp is a namespace: the panel records of each screen
// and the operations on them are added by the headers next to this one.
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace game::UIHelp {

// Activates the node and then each of its ancestors up to the scene root, so the node is
// visible even when a hide switched off a node above it. Does nothing for nullptr.
void EnableAllParents(platform::SceneObject* childObject);

// The node an element lives on: the object itself, or the object of a component.
template <class T>
platform::SceneObject* NodeOf(const platform::Handle<T>& element) {
  T* target = element.Get();
  if (target == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, platform::SceneObject>) {
    return target;
  } else {
    return &target->object();
  }
}

// Activate with ancestors; skipped when the element is unset.
template <class T>
void Activate(const platform::Handle<T>& element) {
  EnableAllParents(NodeOf(element));
}

// Switch the element's own node on or off; skipped when the element is unset.
template <class T>
void SwitchNode(const platform::Handle<T>& element, bool active) {
  if (platform::SceneObject* node = NodeOf(element)) node->SetActive(active);
}

}  // namespace game::UIHelp
