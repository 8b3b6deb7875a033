// The old fair's three machines: a toy claw, a slot machine and a roulette wheel, each opened in a panel of its own.
// Only the claw leads anywhere: the right toy (the fourth in the row) grabbed opens the final panel and wins. The slot
// machine and the wheel can be played for fun and decide nothing.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "app/levels/base_cell_manager.h"

namespace tessarel {

class Transition;

/// One reel of the slot machine: its symbols run round while it spins and come to rest when it has slowed down.
class QzLevel23SlotController final : public Component {
 public:
  enum class SlotState : std::int32_t { Idle = 0, Spinning = 1, SlowingDown = 2 };

  static void Describe(Type<QzLevel23SlotController>& type);

  static constexpr float MIN_SPEED = 100;
  std::vector<Ref<Node>> Items;
  float speed = 0;
  bool isClockwise = true;
  glm::vec2 itemBeginPosition{0};
  glm::vec2 itemEndPosition{0};
  float spinMaxSpeed = 2000;
  float spinAcceleration = 3000;
  float spinDeceleration = 300;
  SlotState currentSlotState = SlotState::Idle;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

class QzLevel23CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<QzLevel23CellManager>& type);

  Ref<Node> ToyMachinePanel, FinalPanel, SlotMachinePanel, RoulettePanel;
  std::vector<Ref<Transition>> ToyMachinePanelTransitions, SlotMachinePanelTransitions, RoulettePanelTransitions;
  Ref<Node> ClawMechanism;
  Ref<Node> ClawPart;
  Ref<Node> Roulette;
  std::vector<Ref<Node>> Slots;
  std::vector<Ref<Node>> SlotArms;
  bool isGoingLeft = false, isGoingRight = false, isRouletteButtonHold = false, isSlotButtonHold = false;
  float spinStartSpeed = 30;
  float spinMaxSpeed = 300;
  float spinCurrentSpeed = 0;
  Ref<Node> clawLeftMost, clawRightMost;
  Ref<Node> clawLeftTarget, clawRightTarget;
  std::vector<Ref<Node>> toys;
  Ref<Node> toysCollection;
  float clawSpeed = 300;
  Ref<Transition> clawHoldTransition;
  std::vector<Ref<Transition>> slotArmUpTransitions, slotArmDownTransitions;
  std::vector<Ref<Transition>> ThirdPanelTransitions;

  void ToyMachineClicked() { StartAt(ToyMachinePanelTransitions, 0); }
  void SlotMachineClicked() { StartAt(SlotMachinePanelTransitions, 0); }
  void RouletteMachineClicked() { StartAt(RoulettePanelTransitions, 0); }
  void MinimizeToyMachinePanel() { StartAt(ToyMachinePanelTransitions, 1); }
  void MinimizeSlotMachinePanel() { StartAt(SlotMachinePanelTransitions, 1); }
  void MinimizeRouletteMachinePanel() { StartAt(RoulettePanelTransitions, 1); }
  void StartGoingLeft() { isGoingLeft = true; }
  void StopGoingLeft() { isGoingLeft = false; }
  void StartGoingRight() { isGoingRight = true; }
  void StopGoingRight() { isGoingRight = false; }
  void StartRoulette() {
    isRouletteButtonHold = true;
    spinCurrentSpeed = spinStartSpeed;
  }
  void StopRoulette() { isRouletteButtonHold = false; }
  void StartSlotMachine();
  void StopSlotMachine();
  void BeginClawTransition();
  /// The toy under the claw: its share of the span between the stops, times the number of toys; -1 left of the
  /// span. At the right stop itself it is the last toy.
  int ToyUnderClaw() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  static void StartAt(const std::vector<Ref<Transition>>& transitions, std::size_t index);
  void SetReels(QzLevel23SlotController::SlotState state);
};

}  // namespace tessarel
