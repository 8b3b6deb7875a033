// The two gift levels: gift pieces of the level rise onto the game screen's two gift icons, 1.5 s after the level is
// made (real time), take their pictures and sizes and move with them, so that the player seems to drag the icons
// themselves into the scene. At the end they come back into the level. A gift still lying on the game screen when the
// level goes (left or skipped early) is destroyed with it, and the delayed lift never runs for a level that has gone.
#pragma once

#include "levels/riddles/drag/drag_family.h"

namespace tessarel::hud {

class GiftLevel : public drag::DropLevel {
 public:
  static void Describe(Type<GiftLevel>& type);

  /// Counts a step while the count is short; it never ends the level.
  void NextStep() override { CountStep(); }

  /// Lays the gift over the icon and makes it the icon's child; then shows it.
  void CreateGift(Node* gift, Node* icon);

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;
  Ref<Node> gift1;
  Ref<Node> gift2;
  Ref<Node> giftIcoRewarded;
  Ref<Node> giftIcoInsta;

  static constexpr float kLiftSeconds = 1.5f;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  /// Called at creation when the game screen shows no rewarded-gift icon.
  virtual void OnNoRewardedIcon() {}
  /// Brings both gifts back under the level's node, keeping where they are on screen.
  void ReturnGifts();
};

}  // namespace tessarel::hud
