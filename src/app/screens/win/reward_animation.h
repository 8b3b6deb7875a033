// The short screen that shows a claimed reward: the amount, and coins flying to the balance.
#pragma once

#include "core/screens/controller.h"
#include "engine/scene/routine.h"

namespace tessarel {

class AnimatorComponent;

namespace ui {
class Label;
}  // namespace ui

/// Opened for GuiState::RewardAnimation, then given its reward. Opening restarts the fly-in (trigger "flow") and
/// finishes the screen 2.5 s later. A fly-in that was opened again without being given a reward (a stale stack entry
/// mounted anew) finishes at once rather than show an empty amount.
class RewardAnimationController final : public Controller<> {
 public:
  static void Describe(Type<RewardAnimationController>& type);
  static constexpr float lifeTimeInSec = 2.5f;

  void Initialize(int reward);

  void Initialize() override {}
  void AddHandlers() override {}
  void Open() override;

  Ref<ui::Label> rewardText;
  Ref<AnimatorComponent> zennetPointFlow;

 private:
  Routine CloseLater();
  RoutineHandle handle;
  bool hasReward = false;
};

}  // namespace tessarel
