// Fingers on the glass and the gestures they make: taps, swipes, multi-finger swipes, pinches and twists.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <span>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/scene/object.h"

namespace tessarel {

class Node;

enum class SwipeDirection { Up, Right, Down, Left };

/// The direction nearest to a movement (y up). Diagonals go to Up or Down; a zero movement is Up.
SwipeDirection SwipeDirectionOf(glm::vec2 movement);

/// One finger, touching or lifted during the current frame. A plain value: a copy stays readable for as long as it is
/// kept, so a component may hold on to a finger after its lift.
struct Finger {
  int id = 0;
  glm::vec2 startPosition{0};
  glm::vec2 position{0};
  /// Where the finger was when this frame began; where it touched, for a finger that touched during this frame.
  glm::vec2 framePosition{0};
  /// Real seconds (the clock's unscaled time) when it touched, and when it was lifted.
  double downTime = 0;
  double upTime = 0;
  bool down = true;
  /// It touched, or was lifted, during this frame.
  bool wentDown = false;
  bool wentUp = false;
  /// It was lifted during this frame, within the tap threshold, and had moved less (tap) or farther (swipe) than the
  /// swipe threshold.
  bool tapped = false;
  bool swiped = false;
  /// The user-interface node it touched, if any took part in hit testing there.
  Ref<Node> startNode;
  bool startedOverUi = false;

  /// Movement during this frame.
  glm::vec2 Delta() const { return position - framePosition; }
  /// Movement since it touched.
  glm::vec2 SwipeDelta() const { return position - startPosition; }
  SwipeDirection Direction() const { return SwipeDirectionOf(SwipeDelta()); }
  /// Seconds on the glass: until `now` while down, until its lift after.
  double Age(double now) const { return (down ? now : upTime) - downTime; }
};

/// Several fingers that touched together and left together, quickly, moving the same way.
struct MultiSwipe {
  int fingerCount = 0;
  /// The centre of the fingers where they touched and where they were lifted.
  glm::vec2 startCenter{0};
  glm::vec2 endCenter{0};
  glm::vec2 Delta() const { return endCenter - startCenter; }
  SwipeDirection Direction() const { return SwipeDirectionOf(Delta()); }
};

/// How the fingers on the glass moved relative to each other during one frame.
struct FrameGesture {
  int fingerCount = 0;
  /// Spread now over spread at the frame's start: above 1 when the fingers move apart.
  float scale = 1;
  /// Mean turn about the fingers' centre, in degrees; positive is counter-clockwise (y up).
  float degrees = 0;
  glm::vec2 center{0};
};

/// Every finger on the glass, and those lifted during the current frame.
///
/// Feed it finger events in order and call BeginFrame once a frame before them. A tap or a swipe is a finger lifted
/// within the tap threshold; which of the two depends on how far it moved.
class Fingers {
 public:
  float tapThreshold() const { return tapThreshold_; }
  /// The longest press, in seconds, that still counts as a tap or a swipe. Negative values count as 0.
  void SetTapThreshold(float seconds);
  float swipeThreshold() const { return swipeThreshold_; }
  /// The shortest movement, in points, that makes a swipe rather than a tap.
  void SetSwipeThreshold(float points);

  /// Forgets the fingers lifted during the previous frame and clears the per-frame marks.
  void BeginFrame();

  struct Change {
    /// The finger after the event; null when the event was ignored (a move or lift of an unknown finger, a point
    /// that is not a number). Valid until the next call.
    const Finger* finger = nullptr;
    /// Set by the lift that emptied the glass, when that ended a multi-finger swipe.
    std::optional<MultiSwipe> multiSwipe;
  };
  /// Applies one event at `now` (real seconds). A touch with the id of a finger still down lifts that one first.
  Change Apply(const FingerEvent& event, double now);
  /// Marks where the finger `id` touched (see Finger::startNode).
  void SetStartNode(int id, Node* node);

  /// Fingers down and fingers lifted during this frame, in the order they touched.
  std::span<const Finger> all() const { return fingers_; }
  const Finger* Find(int id) const;
  /// Fingers on the glass now.
  int Count() const;
  /// The relative movement of the fingers still down; none with fewer than two.
  std::optional<FrameGesture> MeasureFrameGesture() const;

 private:
  struct GroupMember {
    int id = 0;
    glm::vec2 start{0};
    glm::vec2 end{0};
    bool lifted = false;
  };
  GroupMember* FindMember(int id);
  Finger* FindMutable(int id);
  void Lift(Finger& finger, glm::vec2 position, double now);
  std::optional<MultiSwipe> EndGroup(double now) const;

  std::vector<Finger> fingers_;
  float tapThreshold_ = 0.2f;
  float swipeThreshold_ = 100;
  // The fingers since the glass was last empty, for multi-finger swipes.
  std::vector<GroupMember> group_;
  double groupStart_ = 0;
};

}  // namespace tessarel
