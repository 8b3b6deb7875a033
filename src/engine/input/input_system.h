// The scene's input: fingers, gestures, pointer events for the user interface, keys and the motion sensors.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/desktop_touch.h"
#include "engine/input/device_motion.h"
#include "engine/input/fingers.h"
#include "engine/input/input_event.h"
#include "engine/input/pointer.h"
#include "engine/scene/event.h"
#include "engine/scene/scene.h"

namespace tessarel {

/// Takes input events as they come and dispatches them at the start of the next frame, before any component runs:
///
///   auto& input = scene.System<InputSystem>();
///   input.onFingerTap.Add(this, &Level19CellManager::OnFingerTap);
///
/// For every event in the order fed: the finger record changes, then the pointer events for the nodes under it
/// (pointer.h), then the finger events anywhere on the screen (down; or up, tap, swipe and a multi-finger swipe that
/// the lift ends). After all events, the frame's pinch and twist. Times are the clock's real (unscaled) seconds, so a
/// paused game still sees taps.
class InputSystem final : public SceneSystem {
 public:
  explicit InputSystem(Scene& scene);

  /// Queues an event for the next frame. Safe from inside a handler: it then waits for the frame after.
  void Feed(InputEvent event);
  /// Queues the lift of every finger down (the window lost focus; a test ends).
  void LiftAllFingers();
  /// The mouse and keyboard as fingers; its events join the queue each frame.
  DesktopTouchEmulator& desktop() { return desktop_; }

  Fingers& fingers() { return fingers_; }
  const Fingers& fingers() const { return fingers_; }
  DeviceMotion& motion() { return motion_; }
  const DeviceMotion& motion() const { return motion_; }

  /// The top node at a world point that takes part in hit testing; null over nothing.
  Node* HitTest(glm::vec2 point) const;

  /// While a text field has the keyboard (its life token is held here), the keys that move the phone type instead.
  void SetKeyboardOwner(std::weak_ptr<const void> owner) { keyboardOwner_ = std::move(owner); }
  bool KeyboardTaken() const { return !keyboardOwner_.expired(); }
  /// Whether a finger's press is held by this node.
  bool IsPressed(const Node& node) const;
  /// Makes `node` take finger `fingerId`'s press and drag from now on, as if it had been touched (a drag helper added
  /// while the finger is down, or one that must not let a parent button have the click). The node that held the press
  /// gets up and no click. False when that finger is not down.
  bool CapturePointer(int fingerId, Node& node);
  /// Points a finger must move from where it touched before a drag begins.
  float dragThreshold = 10;
  /// While `node` is active in the hierarchy, input belongs to it alone, as a full-screen ad takes it over the game:
  /// touches reach only the nodes inside it and raise none of the screen-wide finger and gesture events below; keys,
  /// Back and text reach no one; and the motion readings hold still (DeviceMotion::Hold), though the phone moves.
  /// Null, or the node's going or deactivation, gives input back to the scene.
  void SetModal(Node* node) { modal_ = node; }
  /// Whether a modal node has input now.
  bool IsModal() const;
  /// Sees every event before the scene does; an event it answers true to goes no further (a panel over the screen).
  std::function<bool(const InputEvent&)> intercept;

  /// Finger events anywhere on the screen, user interface or not.
  Event<const Finger&> onFingerDown;
  Event<const Finger&> onFingerUp;
  Event<const Finger&> onFingerTap;
  Event<const Finger&> onFingerSwipe;
  Event<const MultiSwipe&> onMultiSwipe;
  /// Two or more fingers moved apart or together, or turned, during this frame.
  Event<const FrameGesture&> onPinch;
  Event<const FrameGesture&> onTwist;
  /// Back (Esc on a desktop), every key, and typed text.
  Event<> onBack;
  Event<Key> onKey;
  Event<const std::string&> onText;

  void EarlyUpdate() override;
  int Order() const override { return -1000; }

 private:
  struct Pointer {
    int fingerId = 0;
    std::vector<Ref<Node>> entered;  // the hit node and its ancestors, deepest first
    Ref<Node> pressed;
    Ref<Node> dragged;
    bool dragging = false;
    glm::vec2 pressPosition{0};
    glm::vec2 position{0};
    double pressTime = 0;
  };

  void Dispatch(const InputEvent& event);
  std::weak_ptr<const void> keyboardOwner_;
  void HandleFinger(const FingerEvent& event);
  void HandleKey(Key key);
  void RaiseFrameGestures();
  void CancelPointers();
  void PointerDown(const Finger& finger, Node* hit);
  void PointerMove(Pointer& pointer, const Finger& finger, Node* hit);
  void PointerUp(Pointer& pointer, const Finger& finger, Node* hit);
  void UpdateEntered(Pointer& pointer, Node* hit, const PointerEvent& event);
  void BeginDragIfFar(Pointer& pointer, PointerEvent& event);
  PointerEvent EventFor(const Pointer& pointer, glm::vec2 position, Node* hit) const;
  Pointer* FindPointer(int fingerId);

  Scene& scene_;
  Ref<Node> modal_;
  bool wasModal_ = false;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> dispatching_;
  DesktopTouchEmulator desktop_;
  Fingers fingers_;
  DeviceMotion motion_;
  std::vector<Pointer> pointers_;
};

}  // namespace tessarel
