// The gift box popups of map gifts: the single box of a level's gift, and the three boxes of the multiple-gift
// variant, of which the player opens two for rewarded videos.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/config/variant_helpers.h"
#include "app/screens/game/reward_type.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "device/screens/popup_view.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine.h"
#include "meta/map/map_gifts_config.h"

namespace tessarel {

namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class AnimatorComponent;
class DelayedView;
enum class RwType;

/// How the gift popups ask for a rewarded video: the game's ads manager, unless a test puts a stand-in here.
using GiftRewardedVideo = std::function<void(std::function<void()> onSuccess, std::function<void()> onFail, RwType)>;
GiftRewardedVideo& GiftRewardedVideoRequest();

// --- the single box
// ---------------------------------------------------------------------------------------------------

/// The single box's data: key "Gift" (a `Gift`; first the zero gift).
class GiftBoxPanelModel final : public BaseModel {
 public:
  static constexpr std::string_view GiftKey = "Gift";

 protected:
  void Initialize() override { Set(GiftKey, Gift{}); }
};

class GiftBoxPanelView final : public BasePopupView<GiftBoxPanelModel> {
 public:
  static void Describe(Type<GiftBoxPanelView>& type);
  GiftBoxPanelView();

  Ref<ui::Image> GiftImage;
  Ref<ui::Label> GiftAmountText;
  Ref<AnimatorComponent> GiftBoxAnimation;
  Ref<Node> FreeGiftUi;
  Ref<Node> RwGiftUi;
  Ref<Node> SecondRewardText;
  Ref<DelayedView> NoThanksView;
  Ref<ui::Button> RwClaimButton;
  Ref<ui::Button> ContinueButton;
  Ref<ui::Button> NoThanksButton;
  Event<> OnRwClaimButtonClick;
  Event<> OnContinueButtonClick;
};

/// The gift of one level in one box. A first visit of a free variant opens the box by itself; otherwise the box
/// opens for a rewarded video, and the double variant offers its box a second time once. Opening a box grants the
/// gift and marks the level's gift claimed; leaving without opening one keeps it on the map.
class GiftBoxPanelController final : public Controller<GiftBoxPanelView, GiftBoxPanelModel> {
 public:
  static void Describe(Type<GiftBoxPanelController>& type);
  /// The animator parameter that opens the box.
  static constexpr std::string_view Open = "Open";
  static constexpr float OpenDelay = 0.5f;
  /// The effect clip played as the lid comes off.
  static constexpr std::string_view OpenSound = "GiftOpen";

  void Initialize() override { Controller::Initialize(); }
  void AddHandlers() override;
  /// Called by the map phase right after the popup opened.
  void Initialize(bool isFirstTime, std::int32_t levelNo, const Gift& gift);

  std::string pointSprite;
  std::string hintSprite;
  std::string skipSprite;

  std::int32_t giftLevelNo = 0;
  std::int32_t claimCount = 0;
  bool isRvActive = false;
  GiftBoxVersion giftBoxVersion = GiftBoxVersion::DEFAULT;

 private:
  void OnGift(bool initial, const ModelValue& value);
  void OpenMapGift(float delay);
  void PlayBoxAnimation(float delay);
  void SetFree();
  void SetRw(bool isSecondReward);
  void OnRwClaim();
  void OnRewarded();
  void OnContinue();
};

// --- the three boxes
// --------------------------------------------------------------------------------------------------

/// One reward of the three-box popup.
struct GiftInfo {
  RewardType Reward = RewardType::Zennet;
  std::string Icon;
  std::int32_t Amount = 0;

  static void Describe(Record<GiftInfo>& record);
};

/// One box of the three: its reward's icon and amount, its animator ("Enter" state, "open" trigger) and the ray
/// that turns behind it once the boxes have settled.
class GiftBoxAnimController final : public Component {
 public:
  static void Describe(Type<GiftBoxAnimController>& type);
  static constexpr float RayDegreesPerSecond = 30.0f;

  void SetRewardAmount(std::int32_t amount);
  std::int32_t RewardAmount() const { return _rewardAmount; }
  void SetIcon(const std::string& sprite);
  void PlayStart();
  void Open();
  void SetRayActive();
  void ANIMATION_GiftBoxItemClosed() {}
  void ANIMATION_GiftBoxItemOpen() {}

