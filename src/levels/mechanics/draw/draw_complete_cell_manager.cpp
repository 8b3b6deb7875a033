/*
 * Judges one finger stroke as a state machine that runs at most one state handler per frame. A
 * right stroke goes through None, InputStarted, TargetsCollected, InputSuccess, SuccessFinal and
 * Final; a wrong one turns to InputFailed, then FailureFinal, and returns to None for another try.
 * The handlers read the finger and the line through the line tool on the same node and compare
 * them with circle radii measured in OnStart. Screen changes come in from outside this cycle,
 * through PopupActiveActions. The loop marker at the end reads the same line to place a fading
 * copy of an image.
 */
#include "levels/mechanics/draw/draw_complete_cell_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/game/game_manager.h"
#include "app/gui/gui_state.h"
#include "app/gui/ui_manager.h"
#include "app/templates/level_rules.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"

namespace tessarel {

using Mode = DRAW_COMPLETE_MODE;
using State = DRAW_COMPLETE_STATE;

// Registers the authored settings only; the state, the radii and the collected list are run-time
// data and stay out.
void DrawCompleteCellManager::Describe(Type<DrawCompleteCellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("firstSfxSource", &DrawCompleteCellManager::firstSfxSource);
  type.Field("LimitCircles", &DrawCompleteCellManager::LimitCircles);
  type.Field("ForbiddenCircles", &DrawCompleteCellManager::ForbiddenCircles);
  type.Field("TargetCircles", &DrawCompleteCellManager::TargetCircles);
  type.Field("DrawCompleteMode", &DrawCompleteCellManager::DrawCompleteMode);
  type.Field("TargetDirection", &DrawCompleteCellManager::TargetDirection);
  type.Field("CircleMaxAcceptableDistanceOfStartAndFinish",
             &DrawCompleteCellManager::CircleMaxAcceptableDistanceOfStartAndFinish);
  type.Field("GiveFailImmediately", &DrawCompleteCellManager::GiveFailImmediately);
}

void DrawCompleteCellManager::OnCreate() {
  BaseCellManager::OnCreate();
  DrawLineControllerComponent = node().Get<DrawLineController>();
  // The order of this list matters: a wrong stroke plays entry 0 alone, a right one plays them
  // all.
  MethodTransitions.clear();
  for (auto* transition : node().GetAll<Transition>()) MethodTransitions.emplace_back(transition);
}

void DrawCompleteCellManager::OnStart() {
  BaseCellManager::OnStart();
  if (firstSfxSource) firstSfxSource->Play();
  // Each radius list runs parallel to its circle list, so a null circle still gets an entry (0) to
  // keep the indices aligned. A circle 80 high gives radius 40. Sizes are read once here, so a
  // later resize does not change the judging.
  const auto radii = [](const std::vector<Ref<ui::Image>>& circles) {
    std::vector<float> out;
    out.reserve(circles.size());
    for (const auto& circle : circles) out.push_back(circle ? circle->node().Size().y * 0.5f : 0.0f);
    return out;
  };
  LimitCircleRadius = radii(LimitCircles);
  ForbiddenCircleRadius = radii(ForbiddenCircles);
  TargetCircleRadius = radii(TargetCircles);
}

void DrawCompleteCellManager::OnEnable() {
  BaseCellManager::OnEnable();
  // Paired with the removal in OnDisable, so a disabled judge does not react to screen changes.
  UIManager::OnGuiStateChange.Add(this, &DrawCompleteCellManager::PopupActiveActions);
}

void DrawCompleteCellManager::OnDisable() {
  BaseCellManager::OnDisable();
  UIManager::OnGuiStateChange.Remove(this, &DrawCompleteCellManager::PopupActiveActions);
}

void DrawCompleteCellManager::OnUpdate() {
  // The handlers below reach the tool through Tool(), which dereferences without a check, so this
  // test must come first.
  if (!DrawLineControllerComponent) return;
  switch (CurrentState) {
    case State::None:
      UpdateCycleNoneState();
      break;
    case State::InputStarted:
      UpdateCycleInputStartedState();
      break;
    case State::TargetsCollected:
      UpdateCycleTargetsCollectedState();
      break;
    case State::InputSuccess:
      UpdateCycleInputSuccessState();
      break;
    case State::InputFailed:
      UpdateCycleInputFailedState();
      break;
    case State::SuccessFinal:
      CountDown(State::Final);
      break;
    case State::FailureFinal:
      CountDown(State::None);
      break;
    case State::Final:
    case State::Interrupted:
      break;
  }
}

// Shared by both endings, with UpdateTimer set to 0.6 by the handler before. At 0.25 s a frame it
// runs 0.35, 0.10, -0.15, so the third frame acts.
void DrawCompleteCellManager::CountDown(State next) {
  UpdateTimer -= Clock().deltaTime;
  if (UpdateTimer > 0) return;
  if (next == State::Final) {
    NextStep();
    Tool().SetEnabled(false);
  } else {
    // A wrong stroke: reported, not counted against the steps; the player draws again.
    ReportFailure();
    // Enabling also clears the wrong line, so the next try starts on an empty canvas.
    Tool().SetEnabled(true);
  }
  // Written after the calls above, so `next` stands even if one of them changes CurrentState.
  CurrentState = next;
}

bool DrawCompleteCellManager::Inside(const std::vector<Ref<ui::Image>>& circles, const std::vector<float>& radii,
                                     std::size_t index, bool lastKnown) const {
  // The radius lists are empty until OnStart has run, so both sizes are checked. A null circle
  // contains nothing.
  if (index >= circles.size() || index >= radii.size() || !circles[index]) return false;
  const glm::vec3 centre = circles[index]->node().WorldPosition();
  return Tool().IsInsideTarget({centre.x, centre.y}, radii[index], lastKnown);
}

bool DrawCompleteCellManager::CheckForLimits(bool lastKnown) const {
  for (std::size_t i = 0; i < LimitCircles.size(); ++i) {
    if (!Inside(LimitCircles, LimitCircleRadius, i, lastKnown)) continue;
    // The forbidden circles do not depend on which limit circle matched, so the first match
    // settles the answer and overlapping limit circles need no further look.
    for (std::size_t j = 0; j < ForbiddenCircles.size(); ++j)
      if (Inside(ForbiddenCircles, ForbiddenCircleRadius, j, lastKnown)) return false;
    return true;
  }
  return false;
}

// An answer of false makes the caller fail the stroke, so entering a collected target again before
// the set is complete is an error in the ring modes too.
bool DrawCompleteCellManager::CheckFoundTargetIndex(int i) const {
  const auto& done = CompletedTargetIndexList;
  const bool collected = std::find(done.begin(), done.end(), i) != done.end();
  switch (DrawCompleteMode) {
    case Mode::StartToFinish: {
      if (collected) return false;
      const int last = int(TargetCircles.size()) - 1;
      // The first target fixes the direction for the whole stroke. With four targets, a start at 0
      // followed by 1 allows only 2 next, while a start at 3 followed by 2 allows only 1.
      if (done.empty()) return i == 0 || i == last;
      if (done.front() == 0) return i == done.back() + 1;
      if (done.front() == last) return i == done.back() - 1;
      return false;
    }
    case Mode::Circular:
    case Mode::CircularStartToFinish:
      return !collected;
    default:
      return false;
  }
}

// Waits for a finger and checks where it came down. A bad start goes straight to InputFailed; a
// good one clears the records of the previous stroke. The target under the finger is not recorded
// here but found by the next update.
void DrawCompleteCellManager::UpdateCycleNoneState() {
  if (!InputOn()) return;
  const glm::vec2 finger = Tool().currentFinger()->position;
  switch (DrawCompleteMode) {
    case Mode::Circular:
    case Mode::CircularStartToFinish:
      if (!CheckForLimits(false)) {
        CurrentState = State::InputFailed;
        return;
      }
      // Kept in screen coordinates; the Circular mode measures the lift against it to see whether
      // the loop was closed.
      StartingPoint = finger;
      break;
    case Mode::CircularAndInLineWithTarget:
      break;
    case Mode::StartToFinish:
      // With no targets, size() - 1 wraps round to a huge index, which Inside rejects by its range
      // check, so the stroke fails.
      if (!Inside(TargetCircles, TargetCircleRadius, 0, false) &&
          !Inside(TargetCircles, TargetCircleRadius, TargetCircles.size() - 1, false)) {
        CurrentState = State::InputFailed;
        return;
      }
      break;
    case Mode::None:
      CurrentState = State::InputFailed;
      return;
  }
  CompletedTargetIndexList.clear();
  CurrentTargetIndex = -1;
  CurrentState = State::InputStarted;
}

void DrawCompleteCellManager::UpdateCycleInputStartedState() {
  // This mode has no targets to pass through; the whole line is judged once the finger is lifted.
  if (DrawCompleteMode == Mode::CircularAndInLineWithTarget) {
    CurrentState = State::TargetsCollected;
    return;
  }
  if (!InputOn()) {
    CurrentState = State::InputFailed;
    return;
  }
  const bool ring = DrawCompleteMode == Mode::Circular || DrawCompleteMode == Mode::CircularStartToFinish;
  // Leaving the ring fails the stroke, but collecting the last target in this same frame still counts.
  if (ring && !CheckForLimits(false)) CurrentState = State::InputFailed;
  // While the finger stays in a collected target nothing else is collected, and this keeps one
  // visit from counting as a second entry. The frame that notices the exit also returns, so the
  // search for the next target resumes a frame later.
  if (CurrentTargetIndex >= 0) {
    if (!Inside(TargetCircles, TargetCircleRadius, std::size_t(CurrentTargetIndex), false)) CurrentTargetIndex = -1;
    return;
  }
  // Where targets overlap, the lowest index containing the finger is the one entered.
  for (std::size_t i = 0; i < TargetCircles.size(); ++i) {
    if (!Inside(TargetCircles, TargetCircleRadius, i, false)) continue;
    if (!CheckFoundTargetIndex(int(i))) {
      CurrentState = State::InputFailed;
      return;
    }
    CurrentTargetIndex = int(i);
    CompletedTargetIndexList.push_back(int(i));
    // Repeats are refused above, so equal sizes mean that every target has been collected.
    if (CompletedTargetIndexList.size() == TargetCircles.size()) CurrentState = State::TargetsCollected;
    return;
  }
}

// Settles the verdict when the finger is lifted. Until then the StartToFinish and ring modes can
// still fail, by leaving the last target or the ring.
void DrawCompleteCellManager::UpdateCycleTargetsCollectedState() {
  const bool inputOn = InputOn();
  switch (DrawCompleteMode) {
    case Mode::StartToFinish:
      if (!inputOn)
        CurrentState = State::InputSuccess;
      else if (CurrentTargetIndex < 0 ||
               !Inside(TargetCircles, TargetCircleRadius, std::size_t(CurrentTargetIndex), false))
        Fail();
      break;
    case Mode::Circular:
      // After the lift there is no finger to measure, so the distance runs from its last known
      // position to StartingPoint. The first target's radius is the tolerance: with radius 40, a
      // lift 35 canvas units from the start closes the loop and one at 45 fails.
      if (inputOn) {
        if (!CheckForLimits(false)) Fail();
      } else if (!TargetCircleRadius.empty() &&
                 Tool().GetScreenDistance(StartingPoint, true) <= TargetCircleRadius[0]) {
        CurrentState = State::InputSuccess;  // the loop was closed where it began
      } else {
        Fail();
      }
      break;
    case Mode::CircularStartToFinish:
      if (inputOn) {
        if (!CheckForLimits(false)) Fail();
      } else {
        CurrentState = State::InputSuccess;
      }
      break;
    case Mode::CircularAndInLineWithTarget: {
      if (inputOn) break;
      if (!Tool().IsLineFormsCircle(CircleMaxAcceptableDistanceOfStartAndFinish) || TargetCircles.empty() ||
          !TargetCircles[0]) {
        Fail();
        break;
      }
      // The centre and the target's local position are compared directly, so the target has to
      // share the line's canvas space. Screen or world positions would not fit here.
      const glm::vec2 c = Tool().GetCenterOfPoints();
      const glm::vec3 t = TargetCircles[0]->node().localPosition();
      // With radius 0 the strict comparisons below cannot hold, which leaves 'U' as the only
      // direction that can succeed.
      const float r = TargetCircleRadius.empty() ? 0.0f : TargetCircleRadius[0];
      const char direction = TargetDirection.empty() ? '\0' : TargetDirection[0];
      bool holds = false;
      switch (direction) {
        case 'U':
          holds = true;
          break;
        case 'E':
          // The letter says where the target lies as seen from the loop. A centre at (100, 10)
          // with the target at (160, 0) and radius 30 passes: 100 < 160 and 10 < 30.
          holds = c.x < t.x && std::abs(c.y - t.y) < r;
          break;
        case 'W':
          holds = c.x > t.x && std::abs(c.y - t.y) < r;
          break;
        case 'N':
          holds = c.y < t.y && std::abs(c.x - t.x) < r;
          break;
        case 'S':
          holds = c.y > t.y && std::abs(c.x - t.x) < r;
          break;
        default:
          return;  // decides nothing: the judge waits in this state
      }
      if (holds)
        CurrentState = State::InputSuccess;
      else
        Fail();
      break;
    }
    case Mode::None:
      break;
  }
}

void DrawCompleteCellManager::UpdateCycleInputSuccessState() {
  for (const auto& transition : MethodTransitions)
    if (transition) transition->Start();
  UpdateTimer = 0.6f;
  // Leaving the state in the same call makes the transitions start once instead of every frame.
  CurrentState = State::SuccessFinal;
}

void DrawCompleteCellManager::UpdateCycleInputFailedState() {
  if (!GiveFailImmediately && InputOn()) return;  // shown once the finger is lifted
  if (!MethodTransitions.empty() && MethodTransitions[0]) MethodTransitions[0]->Start();
  // The delay starts here, so a failure held back until the lift still gets its full 0.6 s.
  UpdateTimer = 0.6f;
  CurrentState = State::FailureFinal;
}

// Final is the one state that survives a screen change; the others, countdowns included, are
// replaced. Strokes are allowed in the GamePlay head state or when no screen is shown; otherwise
// the judge rests in Interrupted until a later change resets it to None. SetEnabled clears the
// line in both cases.
void DrawCompleteCellManager::PopupActiveActions(HeadGuiState headState, GuiState currentState) {
  if (CurrentState == State::Final || !DrawLineControllerComponent) return;
  const bool playing = headState == HeadGuiState::GamePlay;
  const bool noScreen = currentState == GuiState::None;
  Tool().SetEnabled(playing || noScreen);
  CurrentState = !playing && !noScreen ? State::Interrupted : State::None;
}

TESSAREL_REGISTER(DrawCompleteCellManager);

void LoopMarkCellManager::Describe(Type<LoopMarkCellManager>& type) {
  type.Base<DrawCompleteCellManager>();
  type.Field("hiddenImage", &LoopMarkCellManager::hiddenImage);
}

bool LoopMarkCellManager::LoopClosed() const {
  return DrawLineControllerComponent && !InputOn() &&
         Tool().IsLineFormsCircle(CircleMaxAcceptableDistanceOfStartAndFinish);
}

// Works on a clone, so `hiddenImage` itself stays unchanged and can serve again for the next loop.
void LoopMarkCellManager::MarkLoop(float alpha) {
  if (!hiddenImage || !LoopClosed()) return;
  Node& original = hiddenImage->node();
  if (!original.parent()) return;
  const glm::vec2 c = Tool().GetCenterOfPoints();
  // The clone goes under the same parent as the original, so the local position set next is
  // measured in the same space.
  Node& mark = original.parent()->Adopt(original.Clone());
  mark.SetLocalPosition({c.x, c.y, 0});
  auto* image = mark.Get<ui::Image>();
  // Only the alpha of the image's own colour is replaced; white stands in when the clone carries
  // no image.
  Color colour = image ? image->color() : Color::White();
  colour.a = alpha;
  TransitionStep fade;
  fade.kind = TransitionStepKind::Color;
  fade.color = colour;
  fade.duration = 0.5f;
  auto& transition = mark.Add<Transition>();
  transition.AddStep(fade);
  transition.Start();
  // Above the floor line the mark also plays its own set, the fade just added among it.
  if (c.y > -320) StartTransitions(mark);
  // The removal comes 0.1 s after the 0.5 s fade ends, so the fade can finish. The Ref is tested
  // because the mark may already be gone by then.
  RunAfter(*this, 0.6f, [mark = Ref<Node>(&mark)] {
    if (mark) mark->Destroy();
  });
}

TESSAREL_REGISTER(LoopMarkCellManager);

}  // namespace tessarel
