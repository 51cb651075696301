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
  pressed_.reserve(4);
  releasing_.reserve(4);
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
  selected_ = button;
  if (old != nullptr) old->RefreshLook();
  if (button != nullptr) button->RefreshLook();
}

void UiModule::DispatchPress(Vec2 position, SceneObject* hit) {
  if (held_) ReleaseHeld(position);
  pointer_ = position;
  pointerKnown_ = true;
  held_ = true;
  pressedSinceFrame_ = true;
  SetHovered(ButtonAbove(hit));

  Button* clickable = ButtonAbove(hit);
  clickButton_ = clickable;
  Select(clickable != nullptr && clickable->interactable() ? clickable : nullptr);

  SceneObject* target = ReceiverObject(hit);
  pressObject_ = target;
  pressed_.clear();
  if (target == nullptr) return;
  for (const auto& c : target->components()) {
    auto* r = dynamic_cast<PointerReceiver*>(c.get());
    if (r != nullptr && r->IsAlive() && r->isActiveAndEnabled()) pressed_.emplace_back(r);
  }
  PointerData data{position};
  for (size_t i = 0; i < pressed_.size(); ++i)
    if (PointerReceiver* r = pressed_[i].Get()) r->OnPointerPress(data);
}

void UiModule::DispatchMove(Vec2 position, SceneObject* hit) {
  pointer_ = position;
  pointerKnown_ = true;
  SetHovered(ButtonAbove(hit));
  if (!held_) return;
  PointerData data{position};
  for (size_t i = 0; i < pressed_.size(); ++i)
    if (PointerReceiver* r = pressed_[i].Get()) r->OnPointerDrag(data);
}

void UiModule::ReleaseHeld(Vec2 position) {
  held_ = false;
  releasedSinceFrame_ = true;
  pressObject_.Reset();
  // A listener may start a new press; the receivers of this one are set aside first.
  releasing_.swap(pressed_);
  pressed_.clear();
  PointerData data{position};
  for (size_t i = 0; i < releasing_.size(); ++i)
    if (PointerReceiver* r = releasing_[i].Get()) r->OnPointerRelease(data);
  releasing_.clear();
}

void UiModule::DispatchRelease(Vec2 position, SceneObject* hit) {
  pointer_ = position;
  pointerKnown_ = true;
  SetHovered(ButtonAbove(hit));
  Button* pressedButton = clickButton_.Get();
  clickButton_.Reset();
  if (!held_) return;
  ReleaseHeld(position);
  if (pressedButton != nullptr && pressedButton == ButtonAbove(hit)) pressedButton->Click();
}

// ---------------------------------------------------------------- automation

bool UiModule::Tap(Button& button) {
  if (!button.attached() || !button.isActiveAndEnabled() || !button.interactable()) return false;
  SceneObject& o = button.object();
  Vec2 at = CentreOf(o);
  DispatchPress(at, &o);
  DispatchRelease(at, &o);
  return true;
}

bool UiModule::Press(SceneObject& element) {
  if (!element.activeInHierarchy() || ReceiverObject(&element) == nullptr) return false;
  DispatchPress(CentreOf(element), &element);
  return true;
}

bool UiModule::Release(SceneObject& element) {
  if (!held_) return false;
  DispatchRelease(CentreOf(element), &element);
  return true;
}

// ---------------------------------------------------------------- the frame

void UiModule::BeginFrame(Runtime&) {
  for (size_t i = 0; i < queue_.size(); ++i) {
    QueuedPointer e = queue_[i];
    SceneObject* hit = HitObject(e.position);
    switch (e.kind) {
      case PointerKind::Press:
        DispatchPress(e.position, hit);
        break;
      case PointerKind::Move:
        DispatchMove(e.position, hit);
        break;
      case PointerKind::Release:
        DispatchRelease(e.position, hit);
        break;
    }
  }
  queue_.clear();
  pressedThisFrame_ = pressedSinceFrame_;
  releasedThisFrame_ = releasedSinceFrame_;
  pressedSinceFrame_ = false;
  releasedSinceFrame_ = false;
}

void UiModule::EndFrame(Runtime& rt) {
  const float unscaled = rt.time().unscaledDeltaTime();
  fading_.ForEach([this, unscaled](Graphic& g) {
    if (!g.AdvanceTint(unscaled)) fading_.Remove(g);
  });
  const float dt = rt.time().deltaTime();
  players_.ForEach([dt](VideoPlayer& p) { p.Advance(dt); });
}

void UiModule::AddPlayer(VideoPlayer& p) { players_.Add(p); }
void UiModule::RemovePlayer(VideoPlayer& p) { players_.Remove(p); }

void UiModule::SceneLoaded(Runtime&, Scene&) {
  // The objects of the last scene are gone; a finger still down stays down.
  pressObject_.Reset();
  clickButton_.Reset();
  hovered_.Reset();
  selected_.Reset();
  pressed_.clear();
}

}  // namespace platform
