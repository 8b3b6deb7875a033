/*
 * Runs three machines whose button handlers mostly just set flags or reel states, while the
 * OnUpdate methods turn these into movement frame by frame. OnStart gathers the transitions of the
 * panels and slot arms into lists, and the handlers start them by position, so the order of the
 * components on a node matters. BeginClawTransition picks a toy from the claw's position and runs
 * a timed sequence that ends in the toy collection or in ReportSuccess.
 */
#include "levels/mechanics/fair/qz_level23_cell_manager.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"

namespace tessarel {

namespace {
// A zero-based index into toys, so the order of that list decides which toy wins, and a list
// shorter than four has no winning toy.
constexpr std::size_t kRightToy = 3;

// A null node gives an empty list, which StartAt ignores.
std::vector<Ref<Transition>> TransitionsOf(const Ref<Node>& node) {
  std::vector<Ref<Transition>> found;
  if (node)
    for (auto* transition : node->GetAll<Transition>()) found.emplace_back(transition);
  return found;
}

// Moves by step but never past the target: from (0,0) to (30,40) the length is 50, so a step of 10
// gives (6,8) and a step of 60 gives the target itself. The test for zero length prevents a
// division by zero when the points coincide and the step is negative.
glm::vec2 Toward(glm::vec2 from, glm::vec2 to, float step) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  return length <= step || length == 0 ? to : from + d / length * step;
}
}  // namespace

// The reels ---------------------------------------------------------------------------------------------------------

void QzLevel23SlotController::Describe(Type<QzLevel23SlotController>& type) {
  type.Field("Items", &QzLevel23SlotController::Items);
  type.Field("speed", &QzLevel23SlotController::speed);
  type.Field("isClockwise", &QzLevel23SlotController::isClockwise);
  type.Field("spinMaxSpeed", &QzLevel23SlotController::spinMaxSpeed);
  type.Field("spinAcceleration", &QzLevel23SlotController::spinAcceleration);
  type.Field("spinDeceleration", &QzLevel23SlotController::spinDeceleration);
}

// The end lies one spacing beyond the last item in the direction of travel, so the loop has room
// for each item once. With items at y 200, 100, 0 and -100, clockwise begins at 200 and ends at
// -200; the other way begins at -100 and ends at 300. This relies on even spacing and on a list
// that runs from top to bottom.
void QzLevel23SlotController::OnStart() {
  if (Items.size() < 2 || !Items.front() || !Items[1] || !Items.back()) return;
  const glm::vec2 first(Items.front()->localPosition());
  const glm::vec2 second(Items[1]->localPosition());
  const glm::vec2 last(Items.back()->localPosition());
  if (isClockwise) {
    itemBeginPosition = first;
    itemEndPosition = last + (second - first);
  } else {
    itemBeginPosition = last;
    itemEndPosition = first + (first - second);
  }
}

void QzLevel23SlotController::OnUpdate() {
  const float dt = Clock().deltaTime;
  switch (currentSlotState) {
    case SlotState::Idle:
      return;
    case SlotState::Spinning:
      // The limit is tested before the step, so the speed can pass it by up to one frame's gain:
      // at 0.02 s per frame that is 60. Slowing down can dip below MIN_SPEED in the same way.
      if (speed < spinMaxSpeed) speed += spinAcceleration * dt;
      break;
    case SlotState::SlowingDown:
      if (speed > MIN_SPEED) speed -= spinDeceleration * dt;
      break;
  }
  bool wrapped = false;
  // The goal lies 100 units past the end because Toward stops at its target; aimed at the end
  // itself, an item would never cross it and never wrap.
  const glm::vec2 goal{itemEndPosition.x, itemEndPosition.y + (isClockwise ? -100.0f : 100.0f)};
  for (const auto& item : Items) {
    if (!item) continue;
    glm::vec2 at = Toward(glm::vec2(item->localPosition()), goal, speed * dt);
    if (isClockwise ? at.y < itemEndPosition.y : at.y > itemEndPosition.y) {
      // The distance run past the end is carried over, which keeps the spacing at high speed. With
      // begin 200 and end -200, an item at -215 comes back at 185.
      at = {itemBeginPosition.x, at.y - itemEndPosition.y + itemBeginPosition.y};
      wrapped = true;
    }
    item->SetLocalPosition({at, 0});
  }
  // A reel stops only on a frame in which an item has just wrapped. That item is then within about
  // one step of the begin position, so the symbols come to rest close to their original places.
  if (wrapped && currentSlotState == SlotState::SlowingDown && speed <= MIN_SPEED) currentSlotState = SlotState::Idle;
}

