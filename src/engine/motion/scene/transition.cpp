/*
 * Runs a list of steps as one sequence and reports when it has finished. Start lays the steps on a
 * timeline, plays the result and keeps only a weak link to it, through which Stop and IsPlaying
 * reach the run. Length walks an equal timeline without building motions, so the two must set it
 * up alike.
 */
#include "engine/motion/scene/transition.h"

#include <algorithm>

#include "engine/motion/scene/step_motion.h"
#include "engine/motion/scene/tween_system.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessarel {

bool TransitionStep::Timed() const {
  switch (kind) {
    case TransitionStepKind::Move:
    case TransitionStepKind::Scale:
    case TransitionStepKind::Rotate:
    case TransitionStepKind::Size:
    case TransitionStepKind::Color:
    case TransitionStepKind::Fade:
    case TransitionStepKind::Fill:
      return true;
    default:
      return false;
  }
}

TransitionStep* Transition::FindStep(TransitionStepKind kind, int nth) {
  // nth counts down only on steps of the right kind, so 1 gives the second match and a negative
  // nth finds none.
  for (auto& step : *steps_)
    if (step.kind == kind && nth-- == 0) return &step;
  return nullptr;
}

Transition& Transition::AddStep(TransitionStep step) {
  steps_->push_back(std::move(step));
  return *this;
}

void Transition::Start() {
  // The earlier run stops where it is; the new one reads its start values from there.
  Stop();
  auto sequence = motion::Sequence::Make();
  detail::StepTimeline timeline(false);
  for (const auto& step : *steps_) timeline.Place(*sequence, step, node());
  // The motions can end before the timeline does: a 1 second move followed by a wait of 3 ends at
  // 3, so 2 seconds are appended to hold back completion.
  if (timeline.End() > sequence->Duration())
    sequence->AppendInterval(static_cast<float>(timeline.End() - sequence->Duration()));
  sequence->SetOwner(LifeToken());
  sequence->OnComplete([this] { Finished(); });
  // Linked before the move below, which leaves sequence empty.
  running_ = sequence;
  Tweens(scene()).Play(std::move(sequence));
}

void Transition::Stop() {
  if (auto running = running_.lock()) running->Kill();
  running_.reset();
}

bool Transition::IsPlaying() const {
  const auto running = running_.lock();
  return running && running->IsActive();
}

float Transition::Length() const {
  detail::StepTimeline timeline(false);
  for (const auto& step : *steps_) timeline.Next(step);
  return static_cast<float>(timeline.End());
}

void Transition::Finished() {
  // Cleared first, so that a handler which starts the transition again does not lose the link to
  // the new run.
  running_.reset();
  onEnd.Invoke();
  finished.Raise();
}

void Transition::StartTransition() { StartTransitions(node()); }
// The qualification is needed because the member of the same name hides the free function.
void Transition::StartTransitionAt(int index) { tessarel::StartTransitionAt(node(), index); }
void Transition::StopTransitions() { tessarel::StopTransitions(node()); }

void Transition::OnDestroy() { Stop(); }

bool StartTransitions(Node& node) {
  // Gathered first: a transition's start may add or remove others on the node.
  const auto transitions = node.GetAll<Transition>();
  for (Transition* transition : transitions) transition->Start();
  return !transitions.empty();
}

bool StartTransitionAt(Node& node, int index) {
  const auto transitions = node.GetAll<Transition>();
  if (index < 0 || index >= static_cast<int>(transitions.size())) {
    Log(LogSeverity::Error, "'" + node.Path() + "' has no transition " + std::to_string(index) + " (it has " +
                                std::to_string(transitions.size()) + ")");
    return false;
  }
  // Starts one transition and leaves the node's others as they are.
  transitions[static_cast<std::size_t>(index)]->Start();
  return true;
}

void StopTransitions(Node& node) {
  for (Transition* transition : node.GetAll<Transition>()) transition->Stop();
}

Node* FindTransitionsIn(Node& node) {
  // Only the node of the first transition found is returned, so StartTransitionsIn starts that
  // node's transitions and no others.
  Transition* first = node.GetInChildren<Transition>();
  return first ? &first->node() : nullptr;
}

bool StartTransitionsIn(Node& node) {
  Node* found = FindTransitionsIn(node);
  return found && StartTransitions(*found);
}

}  // namespace tessarel
