// The game screen: the screen every level is played under. It holds the level root, the title, the coin balance and
// the hint, rewarded-gift and skip buttons, and decides how a hint or a skip is paid for.
#pragma once

#include <memory>
#include <string>

#include "app/config/variant_helpers.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "core/screens/lerp_view.h"
#include "engine/motion/tween.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class HintRewardSideButtonController;

// --- sub-buttons
// ------------------------------------------------------------------------------------------------------

/// A sub-button's data: its short info ("x50", "+50"), an owned count, and whether it is paid with a video and shows
/// the free badge.
class SubButtonModel final : public BaseModel {
 public:
  static constexpr std::string_view ShortInfo = "ShortInfo";
  static constexpr std::string_view Count = "Count";
  static constexpr std::string_view IsRwEnabled = "IsRwEnabled";
  static constexpr std::string_view IsRwFreeBadgeActive = "IsRwFreeBadgeActive";

 protected:
  void Initialize() override;
};

/// Scales in and out along its curve; shows the coin price or the video panel, and the video's icon or free badge.
class SubButtonView final : public CurveScaleView<SubButtonModel> {
 public:
  static void Describe(Type<SubButtonView>& type);
  SubButtonView();

  Ref<ui::Button> SubButton;
  Ref<ui::Label> InfoText;
  Ref<ui::Label> CountText;
  Ref<Node> CountPanel;
  Ref<Node> BuyWithCoinPanel;
  Ref<Node> BuyWithRwPanel;
  Ref<Node> BuyWithRwDefaultIcon;
  Ref<Node> BuyWithRwFreeBadge;
  Event<> OnSubButtonClick;
};

class SubButtonController final : public Controller<SubButtonView, SubButtonModel> {
 public:
  static void Describe(Type<SubButtonController>& type);

  void AddHandlers() override;
  bool IsRwEnabled() { return Model().Get<bool>(SubButtonModel::IsRwEnabled); }
  void SetIsRwEnabled(bool enabled) { Model().Set(SubButtonModel::IsRwEnabled, enabled); }
  bool IsRwFreeBadgeActive() { return Model().Get<bool>(SubButtonModel::IsRwFreeBadgeActive); }
  void SetIsRwFreeBadgeActive(bool active) { Model().Set(SubButtonModel::IsRwFreeBadgeActive, active); }

  /// The most the corner badge counts; more shows as "99+", as a phone's badges do, so that it fits the badge.
  static constexpr int kMostCounted = 99;
  /// What the badge shows for `count` owned.
  static std::string CountBadgeText(int count);
  /// How much wider the badge grows for each character past the first.
  static constexpr float kCountWidening = 18;

  Event<> OnClick;

 private:
  void Forward() { OnClick.Raise(); }
  void OnShortInfo(bool, const ModelValue& value);
  void OnCount(bool, const ModelValue& value);
  void OnRwEnabled(bool, const ModelValue& value);
  void OnFreeBadge(bool, const ModelValue& value);
  /// The count badge while some are owned; otherwise the price, in coins or a video.
  void ShowPayment();
};

// --- the screen
// -------------------------------------------------------------------------------------------------------

class GameScreenModel final : public BaseModel {
 public:
  static constexpr std::string_view Coin = "Coin";
  static constexpr std::string_view Hint = "Hint";
  static constexpr std::string_view Skip = "Skip";
  static constexpr std::string_view LevelNo = "LevelNo";
  static constexpr std::string_view IsSkipWithRwEnabled = "IsSkipWithRwEnabled";
  static constexpr std::string_view IsHintWithRwEnabled = "IsHintWithRwEnabled";
  static constexpr std::string_view IsSkipFreeBadgeActive = "IsSkipFreeBadgeActive";
  static constexpr std::string_view IsHintFreeBadgeActive = "IsHintFreeBadgeActive";
  static constexpr std::string_view IsRewardedEnabled = "IsRewardedEnabled";
  static constexpr std::string_view IsSkipEnabled = "IsSkipEnabled";
  static constexpr std::string_view IsHintEnabled = "IsHintEnabled";
  static constexpr std::string_view HintCost = "HintCost";
  static constexpr std::string_view SkipCost = "SkipCost";
  static constexpr std::string_view RewardedCoinGift = "RewardedCoinGift";
  static constexpr std::string_view IsSpecialLevel = "IsSpecialLevel";

  /// The current level's hint text, asked of the level manager once per level.
  const std::string& HintTranslation();
  void ClearHintTranslation() { _hintTranslation.clear(); }
  void UpdateLevelNo();

 protected:
  void Initialize() override;

 private:
  std::string _hintTranslation;
};

/// Opens at once; the first opening from the closed state slides the header, the footer and the screen panel in,
/// scales the sub-buttons in, and then reports the end of the open animation.
class GameScreenView final : public EmptyView<GameScreenModel> {
 public:
  static void Describe(Type<GameScreenView>& type);
  GameScreenView();

  void Open() override;

