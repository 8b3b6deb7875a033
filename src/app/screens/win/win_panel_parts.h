// The win page's claim button group and its congratulation panel with the thumbs rating.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/type.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

/// The claim button ("Claim +50") with its free or video badge; the gift look replaces the regular one on a fifth
/// level's first win.
class WinRwClaimController final : public Component {
 public:
  static void Describe(Type<WinRwClaimController>& type);

  void OnFreeRwClaimEnabledChanged(bool enabled);
  void SetReward(int reward);
  void SetInteractable(bool interactable);
  void SetActiveGroup(bool isGiftCaseActive);

  Ref<ui::Label> rwRewardText;
  Ref<ui::Button> rwClaimButton;
  Ref<Node> freeRwClaimBadge;
  Ref<Node> regularRwClaimBadge;
  Ref<Node> claimGroup;
  Ref<Node> openGiftGroup;

  Event<> OnRwClaimButtonClick;

 protected:
  void OnCreate() override;

 private:
  void Clicked() { OnRwClaimButtonClick.Raise(); }
};

/// The level's congratulation and the two thumbs. A thumb records that the level was rated, in the preference
/// "level_" + (level - 1) in three digits + "_rate", then raises its event.
class CongratulatePanelController final : public Component {
 public:
  static void Describe(Type<CongratulatePanelController>& type);

  void Initialize(const std::string& congratulation, int levelIndex);
  /// The rating preference's key for a level (level 12 gives "level_011_rate").
  static std::string RateKey(int levelIndex);

  /// The thumbs buttons' handlers, bound in the template.
  void ThumbsUpClicked();
  void ThumbsDownClicked();

  Ref<ui::Label> congratulateText;
  int _levelIndex = 0;

  Event<> OnThumbsDownButtonClick;
  Event<> OnThumbsUpButtonClick;

 private:
  void WriteRated();
};

}  // namespace tessarel
