/*
 * Turns pointer events into node movement by adding up the finger's steps in the parent's plane.
 * Touches are counted apart from the drag, so a press and its release are reported even when no
 * drag begins. A drag holds one finger from begin to end, and its end may start a glide that
 * OnUpdate carries out frame by frame.
 */
#include "engine/ui/widgets/draggable.h"

#include <algorithm>

#include "engine/platform/clock.h"
#include "engine/scene/fields.h"

namespace tessarel::ui {

glm::vec2 DragLimits::Apply(glm::vec2 position) const {
  // std::clamp with min > max is undefined; a reversed range holds the node at its minimum.
  if (clampX) position.x = std::max(minX, std::min(position.x, maxX));
  if (clampY) position.y = std::max(minY, std::min(position.y, maxY));
  return position;
}

void DragLimits::Describe(Record<DragLimits>& record) {
  record.Field("clampX", &DragLimits::clampX).Field("minX", &DragLimits::minX).Field("maxX", &DragLimits::maxX);
  record.Field("clampY", &DragLimits::clampY).Field("minY", &DragLimits::minY).Field("maxY", &DragLimits::maxY);
}

void Draggable::Describe(Type<Draggable>& type) {
  type.Field("interactable", &Draggable::interactable_);
  type.Field("limits", &Draggable::limits);
  type.Field("returnToStart", &Draggable::returnToStart);
  type.Field("returnSeconds", &Draggable::returnSeconds);
  type.Field("onPress", &Draggable::onPress);
  type.Field("onRelease", &Draggable::onRelease);
  type.Field("onBeginDrag", &Draggable::onBeginDrag);
  type.Field("onEndDrag", &Draggable::onEndDrag);
  type.Operation("SetInteractable", &Draggable::SetInteractable);
  type.Operation("ChangeParent", &Draggable::ChangeParent);
}
TESSAREL_REGISTER(Draggable);

void Draggable::OnPointerDown(const PointerEvent&) {
  if (IsDestroying()) return;
  // Later fingers are only counted; the first has already raised the events.
  if (++held_ > 1) return;
  pressed.Raise(*this);
  onPress.Invoke();
}

void Draggable::OnPointerUp(const PointerEvent&) {
  // The count is already zero when StopDrag ran under a finger still down, so its lift is ignored.
  if (held_ == 0 || IsDestroying()) return;
  if (--held_ > 0) return;
  released.Raise(*this);
  onRelease.Invoke();
}

void Draggable::OnBeginDrag(const PointerEvent& event) {
  if (dragFinger_ || !MayFollow()) return;
  dragFinger_ = event.fingerId;
  following_ = true;
  // A new drag cancels a glide under way, and the point reached becomes the new start.
  returnFrom_.reset();
  // Kept in world space, so the way back holds even if the parent changes.
  startWorld_ = node().WorldPosition();
  dragParent_ = node().parent();
  // The finger has already moved the drag threshold; keep the offset the node had from it when it touched.
  tracked_ = LocalXY() + InParent(event.position - event.delta) - InParent(event.pressPosition);
  beganDrag.Raise(*this);
  onBeginDrag.Invoke();
}

void Draggable::OnDrag(const PointerEvent& event) {
  if (dragFinger_ != event.fingerId || !following_) return;
  if (!MayFollow()) {
    // Stays off for the rest of this drag, even if interactable is turned on again; the finger is
    // kept so that the end is still reported.
    following_ = false;
    return;
  }
  // Two fingers on it pinch or twist it; it moves again once one is lifted.
  if (held_ > 1) return;
  if (dragParent_.Get() != node().parent()) {
    // Moved to another parent: carry on from where it now stands, in the new parent's plane.
    dragParent_ = node().parent();
    tracked_ = LocalXY();
  }
  DragStep(event);
}

void Draggable::OnEndDrag(const PointerEvent& event) {
  if (dragFinger_ != event.fingerId || IsDestroying()) return;
  // Cleared before the events, so handlers already see the drag as over.
  dragFinger_.reset();
  following_ = false;
  endedDrag.Raise(*this);
  onEndDrag.Invoke();
  // Checked after the handlers, since one of them may have disabled the component.
  if (returnToStart && IsActiveAndEnabled()) {
    returnFrom_ = node().WorldPosition();
    returnTime_ = 0;
  }
}

void Draggable::DragStep(const PointerEvent& event) {
  // The sum is kept without limits: with maxX 100 and tracked x 130, the finger must come back 30
  // before the node moves.
  tracked_ += MovementInParent(event);
  Place(limits.Apply(tracked_));
}

glm::vec2 Draggable::MovementInParent(const PointerEvent& event) const {
  // Converts both points and subtracts, so the parent's offset cancels while its scale and turn
  // still count.
  return InParent(event.position) - InParent(event.position - event.delta);
}

glm::vec2 Draggable::InParent(glm::vec2 worldPoint) const {
  const Node* parent = node().parent();
  return parent ? glm::vec2(parent->WorldToLocal({worldPoint, 0})) : worldPoint;
}

glm::vec2 Draggable::LocalXY() const { return glm::vec2(node().localPosition()); }

void Draggable::Place(glm::vec2 localPosition) { node().SetLocalPosition({localPosition, node().localPosition().z}); }

void Draggable::ChangeParent(Node* parent) {
  node().SetParent(parent, true);
  dragParent_ = node().parent();
  // The old sum was in the former parent's plane and would make the node jump.
  tracked_ = LocalXY();
}

void Draggable::StopDrag() {
  dragFinger_.reset();
  following_ = false;
  held_ = 0;
}

void Draggable::OnDisable() {
  StopDrag();
  returnFrom_.reset();
}

void Draggable::OnUpdate() {
  if (!returnFrom_) return;
  returnTime_ += Clock().deltaTime;
  // Zero or negative seconds finish at once, without a division.
  const float t = returnSeconds > 0 ? std::min(returnTime_ / returnSeconds, 1.0f) : 1.0f;
  // Ease out: quick at first, settling gently.
  const float eased = 1 - (1 - t) * (1 - t);
  node().SetWorldPosition(*returnFrom_ + (startWorld_ - *returnFrom_) * eased);
  if (t >= 1) returnFrom_.reset();
}

}  // namespace tessarel::ui