  Ref<ui::Image> _icon;
  Ref<ui::Label> _reward;
  Ref<AnimatorComponent> _animator;
  Ref<ui::Image> _ray;

 protected:
  void OnUpdate() override;

 private:
  std::int32_t _rewardAmount = 0;
};

class MultiGiftBoxPanelModel final : public BaseModel {};

class MultiGiftBoxPanelView final : public EmptyView<MultiGiftBoxPanelModel> {
 public:
  static void Describe(Type<MultiGiftBoxPanelView>& type);
  MultiGiftBoxPanelView();
  static constexpr float AppearDelay = 0.3f;
  static constexpr float DelayBeforeRotating = 1.5f;
  static constexpr float RotationDuration = 0.4f;
  static constexpr float OpenDuration = 2.5f;

  /// Boxes, places and buttons are read from these lists (three each).
  std::vector<Ref<GiftBoxAnimController>> _giftAnims;
  std::vector<Ref<Node>> _giftLocations;
  std::vector<Ref<ui::Button>> _giftButtons;
  Ref<ui::Button> _claimButton;
  Ref<ui::Button> _nextButton;
  Ref<ui::Button> _noThanksButton;
  Ref<Node> _chooseOneText;
  Ref<Node> _chooseAnotherText;
  Ref<DelayedView> _noThanksButtonView;
  std::array<int, 3> _currentIndices{0, 1, 2};

  Event<int> OnGiftClick;
  Event<int> OnGiftOpenComplete;
  Event<> OnNoThanksClick;
  Event<> OnNextClick;
  Event<> OnClaimClick;
  Event<> OnInitAnimCompleted;
  bool IsInitAnimCompleted() const { return isInitAnimCompleted_; }

  /// Shows the reward of each box.
  void SetGift(int box, const GiftInfo& info);
  /// Draws the box above its siblings and opens it; 2.5 s later OnGiftOpenComplete is raised.
  void SelectGift(int index);
  /// The choose texts, and the claim button with the delayed no-thanks when `isActive`.
  void SetButtonsActive(bool isClaimedBefore, bool isActive);
  void SetNextButtonActive(bool active);

 protected:
  void OnCreate() override;
  void AddHandlers() override;
  void RemoveHandlers() override;

 private:
  void StartIntro();
  Routine Intro(int totalRotationCount);
  Routine OpenLater(int index);
  GiftBoxAnimController* Box(int k) const;
  glm::vec3 Place(int place) const;
  void GiftClicked0() { OnGiftClick.Raise(0); }
  void GiftClicked1() { OnGiftClick.Raise(1); }
  void GiftClicked2() { OnGiftClick.Raise(2); }

  bool isInitAnimCompleted_ = false;
  bool introStarted_ = false;
  RoutineHandle intro_;
};

/// The three boxes of one level's gift: a zennet, a hint and a skip box go round like a shell game, and the player
/// opens two of them, each for a rewarded video. A pick waits for its video; picks made meanwhile are ignored.
class MultiGiftBoxPanelController final : public Controller<MultiGiftBoxPanelView, MultiGiftBoxPanelModel> {
 public:
  static void Describe(Type<MultiGiftBoxPanelController>& type);

  void Initialize() override;
  void AddHandlers() override;
  /// Called by the map phase right after the popup opened.
  void Initialize(std::int32_t levelNo) { _giftLevelNo = levelNo; }

  /// A box (not random) or the claim button (a random unopened box).
  void OnGiftClick(int index, bool isRandom);
  /// The reward kind of a box (tests and tools).
  RewardType RewardOf(int box) const;

  GiftInfo _zennetInfo;
  GiftInfo _hintInfo;
  GiftInfo _skipInfo;
  std::map<int, GiftInfo> _giftInfos;
  int _selectedIndex = -1;
  bool _isRandom = false;
  int _remainingSelectionCount = 2;
  bool _isClaimed = false;
  std::int32_t _giftLevelNo = 0;
  std::array<bool, 3> _isSelected{false, false, false};

 private:
  void OnBoxTapped(int index) { OnGiftClick(index, false); }
  void OnClaim();
  void OnRewarded(int index);
  void OnRewardFailed();
  void OnOpenComplete(int index);
  void OpenWhenReady(int index);
  void Grant(const GiftInfo& info);
  /// No thanks and next both close the popup.
  void Leave();
};

}  // namespace tessarel
