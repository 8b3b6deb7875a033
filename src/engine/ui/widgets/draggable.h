// Dragging things with a finger.
#pragma once

#include <glm/glm.hpp>

#include <optional>

#include "engine/input/pointer.h"
#include "engine/scene/binding.h"
#include "engine/scene/event.h"

namespace tessarel {
template <class T>
class Record;
}

namespace tessarel::ui {

/// Where a dragged node may go, as ranges of its local position (in its parent's plane). A range applies only while
/// its switch is on. A plain value: read it, copy it to another drag, change it mid-drag.
struct DragLimits {
  bool clampX = false;
  float minX = 0;
  float maxX = 0;
  bool clampY = false;
  /// The vertical minimum.
  float minY = 0;
  float maxY = 0;

  /// The nearest allowed position.
  glm::vec2 Apply(glm::vec2 position) const;
  bool operator==(const DragLimits&) const = default;
  static void Describe(Record<DragLimits>& record);
};

/// Makes its node follow a finger. The node needs a rectangle that catches touches (a graphic or a RaycastTarget).
///
/// The drag begins once the finger has moved the input system's drag threshold, and from then on the node keeps the
/// offset it had from the finger when it was touched, within `limits`. Only one finger drags at a time, and while a
/// second finger also holds the node (pinching or twisting it) the node stays put. `trackedPosition` is where the
/// finger would put it without limits. A node moved to another parent mid-drag (by ChangeParent or by anyone) keeps
/// following the finger in its new parent's plane.
///
/// `enabled` and `interactable` differ: a disabled or destroyed drag stops the node at once and hears nothing more (no
/// end of drag, no release), and its touches go to whatever handles them further up. One that is not interactable
/// also stops the node at once and begins no drag, but still takes its touches and still reports the lift (end of
/// drag, release). With `returnToStart` the node glides back to where its drag began, over `returnSeconds`, after the
/// drag ends.
///
/// Subclasses constrain the movement differently by overriding DragStep.
class Draggable : public Component,
                  public PointerDownHandler,
                  public PointerUpHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
 public:
  /// Templates may set interactable, limits, returnToStart, returnSeconds and the four bindings, and bind
  /// SetInteractable(bool) and ChangeParent(node).
  static void Describe(Type<Draggable>& type);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsDragging() const { return dragFinger_.has_value(); }
  /// Whether a finger holds it (from its touch to its lift, whether or not it drags).
  bool IsHeld() const { return held_ > 0; }
  glm::vec2 trackedPosition() const { return tracked_; }

  /// Moves the node under `parent` (null: a root), keeping its place in the world; a drag goes on from there.
  void ChangeParent(Node* parent);
  /// Stops following the finger now, silently; the lift will be ignored.
  void StopDrag();

  DragLimits limits;
  bool returnToStart = false;
  float returnSeconds = 0.25f;

  /// Raised for the first finger that touches it and the last that leaves, and as a drag begins and ends.
  Event<Draggable&> pressed;
  Event<Draggable&> released;
  Event<Draggable&> beganDrag;
  Event<Draggable&> endedDrag;
  Bindings onPress;
  Bindings onRelease;
  Bindings onBeginDrag;
  Bindings onEndDrag;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  /// One move of the dragging finger: by default adds the movement to the tracked position and places the node at
  /// the nearest allowed point to it.
  virtual void DragStep(const PointerEvent& event);
  /// The finger's movement of this event, in the plane of the node's parent.
  glm::vec2 MovementInParent(const PointerEvent& event) const;
  /// Sets the node's local x and y.
  void Place(glm::vec2 localPosition);
  void SetTrackedPosition(glm::vec2 position) { tracked_ = position; }

  void OnUpdate() override;
  void OnDisable() override;

 private:
  glm::vec2 InParent(glm::vec2 worldPoint) const;
  glm::vec2 LocalXY() const;
  bool MayFollow() const { return interactable_ && IsActiveAndEnabled() && !IsDestroying(); }

  bool interactable_ = true;
  int held_ = 0;
  std::optional<int> dragFinger_;
  glm::vec2 tracked_{0};
  Ref<Node> dragParent_;  // the parent whose plane tracked_ is in
  bool following_ = false;
  glm::vec3 startWorld_{0};
  std::optional<glm::vec3> returnFrom_;
  float returnTime_ = 0;
};

}  // namespace tessarel::ui
