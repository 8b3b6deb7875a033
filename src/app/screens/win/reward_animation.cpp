#include "app/screens/win/reward_animation.h"

#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "device/localization/localization_manager.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/ui/label.h"

namespace tessarel {

TESSAREL_REGISTER(RewardAnimationController);
TESSAREL_SCREEN(GuiState::RewardAnimation, RewardAnimationController, GuiOpening::PushUnmount);

void RewardAnimationController::Describe(Type<RewardAnimationController>& type) {
  type.Base<Controller<>>();
  type.Field("rewardText", &RewardAnimationController::rewardText);
  type.Field("zennetPointFlow", &RewardAnimationController::zennetPointFlow);
}

void RewardAnimationController::Initialize(int reward) {
  hasReward = true;
  if (rewardText) rewardText->SetText(LocalizationManager::GetFormatted("Win_Reward", "+{0}", reward));
}

void RewardAnimationController::Open() {
  Controller<>::Open();
  if (zennetPointFlow) {
    Node& flow = zennetPointFlow->node();
    flow.SetActive(false);
    flow.SetActive(true);
    // A fresh machine starts the fly-in from its entry state however far the last one got.
    zennetPointFlow->SetDescription(zennetPointFlow->description());
    zennetPointFlow->SetTrigger("flow");
  }
  handle.Stop();
  handle = Run(CloseLater());
}

Routine RewardAnimationController::CloseLater() {
  // The opener gives the reward right after the open, within this frame.
  co_await NextFrame();
  if (!hasReward) {
    UIManager::Finish(*this);
    co_return;
  }
  co_await Seconds(lifeTimeInSec);
  hasReward = false;
  UIManager::Finish(*this);
}

}  // namespace tessarel