TESSAREL_REGISTER(QzLevel23SlotController);

// The level ---------------------------------------------------------------------------------------------------------

void QzLevel23CellManager::Describe(Type<QzLevel23CellManager>& type) {
  type.Base<BaseCellManager>();
  type.Field("ToyMachinePanel", &QzLevel23CellManager::ToyMachinePanel);
  type.Field("FinalPanel", &QzLevel23CellManager::FinalPanel);
  type.Field("SlotMachinePanel", &QzLevel23CellManager::SlotMachinePanel);
  type.Field("RoulettePanel", &QzLevel23CellManager::RoulettePanel);
  type.Field("ClawMechanism", &QzLevel23CellManager::ClawMechanism);
  type.Field("ClawPart", &QzLevel23CellManager::ClawPart);
  type.Field("Roulette", &QzLevel23CellManager::Roulette);
  type.Field("Slots", &QzLevel23CellManager::Slots);
  type.Field("SlotArms", &QzLevel23CellManager::SlotArms);
  type.Field("spinStartSpeed", &QzLevel23CellManager::spinStartSpeed);
  type.Field("spinMaxSpeed", &QzLevel23CellManager::spinMaxSpeed);
  type.Field("clawLeftMost", &QzLevel23CellManager::clawLeftMost);
  type.Field("clawRightMost", &QzLevel23CellManager::clawRightMost);
  type.Field("clawLeftTarget", &QzLevel23CellManager::clawLeftTarget);
  type.Field("clawRightTarget", &QzLevel23CellManager::clawRightTarget);
  type.Field("toys", &QzLevel23CellManager::toys);
  type.Field("toysCollection", &QzLevel23CellManager::toysCollection);
  type.Field("clawSpeed", &QzLevel23CellManager::clawSpeed);
  type.Operation("ToyMachineClicked", &QzLevel23CellManager::ToyMachineClicked);
  type.Operation("SlotMachineClicked", &QzLevel23CellManager::SlotMachineClicked);
  type.Operation("RouletteMachineClicked", &QzLevel23CellManager::RouletteMachineClicked);
  type.Operation("MinimizeToyMachinePanel", &QzLevel23CellManager::MinimizeToyMachinePanel);
  type.Operation("MinimizeSlotMachinePanel", &QzLevel23CellManager::MinimizeSlotMachinePanel);
  type.Operation("MinimizeRouletteMachinePanel", &QzLevel23CellManager::MinimizeRouletteMachinePanel);
  type.Operation("StartGoingLeft", &QzLevel23CellManager::StartGoingLeft);
  type.Operation("StopGoingLeft", &QzLevel23CellManager::StopGoingLeft);
  type.Operation("StartGoingRight", &QzLevel23CellManager::StartGoingRight);
  type.Operation("StopGoingRight", &QzLevel23CellManager::StopGoingRight);
  type.Operation("BeginClawTransition", &QzLevel23CellManager::BeginClawTransition);
  type.Operation("StartRoulette", &QzLevel23CellManager::StartRoulette);
  type.Operation("StopRoulette", &QzLevel23CellManager::StopRoulette);
  type.Operation("StartSlotMachine", &QzLevel23CellManager::StartSlotMachine);
  type.Operation("StopSlotMachine", &QzLevel23CellManager::StopSlotMachine);
}

void QzLevel23CellManager::OnStart() {
  BaseCellManager::OnStart();
  ToyMachinePanelTransitions = TransitionsOf(ToyMachinePanel);
  SlotMachinePanelTransitions = TransitionsOf(SlotMachinePanel);
  RoulettePanelTransitions = TransitionsOf(RoulettePanel);
  clawHoldTransition = ClawMechanism ? ClawMechanism->Get<Transition>() : nullptr;
  // The first arm's list is used as the up arm and the second's as the down arm; a missing arm
  // leaves an empty list.
  slotArmUpTransitions = SlotArms.size() > 0 ? TransitionsOf(SlotArms[0]) : std::vector<Ref<Transition>>{};
  slotArmDownTransitions = SlotArms.size() > 1 ? TransitionsOf(SlotArms[1]) : std::vector<Ref<Transition>>{};
}

// A missing transition is passed over, so a panel with only one can be opened while its minimize
// handler does nothing.
void QzLevel23CellManager::StartAt(const std::vector<Ref<Transition>>& transitions, std::size_t index) {
  if (index < transitions.size() && transitions[index]) transitions[index]->Start();
}

