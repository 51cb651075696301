/*
 * Turns queued pointer events and programmatic presses into calls on buttons and pointer
 * receivers, and runs the widgets' per-frame work. BeginFrame hit-tests each queued event and
 * hands it to a Dispatch method; Tap, Press and Release skip the queue and the hit test and enter
 * the same methods with the element's centre. A Touch carries one finger's state from press to
 * release. Listeners may press again or change the scene while they are called, so receivers are
 * held in handles that are looked up just before each call.
 */
#include "platform/ui/UiModule.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoPlayer.h"

namespace platform {

namespace {

// The nearest object, from o up the parent chain, with an active pointer receiver.
SceneObject* ReceiverObject(SceneObject* o) {
  for (; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* r = dynamic_cast<PointerReceiver*>(c.get());
      if (r != nullptr && r->IsAlive() && r->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// The nearest active button from o up the parent chain.
Button* ButtonAbove(SceneObject* o) {
  for (; o != nullptr; o = o->parent()) {
    Button* b = o->GetComponent<Button>();
    if (b != nullptr && b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

Vec2 CentreOf(const SceneObject& o) {
  Rect r = ScreenRectOf(o);
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// An object's own graphics go in before those of its children, so later entries are drawn over
// earlier ones. An inactive object cuts off its whole subtree, while a disabled graphic leaves out
// only itself.
void CollectDrawn(SceneObject& o, std::vector<Graphic*>& out) {
  if (!o.activeSelf() || o.destroyPending()) return;
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g != nullptr && g->IsAlive() && g->enabled()) out.push_back(g);
  }
  for (SceneObject* child : o.children()) CollectDrawn(*child, out);
}

}  // namespace

UiModule::UiModule(Runtime& runtime, int screenWidth, int screenHeight) : runtime_(runtime) {
  SetScreenSize(screenWidth, screenHeight);
  queue_.reserve(32);
  pointerTouch_.receivers.reserve(4);
  pointerTouch_.releasing.reserve(4);
  // One finger per key that can be held at once, so holding keys does not allocate.
  otherTouches_.reserve(16);
  rootCanvases_.reserve(16);
  graphics_.reserve(256);
}

void UiModule::SetScreenSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

// ---------------------------------------------------------------- queries

void UiModule::CollectRootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    SceneObject& o = c->object();
    // The object's first canvas stands for it.
    if (!o.destroyPending() && o.GetComponent<Canvas>() == c && IsRootCanvas(o)) out.push_back(c);
  }
  // Insertion sort: stable, and it needs no buffer.
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    // Strictly greater, so canvases with equal sort orders keep their order: 2a, 0, 2b becomes 0,
    // 2a, 2b.
    for (; j > 0 && out[j - 1]->sortOrder > c->sortOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void UiModule::CollectGraphics(std::vector<Graphic*>& out) const {
  out.clear();
  CollectRootCanvases(rootCanvases_);
  for (Canvas* c : rootCanvases_) CollectDrawn(c->object(), out);
}

Graphic* UiModule::Raycast(Vec2 position) const {
  CollectGraphics(graphics_);
  // Walks from the front of the picture to the back. The index is tested before it is decreased,
  // so an empty list ends at once.
  for (size_t i = graphics_.size(); i-- > 0;) {
    Graphic* g = graphics_[i];
    if (g->raycastTarget && ScreenRectOf(g->object()).Contains(position)) return g;
  }
  return nullptr;
}

SceneObject* UiModule::HitObject(Vec2 position) const {
  Graphic* g = Raycast(position);
  return g == nullptr ? nullptr : &g->object();
}

bool UiModule::IsPointerOverInterface() const {
  // Before the first pointer event pointer_ is only its zero default, not a real position.
  return pointerKnown_ && Raycast(pointer_) != nullptr;
}

// ---------------------------------------------------------------- pointer input

void UiModule::PointerPress(Vec2 position) { queue_.push_back({PointerKind::Press, position}); }
void UiModule::PointerMove(Vec2 position) { queue_.push_back({PointerKind::Move, position}); }
void UiModule::PointerRelease(Vec2 position) { queue_.push_back({PointerKind::Release, position}); }

void UiModule::SetHovered(Button* button) {
  if (hovered_.Get() == button) return;
  if (Button* old = hovered_.Get()) old->OnPointerExit();
  hovered_ = button;
  if (button != nullptr) button->OnPointerEnter();
}

void UiModule::Select(Button* button) {
  Button* old = selected_.Get();
  if (old == button) return;
  // Set before either look is refreshed, so that a look which depends on selected() sees the new
  // choice.
  selected_ = button;
  if (old != nullptr) old->RefreshLook();
  if (button != nullptr) button->RefreshLook();
}

// Entries stay in the list after a release, so a finger needs new storage only the first time it
// is seen.
UiModule::Touch& UiModule::TouchOf(int finger) {
  if (finger == kPointerFinger) return pointerTouch_;
  for (Touch& t : otherTouches_)
    if (t.finger == finger) return t;
  Touch& t = otherTouches_.emplace_back();
  t.finger = finger;
  t.receivers.reserve(4);
  t.releasing.reserve(4);
  return t;
}

const UiModule::Touch* UiModule::FindTouch(int finger) const {
  if (finger == kPointerFinger) return &pointerTouch_;
  for (const Touch& t : otherTouches_)
    if (t.finger == finger) return &t;
  return nullptr;
}

SceneObject* UiModule::pressedObject(int finger) const {
  const Touch* t = FindTouch(finger);
  return t == nullptr ? nullptr : t->object.Get();
}

void UiModule::DispatchPress(Vec2 position, SceneObject* hit, Touch& touch) {
  // A press that is still held ends here without a click, because ReleaseHeld never clicks.
  if (touch.held) ReleaseHeld(position, touch);
  touch.held = true;
  Button* clickable = ButtonAbove(hit);
  touch.clickButton = clickable;
  if (touch.finger == kPointerFinger) {
    // Only the pointer hovers and selects.
    pointer_ = position;
    pointerKnown_ = true;
    pressedSinceFrame_ = true;
    SetHovered(clickable);
    // Pressing empty space or a button that is not interactable clears the selection.
    Select(clickable != nullptr && clickable->interactable() ? clickable : nullptr);
  }

  SceneObject* target = ReceiverObject(hit);
  touch.object = target;
  touch.receivers.clear();
  if (target == nullptr) return;
  // All receivers are gathered before the first is called, since a listener may change the
  // target's components during the walk.
  for (const auto& c : target->components()) {
    auto* r = dynamic_cast<PointerReceiver*>(c.get());
    if (r != nullptr && r->IsAlive() && r->isActiveAndEnabled()) touch.receivers.emplace_back(r);
  }
  PointerData data{position, touch.finger};
  // Walked by index with the size read each time, because a nested press or release changes this
  // vector.
  for (size_t i = 0; i < touch.receivers.size(); ++i)
    if (PointerReceiver* r = touch.receivers[i].Get()) r->OnPointerPress(data);
}

void UiModule::DispatchMove(Vec2 position, SceneObject* hit) {
  pointer_ = position;
  pointerKnown_ = true;
  SetHovered(ButtonAbove(hit));
  if (!pointerTouch_.held) return;
  PointerData data{position, kPointerFinger};
  // A drag goes to the receivers of the press, wherever the pointer is now; the hit only decides
  // the hover.
  for (size_t i = 0; i < pointerTouch_.receivers.size(); ++i)
    if (PointerReceiver* r = pointerTouch_.receivers[i].Get()) r->OnPointerDrag(data);
}

void UiModule::ReleaseHeld(Vec2 position, Touch& touch) {
  // Cleared before the receivers are called, so a press started by a listener does not release
  // this one again.
  touch.held = false;
  if (touch.finger == kPointerFinger) releasedSinceFrame_ = true;
  touch.object.Reset();
  // A listener may start a new press; the receivers of this one are set aside first.
  touch.releasing.swap(touch.receivers);
  touch.receivers.clear();
  PointerData data{position, touch.finger};
  for (size_t i = 0; i < touch.releasing.size(); ++i)
    if (PointerReceiver* r = touch.releasing[i].Get()) r->OnPointerRelease(data);
  touch.releasing.clear();
}

void UiModule::DispatchRelease(Vec2 position, SceneObject* hit, Touch& touch) {
  if (touch.finger == kPointerFinger) {
    pointer_ = position;
    pointerKnown_ = true;
    SetHovered(ButtonAbove(hit));
  }
  Button* pressedButton = touch.clickButton.Get();
  // Taken out before the release calls, so a listener's new press can set its own click button and
  // keep it.
  touch.clickButton.Reset();
  // With no press held, as after a scene change for the other fingers, there is nothing to release
  // or click.
  if (!touch.held) return;
  ReleaseHeld(position, touch);
  // The click follows the release, and only over the same button. Pressing a button's label and
  // releasing on its icon still clicks, as both lead up to that button.
  if (pressedButton != nullptr && pressedButton == ButtonAbove(hit)) pressedButton->Click();
}

// ---------------------------------------------------------------- automation and keys

bool UiModule::Tap(Button& button) {
  if (!button.attached() || !button.isActiveAndEnabled() || !button.interactable()) return false;
  SceneObject& o = button.object();
  Vec2 at = CentreOf(o);
  // The button's own object is passed as the hit, so something drawn over it does not stop the
  // tap; CanPress does check for that.
  DispatchPress(at, &o, pointerTouch_);
  DispatchRelease(at, &o, pointerTouch_);
  return true;
}

bool UiModule::Press(SceneObject& element, int finger) {
  if (!element.activeInHierarchy() || ReceiverObject(&element) == nullptr) return false;
  DispatchPress(CentreOf(element), &element, TouchOf(finger));
  return true;
}

bool UiModule::Release(SceneObject& element, int finger) {
  Touch& touch = TouchOf(finger);
  if (!touch.held) return false;
  DispatchRelease(CentreOf(element), &element, touch);
  return true;
}

void UiModule::Lift(int finger) {
  Touch& touch = TouchOf(finger);
  touch.clickButton.Reset();
  // A Touch stores no position, so a finger other than the pointer reports the zero point.
  if (touch.held) ReleaseHeld(touch.finger == kPointerFinger ? pointer_ : Vec2{}, touch);
}

bool UiModule::CanPress(SceneObject& element) const {
  if (!element.activeInHierarchy() || element.destroyPending()) return false;
  SceneObject* receiver = ReceiverObject(&element);
  if (receiver == nullptr) return false;
  if (Button* b = ButtonAbove(&element); b != nullptr && !b->interactable()) return false;
  // What a finger on the element's centre would touch: the element, or a part of it.
  SceneObject* hit = HitObject(CentreOf(element));
  // Receivers are compared, not the objects hit: a label inside a button may catch the point, yet
  // both lead up to the button.
  return hit != nullptr && ReceiverObject(hit) == receiver;
}

// ---------------------------------------------------------------- the frame

void UiModule::BeginFrame(Runtime&) {
  for (size_t i = 0; i < queue_.size(); ++i) {
    // The event is copied and the loop goes by index because a listener may queue more events and
    // move the storage; those are dispatched in this same pass. Each hit test waits for its turn,
    // as the event before it may have changed the scene.
    QueuedPointer e = queue_[i];
    SceneObject* hit = HitObject(e.position);
    switch (e.kind) {
      case PointerKind::Press:
        DispatchPress(e.position, hit, pointerTouch_);
        break;
      case PointerKind::Move:
        DispatchMove(e.position, hit);
        break;
      case PointerKind::Release:
        DispatchRelease(e.position, hit, pointerTouch_);
        break;
    }
  }
  queue_.clear();
  // Presses made between frames, by Tap for example, gather in the SinceFrame flags and show for
  // one whole frame. After a tap both flags are true.
  pressedThisFrame_ = pressedSinceFrame_;
  releasedThisFrame_ = releasedSinceFrame_;
  pressedSinceFrame_ = false;
  releasedSinceFrame_ = false;
}

void UiModule::EndFrame(Runtime& rt) {
  const float unscaled = rt.time().unscaledDeltaTime();
  fading_.ForEach([this, unscaled](Graphic& g) {
    // A finished fade leaves the list during the walk, so the list must allow removal inside
    // ForEach.
    if (!g.AdvanceTint(unscaled)) fading_.Remove(g);
  });
  const float dt = rt.time().deltaTime();
  players_.ForEach([dt](VideoPlayer& p) { p.Advance(dt); });
}

void UiModule::AddPlayer(VideoPlayer& p) { players_.Add(p); }
void UiModule::RemovePlayer(VideoPlayer& p) { players_.Remove(p); }

void UiModule::SceneLoaded(Runtime&, Scene&) {
  // The objects of the last scene are gone; the pointer still down stays down, the keys
  // press again what the new scene offers them (KeyMap).
  pointerTouch_.object.Reset();
  pointerTouch_.clickButton.Reset();
  pointerTouch_.receivers.clear();
  for (Touch& t : otherTouches_) {
    // The other fingers are dropped without a release call, so each can press afresh.
    t.held = false;
    t.object.Reset();
    t.clickButton.Reset();
    t.receivers.clear();
  }
  hovered_.Reset();
  selected_.Reset();
}

}  // namespace platform
