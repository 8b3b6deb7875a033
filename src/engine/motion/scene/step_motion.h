// How one transition step acts on the scene: the tween of a timed step, or the action of an instant one.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/motion/scene/transition.h"

namespace tessarel::detail {

struct StepMotion {
  std::shared_ptr<motion::Tween> tween;
  std::function<void()> action;
};

/// The step acting on its own node, or on `self` when it names none. Both parts are empty when the step's node has
/// been destroyed. Tweens are tied to the node they move; actions check it is still there when they run.
StepMotion MakeStepMotion(const TransitionStep& step, Node& self);

/// Places steps on a timeline. Steps start at the cursor plus their own delay; a wait moves the cursor on and a then
/// moves it past every step so far. With `eachAfterLast` every step first moves the cursor to the end, unless the
/// step before asked that the next one join it.
class StepTimeline {
 public:
  explicit StepTimeline(bool eachAfterLast) : eachAfterLast_(eachAfterLast) {}

  /// Takes the step's place: its start, or none for a wait or then, which only move the cursor.
  std::optional<double> Next(const TransitionStep& step);
  /// Adds the step's motion to `sequence` at its place.
  void Place(motion::Sequence& sequence, const TransitionStep& step, Node& self);
  /// The next step starts `delay` seconds after the start of the step placed last.
  void JoinNext(float delay);
  /// Where the timeline ends so far.
  double End() const { return end_; }

 private:
  bool eachAfterLast_;
  bool joinNext_ = false;
  double joinDelay_ = 0;
  double cursor_ = 0;
  double lastStart_ = 0;
  double end_ = 0;
};

}  // namespace tessarel::detail
