#pragma once
// The interface module: the screen size, pointer input and its dispatch to interface
// elements, programmatic taps for automation, and the per-frame work of the widgets: only
// for what changes (the tints mid-fade, the video players' clocks). A button's look follows
// its state when the state changes.
//
// Pointer events from the backend are queued and dispatched, in arrival order, when the
// next frame begins. One pointer is tracked (the primary finger or the mouse): finger 0.
// The keys hold elements with fingers of their own (see KeyMap.h), so a held key and the
// pointer, or two held keys, never release each other's press.
// Hits: the root canvases are searched from the top down (sort order, then scene order),
// each canvas tree from the last drawn element back (children over parents, later siblings
// over earlier ones); the first active graphic with raycastTarget whose screen rectangle
// holds the point is hit. The event then goes to the nearest object, from the hit up its
// parent chain, that takes it (see PointerReceiver.h).
//
//   auto& ui = runtime.AddModule(std::make_unique<platform::UiModule>(runtime, 1280, 720));
//   ... runtime.module<platform::UiModule>()->Tap(*button);
#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {

class VideoPlayer;

class UiModule : public RuntimeModule {
 public:
  static constexpr int kDefaultScreenWidth = 1280;
  static constexpr int kDefaultScreenHeight = 720;

  explicit UiModule(Runtime& runtime, int screenWidth = kDefaultScreenWidth,
                    int screenHeight = kDefaultScreenHeight);

  // ---- screen ----
  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  // ---- pointer input (screen pixels, origin at the bottom left) ----
  void PointerPress(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerRelease(Vec2 position);

  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerTouch_.held; }
  // Whether the pointer went down / up in the events dispatched for this frame.
  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
  // Is the pointer over any visible element that catches the pointer?
  bool IsPointerOverInterface() const;

  // ---- automation and keys: what a finger would do on that element ----
  static constexpr int kPointerFinger = 0;
  // Press, release and click with the pointer; false when the button is not active in the
  // hierarchy, not enabled or not interactable.
  bool Tap(Button& button);
  // A press on the element (false when it is not active in the hierarchy or nothing on it
  // or above it takes presses). A press the finger still holds is released first.
  bool Press(SceneObject& element, int finger = kPointerFinger);
  // The finger is lifted over the element: the release goes to the element that got the
  // press; a click follows when that was this same button. False when no press is held.
  bool Release(SceneObject& element, int finger = kPointerFinger);
  // The finger slides off what it holds and lifts: a release without a click.
  void Lift(int finger);
  // Whether a finger could press the element now, as a player's would: it is visible, it
  // (or an element above it) takes presses, a button on it is interactable, and nothing
  // drawn over its centre catches the pointer first.
  bool CanPress(SceneObject& element) const;

  // ---- queries ----
  // The topmost hit at a screen point, or nullptr.
  Graphic* Raycast(Vec2 position) const;
  // Every visible graphic in drawing order (back to front), for the drawer and for hits.
  void CollectGraphics(std::vector<Graphic*>& out) const;
  // The root canvases in drawing order.
  void CollectRootCanvases(std::vector<Canvas*>& out) const;
  // The selected button shows its selected look until another element is pressed.
  Button* selected() const { return selected_.Get(); }
  void Select(Button* button);
  // The object that holds the finger's current press, or nullptr.
  SceneObject* pressedObject(int finger = kPointerFinger) const;

  void BeginFrame(Runtime&) override;
  void EndFrame(Runtime&) override;
  void SceneLoaded(Runtime&, Scene&) override;

  // The live elements this module serves, kept by the elements themselves (on enable and
  // disable, and when a fade starts).
  void AddCanvas(Canvas& c) { canvases_.Add(c); }
  void RemoveCanvas(Canvas& c) { canvases_.Remove(c); }
  void StartFade(Graphic& g) { fading_.Add(g); }
  void StopFade(Graphic& g) { fading_.Remove(g); }
  void AddPlayer(VideoPlayer& p);
  void RemovePlayer(VideoPlayer& p);

 private:
  enum class PointerKind { Press, Move, Release };
  struct QueuedPointer {
    PointerKind kind;
    Vec2 position;
  };

  // One finger's press: what it holds and which receivers get its release.
  struct Touch {
    int finger = kPointerFinger;
    bool held = false;
    Handle<SceneObject> object;
    std::vector<Handle<PointerReceiver>> receivers;
    std::vector<Handle<PointerReceiver>> releasing;
    Handle<Button> clickButton;
  };

  Touch& TouchOf(int finger);
  const Touch* FindTouch(int finger) const;
  void DispatchPress(Vec2 position, SceneObject* hit, Touch& touch);
  void DispatchMove(Vec2 position, SceneObject* hit);
  void DispatchRelease(Vec2 position, SceneObject* hit, Touch& touch);
  void SetHovered(Button* button);
  void ReleaseHeld(Vec2 position, Touch& touch);
  SceneObject* HitObject(Vec2 position) const;

  Runtime& runtime_;
  int width_;
  int height_;

  std::vector<QueuedPointer> queue_;
  Vec2 pointer_{};
  bool pointerKnown_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool pressedSinceFrame_ = false;
  bool releasedSinceFrame_ = false;

  // The pointer's press, and those of the other fingers: the receivers that got a press get
  // exactly its release.
  Touch pointerTouch_;
  std::vector<Touch> otherTouches_;
  Handle<Button> hovered_;
  Handle<Button> selected_;

  TypedComponentList<Canvas> canvases_{16};
  TypedComponentList<Graphic> fading_{64};
  TypedComponentList<VideoPlayer> players_{8};
  // Reused every frame, so dispatch and hit tests do not allocate once they have grown.
  mutable std::vector<Canvas*> rootCanvases_;
  mutable std::vector<Graphic*> graphics_;
};

}  // namespace platform
