/*
 * Swings a pin back and forth across a row of angle thresholds and pays the base reward times the
 * multiplier of the segment it is in. Each update advances t, from which the angle, then the
 * amount, and then the pin and text follow. Stopping freezes the swing and raises the claim event
 * with the amount last shown.
 */
#include "app/screens/win/gacha_controller.h"

#include <algorithm>

#include "device/localization/localization_manager.h"
#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel {

TESSAREL_REGISTER(GachaController);

void GachaController::Describe(Type<GachaController>& type) {
  type.Field("pin", &GachaController::pin);
  type.Field("rewardText", &GachaController::rewardText);
  type.Field("thresholds", &GachaController::thresholds);
  type.Field("multipliers", &GachaController::multipliers);
  type.Field("freeRwClaimBadge", &GachaController::freeRwClaimBadge);
  type.Field("regularRwClaimBadge", &GachaController::regularRwClaimBadge);
  type.Field("stopButton", &GachaController::stopButton);
}

void GachaController::OnCreate() {
  if (stopButton) stopButton->clicked.Add(this, &GachaController::StopGecha);
}

void GachaController::OnUpdate() {
  // Two thresholds bound one segment, so with fewer there is nothing to swing across.
  if (!isActive || thresholds.size() < 2) return;
  t += Clock().deltaTime;
  if (t > period) {
    // The surplus is carried over: with a period of 2 and t = 2.1, the way back starts at 0.1.
    t -= period;
    isForward = !isForward;
  }
  Show();
}

float GachaController::Angle() const {
  if (thresholds.empty()) return 0.0f;
  const float first = thresholds.front();
  const float last = thresholds.back();
  // With thresholds from 60 to -60, a period of 2 and t = 0.5, along is 0.25: the angle is 30
  // going forward and -30 coming back.
  const float along = period > 0 ? t / period : 1.0f;
  return isForward ? first + (last - first) * along : last + (first - last) * along;
}

int GachaController::RewardAt(float angle) const {
  if (multipliers.empty()) return 0;
  // Segment i lies between thresholds i and i + 1, whichever is larger, and a shared edge belongs
  // to the earlier one. With thresholds 60, 20, -60, multipliers 2, 3 and a base of 10, angle 20
  // gives 20 and angle 0 gives 30.
  for (std::size_t i = 0; i + 1 < thresholds.size() && i < multipliers.size(); ++i) {
    const float low = std::min(thresholds[i], thresholds[i + 1]);
    const float high = std::max(thresholds[i], thresholds[i + 1]);
    if (angle >= low && angle <= high) return multipliers[i] * baseReward_;
  }
  return multipliers.back() * baseReward_;
}

void GachaController::Show() {
  const float angle = Angle();
  if (pin) pin->SetLocalEulerAngles({0, 0, angle});
  const int reward = RewardAt(angle);
  // The pin is turned on each call, but the text is formatted again only when the amount changes.
  if (reward == lastReward) return;
  lastReward = reward;
  if (rewardText) rewardText->SetText(LocalizationManager::GetFormatted("Win_Reward", "+{0}", reward));
}

void GachaController::StartGacha(int reward, float newPeriod) {
  t = 0;
  period = newPeriod;
  isActive = true;
  baseReward_ = reward;
  SetInteractable(true);
}

// Resumes with a new base reward from where the pin stands: t, the period and the direction are
// kept.
void GachaController::StartGachaSecond(int reward) {
  isActive = true;
  baseReward_ = reward;
  SetInteractable(true);
}

void GachaController::StopGecha() {
  // A call while the swing is stopped must not count or raise a second claim.
  if (!isActive) return;
  isActive = false;
  ++gachaClaimCount_;
  OnGachaClaim.Raise(lastReward);
  SetInteractable(false);
}

void GachaController::RestoreGachaClaim() {
  isActive = true;
  --gachaClaimCount_;
}

void GachaController::OnFreeRwClaimEnabledChanged(bool enabled) {
  if (freeRwClaimBadge) freeRwClaimBadge->SetActive(enabled);
  if (regularRwClaimBadge) regularRwClaimBadge->SetActive(!enabled);
}

void GachaController::SetInteractable(bool interactable) {
  if (stopButton) stopButton->SetInteractable(interactable);
}

}  // namespace tessarel