void QzLevel23CellManager::OnUpdate() {
  const float dt = Clock().deltaTime;
  if (ClawMechanism) {
    // Left wins when both directions are held. The last branch is a temporary, so the whole
    // expression yields a copy, which the const reference keeps alive for the block.
    const Ref<Node>& stop = isGoingLeft ? clawLeftMost : isGoingRight ? clawRightMost : Ref<Node>();
    if (stop) {
      // Claw and stops are compared by local position, so they must share the same parent space.
      const glm::vec2 at =
          Toward(glm::vec2(ClawMechanism->localPosition()), glm::vec2(stop->localPosition()), clawSpeed * dt);
      ClawMechanism->SetLocalPosition({at, 0});
    }
  }
  // With the default values the wheel climbs from 30 to 300 in 5.4 s while held and runs out in
  // about 3.3 s after release. The last step may leave the speed slightly below zero, which ends
  // the turning; StartRoulette sets it afresh.
  if (Roulette && (isRouletteButtonHold || spinCurrentSpeed > 0)) {
    glm::vec3 angles = Roulette->localEulerAngles();
    angles.z += spinCurrentSpeed * dt;
    Roulette->SetLocalEulerAngles(angles);
    if (isRouletteButtonHold) {
      if (spinCurrentSpeed < spinMaxSpeed) spinCurrentSpeed += 50 * dt;
    } else {
      spinCurrentSpeed -= 90 * dt;
    }
  }
}

void QzLevel23CellManager::SetReels(QzLevel23SlotController::SlotState state) {
  for (const auto& slot : Slots)
    if (auto* reel = slot ? slot->Get<QzLevel23SlotController>() : nullptr) reel->currentSlotState = state;
}

void QzLevel23CellManager::StartSlotMachine() {
  isSlotButtonHold = true;
  // Pressing plays the up arm's first transition with the down arm's second, and StopSlotMachine
  // plays the opposite two.
  StartAt(slotArmUpTransitions, 0);
  StartAt(slotArmDownTransitions, 1);
  SetReels(QzLevel23SlotController::SlotState::Spinning);
}

void QzLevel23CellManager::StopSlotMachine() {
  isSlotButtonHold = false;
  StartAt(slotArmUpTransitions, 1);
  StartAt(slotArmDownTransitions, 0);
  SetReels(QzLevel23SlotController::SlotState::SlowingDown);
}

int QzLevel23CellManager::ToyUnderClaw() const {
  if (!ClawMechanism || !clawLeftMost || !clawRightMost || toys.empty()) return -1;
  const float left = clawLeftMost->localPosition().x;
  const float span = clawRightMost->localPosition().x - left;
  if (span == 0) return -1;
  // The span is divided into equal shares, whatever the toys' own positions. With stops at -300
  // and 300, five toys and the claw at 100, the share is 0.67, times five is 3.33, so toy 3. The
  // floor matters left of the span: -0.2 becomes -1, where a plain cast would give 0 and grab the
  // first toy.
  const int i = int(std::floor((ClawMechanism->localPosition().x - left) / span * float(toys.size())));
  if (i < 0) return -1;
  // Exactly at the right stop the share is 1, one past the row: that is still the last toy.
  return std::min(i, int(toys.size()) - 1);
}

// The toy is chosen at the moment of the call, before the claw's animation has run; the animation
// plays even when no toy is found.
void QzLevel23CellManager::BeginClawTransition() {
  if (clawHoldTransition) StartChain(&clawHoldTransition->node());
  const int i = ToyUnderClaw();
  if (i < 0) return;
  Ref<Node> toy = toys[std::size_t(i)];
  if (!toy) return;
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies
  // parameters into its frame, while captures would die with the temporary lambda at its first
  // wait.
  RunForLevel(*this, [](QzLevel23CellManager* level, Ref<Node> toy, bool right) -> Routine {
    co_await RealSeconds(0.5);
    if (toy && level->ClawPart) toy->SetParent(level->ClawPart.Get());
    // A wrong toy is let go 0.75 s after the start. The right one stays on the claw, the final
    // panel opens at 1 s and success is reported at 1.5 s.
    if (!right) {
      co_await RealSeconds(0.25);
      if (toy && level->toysCollection) toy->SetParent(level->toysCollection.Get());
      if (auto* fall = toy ? toy->Get<Transition>() : nullptr) fall->Start();
      co_return;
    }
    co_await RealSeconds(0.5);
    if (level->FinalPanel)
      if (auto* open = level->FinalPanel->Get<Transition>()) open->Start();
    co_await RealSeconds(0.5);
    level->ReportSuccess();
  }(this, toy, std::size_t(i) == kRightToy));
}

TESSAREL_REGISTER(QzLevel23CellManager);

}  // namespace tessarel
