/*
 * Drives the boy along a line of numbered points, where even stages are rests (6 is the goal) and
 * odd stages are doors. A swipe that fits the current stage sets the target and the Running state,
 * and each update then moves him until he arrives. Arrival decides what follows: an open door
 * sends him on without another swipe, a shut one turns him back, a rest waits and the goal wins.
 * The doors keep their own open flag from trigger events, and the level reads it only at the
 * moment he reaches the door point.
 */
#include "levels/mechanics/run/level183_cell_manager.h"

#include <glm/geometric.hpp>

#include "app/input/swipe_listener.h"
#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

namespace {
// Distance, in the boy's local units, below which he snaps onto the target and counts as arrived.
constexpr float kArrival = 5;
constexpr const char* kStart = "StartJumpingAround";
constexpr const char* kStop = "StopJumpingAround";
}  // namespace

// The doors ---------------------------------------------------------------------------------------------------------

void Level183DoorController::Describe(Type<Level183DoorController>& type) {
  type.Field("IsOpen", &Level183DoorController::IsOpen);
}

void Level183DoorController::OnTriggerEnter2D(Collider2D& other) {
  Extensions::Info(*this, "Collision " + node().name() + " - " + other.node().name());
  if (other.node().tag() == "Target") IsOpen = false;
}

void Level183DoorController::OnTriggerExit2D(Collider2D& other) {
  Extensions::Info(*this, "Collision Exit" + node().name() + " - " + other.node().name());
  if (other.node().tag() == "Target") IsOpen = true;
}

TESSAREL_REGISTER(Level183DoorController);

// The run -----------------------------------------------------------------------------------------------------------

void Level183CellManager::Describe(Type<Level183CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("Positions", &Level183CellManager::Positions);
  type.Field("Boy", &Level183CellManager::Boy);
  type.Field("Speed", &Level183CellManager::Speed);
  type.Field("SwipeListenerObject", &Level183CellManager::SwipeListenerObject);
  type.Field("Doors", &Level183CellManager::Doors);
}

SwipeListener* Level183CellManager::Listener() const {
  return SwipeListenerObject ? SwipeListenerObject->Get<SwipeListener>() : nullptr;
}

void Level183CellManager::OnStart() {
  BaseCellManager::OnStart();
  // Paired with the removal in OnDestroy, which must name the same method.
  if (SwipeListener* listener = Listener()) listener->OnFingerSwipeEvent.Add(this, &Level183CellManager::OnFingerSwipe);
  BoyAnimator = Boy ? Boy->Get<AnimatorComponent>() : nullptr;
}

void Level183CellManager::OnDestroy() {
  if (SwipeListener* listener = Listener())
    listener->OnFingerSwipeEvent.Remove(this, &Level183CellManager::OnFingerSwipe);
  BaseCellManager::OnDestroy();
}

void Level183CellManager::OnEnable() {
  BaseCellManager::OnEnable();
  auto& fingers = scene().System<InputSystem>().fingers();
  // Saved before the level's own value goes in, since OnDisable hands this one back.
  previousTapThreshold = fingers.tapThreshold();
  fingers.SetTapThreshold(1);
}

void Level183CellManager::OnDisable() {
  BaseCellManager::OnDisable();
  // The swipe listener keeps a threshold of its own and may be disabled after this: it must hand back the value from
  // before the level too, or the short tap of the rest of the game stays a second long.
  if (SwipeListener* listener = Listener(); listener && listener->enabled())
    listener->previousTapThreshold = previousTapThreshold;
  scene().System<InputSystem>().fingers().SetTapThreshold(previousTapThreshold);
}

bool Level183CellManager::isSwipeInputValid(char direction) const {
  if (currentStage < 0 || currentStage > 5) return false;
  // Indexed by stage, two per leg: stages 0 and 1 want 'N', 2 and 3 'E', 4 and 5 'S'. The range
  // check above keeps stage 6 from reading past the end.
  static constexpr char kExpected[] = {'N', 'N', 'E', 'E', 'S', 'S'};
  return direction == kExpected[currentStage];
}

bool Level183CellManager::isDoorOpen() const {
  if (currentStage < 0 || currentStage > 5) return false;
  // Integer division maps door points 1, 3 and 5 to doors 0, 1 and 2. A door that is missing from
  // the list or has no controller counts as shut.
  const std::size_t door = std::size_t(currentStage / 2);
  if (door >= Doors.size() || !Doors[door]) return false;
  const auto* controller = Doors[door]->Get<Level183DoorController>();
  return controller && controller->IsOpen;
}

// Clears the opposite trigger first, so a request still pending from the last change cannot fire
// after the new one.
void Level183CellManager::Trigger(const char* reset, const char* set) {
  if (!BoyAnimator) return;
  BoyAnimator->ResetTrigger(reset);
  BoyAnimator->SetTrigger(set);
}

void Level183CellManager::OnFingerSwipe(char swipeDirection, int) {
  // Returning is let through on purpose of the state check: currentStage is then still the door
  // point, so a right swipe turns him round to the same door.
  if (currentRunState == RunState::Running || currentRunState == RunState::Finalized) return;
  if (!isSwipeInputValid(swipeDirection)) {
    ReportFailure();
    return;
  }
  // Rest point 2k and door point 2k + 1 both lead to door 2k + 1.
  targetStage = currentStage | 1;
  currentRunState = RunState::Running;
  Trigger(kStart, kStop);
}

void Level183CellManager::OnUpdate() {
  if (currentRunState == RunState::Running)
    MoveTowardsTarget(Speed * Clock().deltaTime);
  else if (currentRunState == RunState::Returning)
    MoveTowardsTarget(Speed * Clock().deltaTime / 3);
}

void Level183CellManager::MoveTowardsTarget(float step) {
  if (!Boy || targetStage < 0 || targetStage >= int(Positions.size())) return;
  const glm::vec2 target = Positions[std::size_t(targetStage)];
  const glm::vec2 at(Boy->localPosition());
  const glm::vec2 to = target - at;
  const float distance = glm::length(to);
  // Taking the target itself when it is within one step prevents overshoot, and also avoids
  // dividing by a zero distance.
  const glm::vec2 next = distance <= step ? target : at + to / distance * step;
  Boy->SetLocalPosition({next, 0});
  if (glm::length(target - next) >= kArrival) return;
  Boy->SetLocalPosition({target, 0});
  currentStage = targetStage;
  switch (currentStage) {
    case 1:
    case 3:
    case 5:
      if (isDoorOpen()) {
        // The state stays Running, so the next update carries him on from door 1 to rest 2, and
        // swipes are ignored until he gets there.
        targetStage += 1;
      } else {
        // Back to the rest point before the door, 3 to 2 for example, at a third of the speed: 200
        // units a second when Speed is 600.
        targetStage -= 1;
        currentRunState = RunState::Returning;
        Trigger(kStop, kStart);
      }
      break;
    case 6:
      OnSuccess();
      currentRunState = RunState::Finalized;
      break;
    default:
      // Rest points 0, 2 and 4, reached either through a door or by walking back; the level takes
      // swipes again from here.
      currentRunState = RunState::None;
      Trigger(kStop, kStart);
      break;
  }
}

void Level183CellManager::OnSuccess() {
  StartChain(&node());
  ReportSuccess();
}

TESSAREL_REGISTER(Level183CellManager);

}  // namespace tessarel
