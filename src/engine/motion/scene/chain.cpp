/*
 * Collects steps while the chain is being written and turns them into one motion sequence at the
 * end. The step methods append an entry to entries_ and return the chain, while Join marks the
 * entry added last and Ease sets what later timed steps are given. Play lays the entries out on a
 * timeline in the order they were added, ties the sequence to the owner's life and hands it to the
 * scene's tween system.
 */
#include "engine/motion/scene/chain.h"

#include "engine/motion/scene/step_motion.h"
#include "engine/motion/scene/tween_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessarel {

// Scene and node are kept as bare pointers, so the weak life token is what tells whether they may
// still be used. Play tests it before touching either.
Chain::Chain(const Component& owner) : scene_(&owner.scene()), owner_(owner.LifeToken()), self_(&owner.node()) {}

Chain::Chain(const Node& owner) : scene_(&owner.scene()), owner_(owner.LifeToken()), self_(const_cast<Node*>(&owner)) {}

// Copies the current ease into the step, so a later Ease call does not change it. The step lands
// at the back of entries_, where the calling method then fills in its target.
Chain& Chain::Timed(TransitionStepKind kind, Node& node, float duration) {
  TransitionStep step;
  step.kind = kind;
  step.node = &node;
  step.duration = duration;
  step.ease = ease_;
  return Step(std::move(step));
}

Chain& Chain::Move(Node& node, glm::vec3 world, float duration) {
  Timed(TransitionStepKind::Move, node, duration);
  entries_.back().step.space = MoveSpace::World;
  entries_.back().step.to = world;
  return *this;
}

Chain& Chain::MoveLocal(Node& node, glm::vec3 local, float duration) {
  Timed(TransitionStepKind::Move, node, duration);
  entries_.back().step.to = local;
  return *this;
}

Chain& Chain::MoveAnchored(Node& node, glm::vec2 anchored, float duration) {
  Timed(TransitionStepKind::Move, node, duration);
  entries_.back().step.space = MoveSpace::Anchored;
  entries_.back().step.to = glm::vec3(anchored, 0);
  entries_.back().step.axes = StepAxes::XY;
  return *this;
}

Chain& Chain::MoveTo(Node& node, Node& goal, float duration) {
  Timed(TransitionStepKind::Move, node, duration);
  entries_.back().step.space = MoveSpace::World;
  entries_.back().step.toNode = &goal;
  return *this;
}

// Here `to` holds a change and not a goal; `relative` tells the two apart.
Chain& Chain::MoveBy(Node& node, glm::vec3 change, float duration) {
  Timed(TransitionStepKind::Move, node, duration);
  entries_.back().step.to = change;
  entries_.back().step.relative = true;
  return *this;
}

Chain& Chain::Scale(Node& node, glm::vec3 scale, float duration) {
  Timed(TransitionStepKind::Scale, node, duration);
  entries_.back().step.to = scale;
  return *this;
}

Chain& Chain::Rotate(Node& node, glm::vec3 eulerDegrees, float duration) {
  Timed(TransitionStepKind::Rotate, node, duration);
  entries_.back().step.to = eulerDegrees;
  return *this;
}

Chain& Chain::Size(Node& node, glm::vec2 size, float duration) {
  Timed(TransitionStepKind::Size, node, duration);
  entries_.back().step.to = glm::vec3(size, 0);
  return *this;
}

Chain& Chain::Color(Node& node, tessarel::Color colour, float duration) {
  Timed(TransitionStepKind::Color, node, duration);
  entries_.back().step.color = colour;
  return *this;
}

Chain& Chain::Fade(Node& node, float alpha, float duration) {
  Timed(TransitionStepKind::Fade, node, duration);
  entries_.back().step.amount = alpha;
  return *this;
}

Chain& Chain::Active(Node& node, bool active) {
  TransitionStep step;
  step.kind = TransitionStepKind::Active;
  step.node = &node;
  step.value = active;
  return Step(std::move(step));
}

Chain& Chain::Sound(std::string name, float volume) {
  TransitionStep step;
  step.kind = TransitionStepKind::Sound;
  step.name = std::move(name);
  step.volume = volume;
  return Step(std::move(step));
}

Chain& Chain::Wait(float seconds) {
  TransitionStep step;
  step.kind = TransitionStepKind::Wait;
  step.amount = seconds;
  return Step(std::move(step));
}

Chain& Chain::Call(std::function<void()> call) {
  TransitionStep step;
  step.kind = TransitionStepKind::Call;
  step.action = std::move(call);
  return Step(std::move(step));
}

Chain& Chain::Step(TransitionStep step) {
  entries_.push_back({std::move(step)});
  return *this;
}

// Marks the step already added, so it belongs between the two steps it joins. On an empty chain it
// does nothing, and calling it twice just replaces the delay.
Chain& Chain::Join(float delay) {
  if (!entries_.empty()) {
    entries_.back().joinNext = true;
    entries_.back().joinDelay = delay;
  }
  return *this;
}

Chain& Chain::Ease(motion::Ease ease) {
  ease_ = ease;
  return *this;
}

Chain& Chain::Unscaled() {
  unscaled_ = true;
  return *this;
}

std::shared_ptr<motion::Sequence> Chain::Play() {
  auto sequence = motion::Sequence::Make();
  // Once the owner is gone scene_ and self_ may dangle, so an empty sequence goes back without
  // being played.
  if (owner_.expired()) return sequence;
  detail::StepTimeline timeline(true);
  for (const Entry& entry : entries_) {
    timeline.Place(*sequence, entry.step, *self_);
    // Must follow Place: the join concerns the entry placed in the next round.
    if (entry.joinNext) timeline.JoinNext(entry.joinDelay);
  }
  // Makes the sequence last as long as the timeline: if the timeline ends at 0.5 s and the
  // sequence at 0.3 s, an interval of 0.2 s is appended.
  if (timeline.End() > sequence->Duration())
    sequence->AppendInterval(static_cast<float>(timeline.End() - sequence->Duration()));
  sequence->SetOwner(owner_);
  if (unscaled_) sequence->SetTimeMode(motion::TimeMode::Unscaled);
  // The same chain can be filled again from here, but its ease and unscaled setting carry over.
  entries_.clear();
  return Tweens(*scene_).Play(std::move(sequence));
}

}  // namespace tessarel
