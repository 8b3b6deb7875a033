// The win page's gacha bar: a pin swings over segments that multiply the coin reward; the stop button claims.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

/// The pin sweeps from the last threshold to the first and back, `period` seconds a sweep, while active. The reward
/// under it is the segment's multiplier times `BaseReward`; stopping raises OnGachaClaim with it.
class GachaController final : public Component {
 public:
  static void Describe(Type<GachaController>& type);

  void StartGacha(int reward, float newPeriod);
  /// Starts again with a new base, the sweep going on where it was.
  void StartGachaSecond(int reward);
  /// After a failed claim: the pin moves again and the claim is taken back.
  void RestoreGachaClaim();
  void OnFreeRwClaimEnabledChanged(bool enabled);
  void SetInteractable(bool interactable);
  /// The stop button's handler.
  void StopGecha();

  /// The pin angle at this moment of the sweep.
  float Angle() const;
  /// The reward under `angle`.
  int RewardAt(float angle) const;

  int BaseReward() const { return baseReward_; }
  int GachaClaimCount() const { return gachaClaimCount_; }
  bool IsActive() const { return isActive; }
  int LastReward() const { return lastReward; }

  Ref<Node> pin;
  Ref<ui::Label> rewardText;
  std::vector<float> thresholds;
  std::vector<int> multipliers;
  Ref<Node> freeRwClaimBadge;
  Ref<Node> regularRwClaimBadge;
  Ref<ui::Button> stopButton;

  Event<int> OnGachaClaim;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Show();

  bool isActive = true;
  bool isForward = false;
  float period = 1.0f;
  float t = 0.0f;
  int lastReward = 0;
  int baseReward_ = 0;
  int gachaClaimCount_ = 0;
};

}  // namespace tessarel
