// The win page: congratulation and rating, progress over five levels with its gift, a coin claim for a rewarded
// video (or a gacha bar that multiplies it), cross-promotion cards, the coin balance and the way back to the map.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/variant_helpers.h"
#include "app/screens/win/win_progress_helper.h"
#include "core/models/base_model.h"
#include "core/screens/controller.h"
#include "core/screens/empty_view.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace tessarel {

namespace ui {
class Button;
class Label;
}  // namespace ui

class BigCrossPromoController;
class CongratulatePanelController;
class DelayedView;
class GachaController;
class LoadingBarView;
class MiniCrossPromoController;
struct UserModel;
class WinRwClaimController;

/// The page's reactive keys ("Coin", "RwClaimReward", "IsFreeRwClaimEnabled", "IsNoAdsEnabled") and its plain state.
class WinPanelModel final : public BaseModel {
 public:
  int LevelNo = 0;
  bool IsBigCrossPromoTime = false;
  GachaVersion CurrentGachaVersion = GachaVersion::DEFAULT;
  bool IsGachaActive = false;
  /// A reward was claimed on this page.
  bool IsWatchedRewarded = false;

 protected:
  void Initialize() override;
};

class WinPanelView final : public EmptyView<WinPanelModel> {
 public:
  static void Describe(Type<WinPanelView>& type);
  WinPanelView();

  Ref<Node> ButtonAreaRect;
  Ref<CongratulatePanelController> CongratulatePanel;
  Ref<BigCrossPromoController> BigCrossPromoPanel;
  Ref<MiniCrossPromoController> MiniCrossPromoPanel;
  Ref<WinRwClaimController> RwClaimButtonController;
  Ref<GachaController> GachaBar;
  Ref<DelayedView> NoAdsNextButtonGroup;
  Ref<DelayedView> NoThanksView;
  Ref<LoadingBarView> ProgressBar;
  Ref<ui::Button> noAdsButton, nextButton, noThanksButton, coinBarShopButton;
  Ref<ui::Label> CoinText;
  Ref<Node> ConfettiParticle;

  Event<> OnCoinBarShopButtonClick;
  Event<> OnNoAdsButtonClick;
  Event<> OnNextButtonClick;
  Event<> OnRwClaimButtonClick;

 protected:
  void AddHandlers() override;
  void RemoveHandlers() override;

 private:
  void ClaimClicked() { OnRwClaimButtonClick.Raise(); }
};

/// Opened for GuiState::Win with no set-up: it reads the level from the level manager. Every win mounts a new page.
class WinPanelController final : public Controller<WinPanelView, WinPanelModel> {
 public:
  static void Describe(Type<WinPanelController>& type);

  static constexpr std::string_view PlayerPrefIsFreeRwClaimed = "PlayerPrefIsFreeRwClaimed";
  static constexpr float delayedButtonsDelay = 3.0f;
  static constexpr float confettiTimeInSec = 6.0f;

  /// The bool preference "rewardClaimed{levelNo}".
  static bool IsRewardClaimed(int levelNo);
  static void SetRewardClaimed(int levelNo);

  /// The inherited set-up, then the page for the level manager's current level.
  void Initialize() override;
  void AddHandlers() override;
  /// Sets the page up for a won level: promotion cards, congratulation, progress and gift, gacha or claim, button
  /// area and delayed buttons, sound and confetti.
  void ShowLevel(int levelNo);

  /// Shows the next/no-ads group unless a gift is on offer, else the no-thanks group; each opens after `delay` unless
  /// the free claim is on offer.
  void EnableDelayedButtons(bool giftClaimed, bool isFreeWpClaimActive, float delay);
  /// Next would ask for an interstitial: the remote switch has none before the page and nothing was claimed here.
  bool WantsInterstitialOnNext();

  const WinProgressHelper& progress() const { return progressHelper; }

  float regularButtonAreaHeight = 560;
  float crossPromoTimeButtonAreaHeight = 360;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Counts down the confetti and the delayed button groups while the page is open. They are timed here rather than
  /// by routines because the page is set up while it is being mounted, before it is first shown.
  void OnUpdate() override;

 private:
  void InitializeCrossPromo();
  void InitializeGacha();
  void ShowProgress();
  void SetCoinFromProfile();
  void OnUserUpdate(const std::shared_ptr<UserModel>& user);

  void OnRwClaimButtonClick();
  void OnRwClaimSuccess();
  void OnRwClaimFail();
  void OnGachaClaim(int reward);
  void OnGachaClaimSuccess();
  void OnGachaClaimFail();
  void OnRewardClaim();
  void OnNextButtonClick();
  void OnNoAdsButtonClick();
  void OpenShop();
  void OnThumbsUp();
  void OnThumbsDown();
  void OnGuiStateChange();

  void OnFreeRwClaimEnabled(bool initial, const ModelValue& value);
  void OnRwClaimReward(bool initial, const ModelValue& value);
  void OnCoin(bool initial, const ModelValue& value);
  void OnNoAdsEnabled(bool initial, const ModelValue& value);

  Routine SecondSpinLater();
  Routine BackToProgressLater();
  Routine RefreshCoinLater();

  struct PendingOpen {
    Ref<DelayedView> group;
    float remaining = 0;
  };
  void CancelOpen(const Ref<DelayedView>& group);

  /// Seconds until the confetti is hidden; negative once done.
  float disableParticleTimer = -1;
  std::vector<PendingOpen> pendingOpens;
  WinProgressHelper progressHelper;
};

}  // namespace tessarel
