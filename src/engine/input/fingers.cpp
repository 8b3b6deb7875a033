/*
 * Finger events become per-finger records, and a lift judges its finger as a tap, a swipe or
 * neither. Alongside them runs a group holding the touches since the glass was last empty; the
 * lift that empties it judges the whole group as a multi-finger swipe. Lifted records stay
 * readable until the next BeginFrame, which must come before the frame's events.
 * MeasureFrameGesture compares the positions at the frame's start with those now.
 */
#include "engine/input/fingers.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace tessarel {

SwipeDirection SwipeDirectionOf(glm::vec2 movement) {
  if (std::abs(movement.x) > std::abs(movement.y)) return movement.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return movement.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

void Fingers::SetTapThreshold(float seconds) { tapThreshold_ = std::max(seconds, 0.0f); }

// At 0 every quick lift is a swipe and none a tap, since even no movement reaches the threshold.
void Fingers::SetSwipeThreshold(float points) { swipeThreshold_ = std::max(points, 0.0f); }

void Fingers::BeginFrame() {
  // Dropping the lifted records also disposes of their wentUp, tapped and swiped marks, so only
  // wentDown needs clearing on those that remain.
  std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
  for (Finger& f : fingers_) {
    f.framePosition = f.position;
    f.wentDown = false;
  }
}

Fingers::Change Fingers::Apply(const FingerEvent& event, double now) {
  const bool finite = std::isfinite(event.position.x) && std::isfinite(event.position.y);
  if (!finite) return {};
  Finger* finger = FindMutable(event.id);
  switch (event.phase) {
    case FingerPhase::Down: {
      if (finger) {
        // The lift of that finger was lost; it ends here without counting as a gesture.
        Lift(*finger, finger->position, now);
        // Lift may just have set one of these marks.
        finger->tapped = finger->swiped = false;
      }
      // Only fingers still down count, so a new group can start in the same frame in which the
      // last one ended. A finger joining others already down keeps the group's earlier start time.
      if (Count() == 0) {
        group_.clear();
        groupStart_ = now;
      }
      Finger made;
      made.id = event.id;
      made.startPosition = made.position = made.framePosition = event.position;
      made.downTime = now;
      made.wentDown = true;
      fingers_.push_back(made);
      group_.push_back({event.id, event.position, event.position, false});
      return {&fingers_.back(), {}};
    }
    case FingerPhase::Move:
      if (!finger) return {};
      finger->position = event.position;
      if (GroupMember* member = FindMember(event.id)) member->end = event.position;
      return {finger, {}};
    case FingerPhase::Up: {
      if (!finger) return {};
      Lift(*finger, event.position, now);
      Change change{finger, {}};
      if (Count() == 0) change.multiSwipe = EndGroup(now);
      return change;
    }
  }
  return {};
}

void Fingers::Lift(Finger& finger, glm::vec2 position, double now) {
  // Position, down and upTime are set before the judging, because SwipeDelta and Age read them.
  // With the default thresholds, a lift after 0.15 s is a tap if the finger moved 30 points and a
  // swipe if it moved 120; after 0.5 s it is neither.
  finger.position = position;
  finger.down = false;
  finger.wentUp = true;
  finger.upTime = now;
  const bool quick = finger.Age(now) <= tapThreshold_;
  const bool far = glm::length(finger.SwipeDelta()) >= swipeThreshold_;
  finger.tapped = quick && !far;
  finger.swiped = quick && far;
  if (GroupMember* member = FindMember(finger.id)) {
    member->end = position;
    member->lifted = true;
  }
}

std::optional<MultiSwipe> Fingers::EndGroup(double now) const {
  // The time runs from the group's first touch to its last lift, so fingers that are each quick
  // but follow one another slowly do not qualify.
  if (group_.size() < 2 || now - groupStart_ > tapThreshold_) return std::nullopt;
  MultiSwipe swipe;
  swipe.fingerCount = int(group_.size());
  for (const GroupMember& m : group_) {
    swipe.startCenter += m.start;
    swipe.endCenter += m.end;
  }
  swipe.startCenter /= float(group_.size());
  swipe.endCenter /= float(group_.size());
  const glm::vec2 mean = swipe.Delta();
  if (glm::length(mean) < swipeThreshold_) return std::nullopt;
  // Every finger must have gone the same way, or it was a pinch or a twist.
  for (const GroupMember& m : group_) {
    const glm::vec2 own = m.end - m.start;
    // Movements of (120, 0) and (100, 0) pass with a mean of 110 points. With (240, 0) and (0, 0)
    // the mean of 120 is long enough, but the resting finger fails here.
    if (glm::dot(own, mean) <= 0 || glm::length(own) < swipeThreshold_ * 0.5f) return std::nullopt;
  }
  return swipe;
}

void Fingers::SetStartNode(int id, Node* node) {
  // Only a finger still down is found, so the node has to be set after its Down is applied and
  // before its lift.
  if (Finger* finger = FindMutable(id)) {
    finger->startNode = node;
    finger->startedOverUi = node != nullptr;
  }
}

const Finger* Fingers::Find(int id) const {
  // The newest record first: a lifted finger and a new one may share an id within a frame.
  for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
    if (it->id == id) return &*it;
  return nullptr;
}

Finger* Fingers::FindMutable(int id) {
  for (Finger& f : fingers_)
    if (f.id == id && f.down) return &f;
  return nullptr;
}

Fingers::GroupMember* Fingers::FindMember(int id) {
  // An id can occur twice in a group when a finger lifts and touches again while others stay down;
  // the lifted entry keeps its own end.
  for (GroupMember& m : group_)
    if (m.id == id && !m.lifted) return &m;
  return nullptr;
}

int Fingers::Count() const {
  return int(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.down; }));
}

std::optional<FrameGesture> Fingers::MeasureFrameGesture() const {
  FrameGesture gesture;
  glm::vec2 before{0};
  for (const Finger& f : fingers_) {
    if (!f.down) continue;
    ++gesture.fingerCount;
    before += f.framePosition;
    gesture.center += f.position;
  }
  if (gesture.fingerCount < 2) return std::nullopt;
  before /= float(gesture.fingerCount);
  gesture.center /= float(gesture.fingerCount);
  float spreadBefore = 0, spreadNow = 0, turn = 0;
  for (const Finger& f : fingers_) {
    if (!f.down) continue;
    // Offsets are taken from each moment's own centre, so a movement shared by all the fingers
    // cancels out. If fingers at x = 0 and 100 go to -10 and 110, the summed spread grows from 100
    // to 120 and the scale is 1.2.
    const glm::vec2 a = f.framePosition - before, b = f.position - gesture.center;
    spreadBefore += glm::length(a);
    spreadNow += glm::length(b);
    // The cross and dot products give the signed angle from the old offset to the new one, between
    // -180 and 180 degrees.
    turn += std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
  }
  // Fingers that began the frame on the same point have no spread to divide by, so the scale stays
  // 1.
  if (spreadBefore > 1e-4f) gesture.scale = spreadNow / spreadBefore;
  gesture.degrees = glm::degrees(turn / float(gesture.fingerCount));
  return gesture;
}

}  // namespace tessarel
