// A developer screen for trying the ad formats and the profile's counters by hand, and an empty stand-in for the game
// screen. Nothing in the game opens them; a developer places them in a scene.
#pragma once

#include "core/screens/animated_view.h"
#include "core/screens/controller.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class DemoView final : public AnimatedView<> {
 public:
  static void Describe(Type<DemoView>& type);

 protected:
  void AddHandlers() override {}
  void RemoveHandlers() override {}
};

/// Shows the four counters, plays an interstitial or a rewarded video (a watched one adds 3 of each counter) and shows
/// or hides the banner.
class DemoController final : public Controller<DemoView> {
 public:
  static void Describe(Type<DemoController>& type);
  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override;
  /// Writes "{0} Coin", "{0} Hint", "{0} Skip" and "{0} LuckyWheel" from the profile.
  void UpdateProfileInfo();

  Ref<ui::Button> exit;
  Ref<ui::Label> coinText, hintText, skipText, luckyWheelText;
  Ref<ui::Button> interButton, rewardedButton, showBannerButton, hideBannerButton;

 protected:
  /// Placed in a scene by hand, it opens itself there.
  void OnStart() override;

 private:
  Routine OpenWhenPlaced();
  void RewardedSucceeded();
};

/// An empty game screen: it only drops the level object it was given.
class DemoGameScreenController final : public Component {
 public:
  static void Describe(Type<DemoGameScreenController>& type);
  void RemoveOldLevel();
  void SetLevel(int) {}

  Ref<Node> root;
  Ref<Node> activeLevelObject;
};

}  // namespace tessarel