  Ref<Node> screenImage;
  Ref<Node> headerImage;
  Ref<Node> footerImage;
  Ref<ui::Button> HomeButton;
  Ref<ui::Button> SettingsButton;
  Ref<ui::Button> SubscriptionButton;
  Ref<ui::Button> CoinBarShopButton;
  Ref<Node> LevelContainer;
  Ref<SubButtonController> HintButton;
  Ref<SubButtonController> RewardedButton;
  Ref<SubButtonController> SkipButton;
  Ref<HintRewardSideButtonController> HintRewardSideButton;
  Ref<ui::Button> DemoWinButton;
  Ref<ui::Label> TitleText;
  Ref<ui::Label> QuestionTitleText;
  Ref<ui::Label> CoinText;

  Event<> OnHomeButtonClick;
  Event<> OnSettingsButtonClick;
  Event<> OnSubscriptionButtonClick;
  Event<> OnCoinBarShopButtonClick;
  Event<> OnHintButtonClick;
  Event<> OnRewardedButtonClick;
  Event<> OnSkipButtonClick;
  Event<> OnOpenAnimationStart;
  Event<> OnOpenAnimationComplete;
  Event<> OnFirstOpenAnimationComplete;
  Event<> OnDemoWinButtonClick;

 protected:
  void OnStart() override;
  void AddHandlers() override;
  void RemoveHandlers() override;
  /// A closing screen stops its opening, so that a level is never entered behind the map.
  void OnCloseCommandGiven() override { handle.Stop(); }

 private:
  Routine OpenRoutine();
  /// Slides a part 10 % past its parent's origin and back to it.
  Routine Move(Ref<Node> part, float duration);
  void HintClicked() { OnHintButtonClick.Raise(); }
  void RewardedClicked() { OnRewardedButtonClick.Raise(); }
  void SkipClicked() { OnSkipButtonClick.Raise(); }

  RoutineHandle handle;
};

class GameScreenController final : public Controller<GameScreenView, GameScreenModel> {
 public:
  static void Describe(Type<GameScreenController>& type);
  static constexpr std::string_view PlayerPrefKeyHintLevel = "PlayerPrefKeyHintLevel";

  /// Raised with the level's hint text instead of opening the hint screen, for levels that present hints themselves.
  static Event<const std::string&>& OnCustomHint();

  /// The per-level flag that this level's hint was opened (so later requests are free).
  static bool IsHintUsedInThisLevel();
  static void SetIsHintUsedInThisLevel(bool used);
  /// The key of that flag for a level number: the prefix and the number with at least three digits.
  static std::string HintLevelKey(int levelNo);

  void Initialize() override;
  void AddHandlers() override;

  Node* LevelRoot() const;
  /// True blocks every touch on the screen, false releases it.
  void InputLock(bool locked);
  bool IsInputLocked() const { return inputLocked_; }

  void PrepareForLevel(int levelNo);
  void PrepareForBonusLevel(int levelNo, bool isChapterEntrance);
  void EnterLevelWhenReady();

  void UseHint();
  void UseSkip();
  void StartRewardedForGift();
  void OpenShop();
  void OpenSettingsMenu();
  void ReturnToMap();
  void OnDemoWinClick();

 protected:
  void OnStart() override;

 private:
  bool IsHintUsed() const;
  void SetIsHintUsed(bool used) { SetIsHintUsedInThisLevel(used); }
  void OpenHintMenu();
  void OpenFreeHintWithRvShop();
  void OpenHintShop();
  void OpenSkipShop();
  void OnCoinUpdate();
  /// Runs a hint request again after `delay`, once the level is in view again.
  void RetryHintWhenLevelShown(float delay);
  /// Whether the level is shown: hidden while the screen slides in and while another screen covers it.
  bool IsLevelInView() const;
  /// Makes the hint request once the level is in view; preparing another level drops it.
  void UseHintWhenLevelShown();

  void OnProfileUpdate();
  void OnRemoteConfigReady();
  void OnSubscriptionStateChanged(bool active);
  void OnOpenBegin();
  void OnOpenAnimationStart();
  void OnOpenAnimationComplete();
  void OnFirstOpenAnimationComplete();
  void RefreshTitle();

  void OnCoin(bool, const ModelValue& value);
  void OnLevelNo(bool, const ModelValue&) { RefreshTitle(); }
  void OnHintCost(bool, const ModelValue& value);
  void OnSkipCost(bool, const ModelValue& value);
  void OnRewardedCoinGift(bool, const ModelValue& value);
  void OnHintCount(bool, const ModelValue& value);
  void OnSkipCount(bool, const ModelValue& value);
  void OnSkipWithRw(bool, const ModelValue& value);
  void OnHintWithRw(bool, const ModelValue& value);
  void OnSkipFreeBadge(bool, const ModelValue& value);
  void OnHintFreeBadge(bool, const ModelValue& value);
  void OnRewardedEnabled(bool, const ModelValue& value);
  void OnSkipEnabled(bool, const ModelValue& value);
  void OnHintEnabled(bool, const ModelValue& value);
  void OnSpecialLevel(bool, const ModelValue& value);

  SkipVariantHelper skipVariantHelper;
  HintVariantHelper hintVariantHelper;
  bool isBonusLevelProgressChecked = false;
  std::shared_ptr<motion::Tween> retry_;
  RoutineHandle hintWait_;
  bool inputLocked_ = false;
};

}  // namespace tessarel
