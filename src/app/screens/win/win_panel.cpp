/*
 * Runs the win page from set-up through claims to leaving. ShowLevel decides the layout and writes
 * it into the model, whose subscribed keys push changes to the widgets. Claim buttons, free or
 * paid for with a video, all end in OnRewardClaim, which grants the reward held under the claim
 * key, so that key must be set first. Timing is split: OnUpdate counts down confetti and button
 * groups while the page is open, and short routines handle the steps after a claim.
 */
#include "app/screens/win/win_panel.h"

#include <fmt/format.h>

#include <stdexcept>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "app/screens/win/gacha_controller.h"
#include "app/screens/win/reward_animation.h"
#include "app/screens/win/win_panel_parts.h"
#include "commerce/cross_promo_cards.h"
#include "core/extensions/preferences_ext.h"
#include "core/extensions/transform_extensions.h"
#include "core/extensions/utility_extensions.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "device/audio/audio_manager.h"
#include "device/localization/localization_manager.h"
#include "device/screens/message_boxes.h"
#include "device/screens/splash.h"
#include "engine/platform/clock.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/profile_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(WinPanelView);
TESSAREL_REGISTER(WinPanelController);
TESSAREL_SCREEN(GuiState::Win, WinPanelController, GuiOpening::CloseTopPush);

namespace {

constexpr std::string_view kCoin = "Coin";
constexpr std::string_view kRwClaimReward = "RwClaimReward";
constexpr std::string_view kIsFreeRwClaimEnabled = "IsFreeRwClaimEnabled";
constexpr std::string_view kIsNoAdsEnabled = "IsNoAdsEnabled";

// Reads false when storage is not attached, so a claim then counts as not yet made.
bool GetPref(std::string_view key) {
  return AppStorage::IsAttached() && PreferencesExt::GetBool(AppStorage::preferences(), key, false);
}

void SetPref(std::string_view key) {
  if (!AppStorage::IsAttached()) return;
  PreferencesExt::SetBool(AppStorage::preferences(), key, true);
}

// Gives null until the profile is ready; callers then skip their coin work and leave the shown
// balance as it was.
ProfileManager* Profile() {
  if (!GameRuntime::IsAttached()) return nullptr;
  ProfileManager* profile = ProfileManager::Instance();
  return profile && profile->IsReady() ? profile : nullptr;
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

template <class T>
void Show(const Ref<T>& component, bool shown) {
  if (component) component->node().SetActive(shown);
}

// With no ads manager the purchase counts as not owned, so the no-ads button stays on offer.
bool NoAdsOwned() {
  const AdsManager* ads = AdsManager::Instance();
  return ads && ads->IsNoAdsEnabled();
}

/// With no ads manager running no video can be shown, which is the failure.
void WatchRewarded(std::function<void()> onSuccess, std::function<void()> onFail, RwType from) {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->WatchRewarded(std::move(onSuccess), std::move(onFail), from);
  } else if (onFail) {
    onFail();
  }
}

void OpenShopScreen() {
  if (UIManager* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Shop);
}

}  // namespace

void WinPanelModel::Initialize() {
  Set(kCoin, std::int32_t{0});
  // A starting value only: ShowLevel replaces it with the reward earned for the level, and a gacha
  // claim replaces it again.
  Set(kRwClaimReward, std::int32_t{RemoteConfigManager::FirebaseConfig().MapGiftsReward});
  Set(kIsFreeRwClaimEnabled, false);
  Set(kIsNoAdsEnabled, NoAdsOwned());
}

void WinPanelView::Describe(Type<WinPanelView>& type) {
  type.Base<BaseView<>>();
  type.Field("ButtonAreaRect", &WinPanelView::ButtonAreaRect);
  type.Field("CongratulatePanel", &WinPanelView::CongratulatePanel);
  type.Field("BigCrossPromoPanel", &WinPanelView::BigCrossPromoPanel);
  type.Field("MiniCrossPromoPanel", &WinPanelView::MiniCrossPromoPanel);
  type.Field("RwClaimButtonController", &WinPanelView::RwClaimButtonController);
  type.Field("GachaBar", &WinPanelView::GachaBar);
  type.Field("NoAdsNextButtonGroup", &WinPanelView::NoAdsNextButtonGroup);
  type.Field("NoThanksView", &WinPanelView::NoThanksView);
  type.Field("ProgressBar", &WinPanelView::ProgressBar);
  type.Field("noAdsButton", &WinPanelView::noAdsButton);
  type.Field("nextButton", &WinPanelView::nextButton);
  type.Field("noThanksButton", &WinPanelView::noThanksButton);
  type.Field("coinBarShopButton", &WinPanelView::coinBarShopButton);
  type.Field("CoinText", &WinPanelView::CoinText);
  type.Field("ConfettiParticle", &WinPanelView::ConfettiParticle);
}

WinPanelView::WinPanelView() {
  RelayTaps(coinBarShopButton, OnCoinBarShopButtonClick);
  RelayTaps(noAdsButton, OnNoAdsButtonClick);
  // No-thanks and next raise the same event, so both leave the page through OnNextButtonClick.
  RelayTaps(noThanksButton, OnNextButtonClick);
  RelayTaps(nextButton, OnNextButtonClick);
}

void WinPanelView::AddHandlers() {
  if (RwClaimButtonController) RwClaimButtonController->OnRwClaimButtonClick.Add(this, &WinPanelView::ClaimClicked);
}

void WinPanelView::RemoveHandlers() {
  if (RwClaimButtonController) {
    RwClaimButtonController->OnRwClaimButtonClick.Remove(this, &WinPanelView::ClaimClicked);
  }
}

void WinPanelController::Describe(Type<WinPanelController>& type) {
  type.Base<Controller<WinPanelView>>();
  type.Field("regularButtonAreaHeight", &WinPanelController::regularButtonAreaHeight);
  type.Field("crossPromoTimeButtonAreaHeight", &WinPanelController::crossPromoTimeButtonAreaHeight);
}

// Level 12 is stored under "rewardClaimed12", one preference for each level.
bool WinPanelController::IsRewardClaimed(int levelNo) { return GetPref(fmt::format("rewardClaimed{}", levelNo)); }

void WinPanelController::SetRewardClaimed(int levelNo) { SetPref(fmt::format("rewardClaimed{}", levelNo)); }

void WinPanelController::Initialize() {
  Controller::Initialize();
  LevelManager* levels = LevelManager::Instance();
  // Without a level manager the page is set up for level 1.
  ShowLevel(levels ? levels->CurrentLevelNo() : 1);
}

// The order of the steps matters. The cross-promotion step settles IsBigCrossPromoTime, which the
// gacha, the progress bar and the button area read. The progress helper must be filled before
// InitializeGacha asks it about gifts, and InitializeGacha must set IsGachaActive before
// ShowProgress and the claim button use it. Without a view only the level number is stored.
void WinPanelController::ShowLevel(int levelNo) {
  WinPanelModel& model = Model();
  model.LevelNo = levelNo;
  WinPanelView* view = View();
  if (!view) return;
  LevelManager* levels = LevelManager::Instance();

  InitializeCrossPromo();
  if (view->CongratulatePanel) {
    view->CongratulatePanel->Initialize(levels ? levels->GetCongratulation() : std::string(), model.LevelNo);
  }
  Show(view->CongratulatePanel, !model.IsBigCrossPromoTime);

  int earned = 0;
  progressHelper.SetProgressBar(model.LevelNo, earned);
  InitializeGacha();
  ShowProgress();
  model.Set(kRwClaimReward, std::int32_t{earned});

  // The claim button and the gacha bar exclude each other; both lead to the same reward key.
  Show(view->RwClaimButtonController, !model.IsGachaActive);
  // The free claim needs the remote switch on and the preference unset. OnRewardClaim sets that
  // preference, so it is offered until it is used once, not once per level.
  model.Set(kIsFreeRwClaimEnabled,
            RemoteConfigManager::AdmostConfig().freeWPClaimEnabled && !GetPref(PlayerPrefIsFreeRwClaimed));
  if (view->RwClaimButtonController) view->RwClaimButtonController->SetActiveGroup(progressHelper.IsGiftUiActive());

  if (view->ButtonAreaRect) {
    UiRectExtensions::SetHeight(*view->ButtonAreaRect,
                                model.IsBigCrossPromoTime ? crossPromoTimeButtonAreaHeight : regularButtonAreaHeight);
  }

  if (view->NoAdsNextButtonGroup) view->NoAdsNextButtonGroup->ResetView();
  if (view->NoThanksView) view->NoThanksView->ResetView();
  // Must follow the setting of the free-claim key above, which it reads to decide whether the
  // groups may open by themselves.
  EnableDelayedButtons(progressHelper.IsAnyGiftEarned(), model.Get<bool>(kIsFreeRwClaimEnabled), delayedButtonsDelay);

  model.Set(kIsNoAdsEnabled, NoAdsOwned());
  if (GameRuntime::IsAttached()) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(ClipNames::WinPanelClap);
  }
  disableParticleTimer = confettiTimeInSec;
}

void WinPanelController::InitializeCrossPromo() {
  WinPanelView* view = View();
  WinPanelModel& model = Model();
  // Reset first, so that with promotion switched off or no big panel on the page the rest of the
  // set-up uses the regular layout.
  model.IsBigCrossPromoTime = false;
  if (RemoteConfigManager::FirebaseConfig().IsCrossPromoEnabled) {
    Show(view->MiniCrossPromoPanel, true);
    if (view->MiniCrossPromoPanel) view->MiniCrossPromoPanel->Initialize();
    if (view->BigCrossPromoPanel) {
      // The panel has to be initialized for the level before its IsCrossPromoTime is read.
      view->BigCrossPromoPanel->InitializeWithLevel(model.LevelNo);
      model.IsBigCrossPromoTime = view->BigCrossPromoPanel->IsCrossPromoTime;
    }
  } else {
    Show(view->MiniCrossPromoPanel, false);
  }
  Show(view->BigCrossPromoPanel, model.IsBigCrossPromoTime);
}

void WinPanelController::InitializeGacha() {
  WinPanelView* view = View();
  WinPanelModel& model = Model();
  int baseReward = 0;
  RemoteConfigManager* remote = GameRuntime::IsAttached() ? RemoteConfigManager::Instance() : nullptr;
  model.CurrentGachaVersion = remote ? remote->GetGachaConfig(baseReward) : GachaVersion::DEFAULT;
  // A gift or a big promotion card takes precedence over the gacha, even when the remote config
  // selects a gacha version.
  model.IsGachaActive = model.CurrentGachaVersion != GachaVersion::DEFAULT && !progressHelper.IsAnyGiftEarned() &&
                        !model.IsBigCrossPromoTime;
  Show(view->GachaBar, model.IsGachaActive);
  if (model.IsGachaActive && view->GachaBar) view->GachaBar->StartGacha(baseReward, 0.5f);
}

void WinPanelController::ShowProgress() {
  WinPanelView* view = View();
  const WinPanelModel& model = Model();
  // Hidden while the gacha bar is up; BackToProgressLater brings it back after the last spin.
  Show(view->ProgressBar, !model.IsBigCrossPromoTime && !model.IsGachaActive);
  if (!view->ProgressBar) return;
  view->ProgressBar->Draw(progressHelper.ProgressAmount());
  if (view->ProgressBar->FillProgress) {
    // The cast truncates, so the small addition keeps a product just below a whole number from
    // losing a percent: 59.99999 becomes 60.00009 and shows as 60%, not 59%.
    const int percent = static_cast<int>(progressHelper.ProgressAmount() * 100.0f + 1e-4f);
    view->ProgressBar->FillProgress->SetText(fmt::format("{}%", percent));
  }
}

void WinPanelController::EnableDelayedButtons(bool giftClaimed, bool isFreeWpClaimActive, float delay) {
  // Each group is guarded on its own: a page missing one still shows the other.
  const auto step = [this](std::string_view name, const Ref<DelayedView>& group, bool shown, bool open, float wait) {
    try {
      if (!View()) throw std::runtime_error(std::string(name) + ": View is null");
      if (!group) throw std::runtime_error(std::string(name) + ": " + std::string(name) + " is null");
      group->node().SetActive(shown);
      // An earlier countdown for this group is dropped first, so a repeated call replaces the wait
      // instead of adding a second opening, and a group being hidden loses its wait.
      CancelOpen(group);
      if (open) pendingOpens.push_back({group, wait});
    } catch (const std::exception& failure) {
      UtilityExtensions::LogError(*this, failure);
    }
  };
  WinPanelView* view = View();
  // With a gift and no free claim, no-thanks is shown and queued for the delay while next is
  // hidden. With a free claim on offer the chosen group is made active but not queued, so it waits
  // until the claim calls this method again with both flags false.
  step("NoAdsNextButtonGroup", view ? view->NoAdsNextButtonGroup : Ref<DelayedView>(), !giftClaimed,
       !giftClaimed && !isFreeWpClaimActive, delay);
  step("NoThanksView", view ? view->NoThanksView : Ref<DelayedView>(), giftClaimed, giftClaimed && !isFreeWpClaimActive,
       delay);
}

void WinPanelController::AddHandlers() {
  WinPanelView* view = View();
  if (!view) return;
  if (view->CongratulatePanel) {
    view->CongratulatePanel->OnThumbsUpButtonClick.Add(this, &WinPanelController::OnThumbsUp);
    view->CongratulatePanel->OnThumbsDownButtonClick.Add(this, &WinPanelController::OnThumbsDown);
  }
  view->OnCoinBarShopButtonClick.Add(this, &WinPanelController::OpenShop);
  view->OnNextButtonClick.Add(this, &WinPanelController::OnNextButtonClick);
  view->OnNoAdsButtonClick.Add(this, &WinPanelController::OnNoAdsButtonClick);
  view->OnRwClaimButtonClick.Add(this, &WinPanelController::OnRwClaimButtonClick);
  WinPanelModel& model = Model();
  model.Subscribe(kIsFreeRwClaimEnabled, {this, &WinPanelController::OnFreeRwClaimEnabled});
  model.Subscribe(kRwClaimReward, {this, &WinPanelController::OnRwClaimReward});
  model.Subscribe(kCoin, {this, &WinPanelController::OnCoin});
  model.Subscribe(kIsNoAdsEnabled, {this, &WinPanelController::OnNoAdsEnabled});
  // The gacha bar raises its event straight to the controller, unlike the claim button, whose taps
  // the view passes on.
  if (view->GachaBar) view->GachaBar->OnGachaClaim.Add(this, &WinPanelController::OnGachaClaim);
}

void WinPanelController::OnFreeRwClaimEnabled(bool, const ModelValue& value) {
  WinPanelView* view = View();
  const bool enabled = value.As<bool>();
  if (view->RwClaimButtonController) view->RwClaimButtonController->OnFreeRwClaimEnabledChanged(enabled);
  if (view->GachaBar) view->GachaBar->OnFreeRwClaimEnabledChanged(enabled);
}

void WinPanelController::OnRwClaimReward(bool, const ModelValue& value) {
  if (View()->RwClaimButtonController) View()->RwClaimButtonController->SetReward(value.As<std::int32_t>());
}

void WinPanelController::OnCoin(bool, const ModelValue& value) {
  if (View()->CoinText) View()->CoinText->SetText(std::to_string(value.As<std::int32_t>()));
}

void WinPanelController::OnNoAdsEnabled(bool, const ModelValue& value) {
  if (View()->noAdsButton) View()->noAdsButton->node().SetActive(!value.As<bool>());
}

void WinPanelController::OnEnable() {
  ProfileManager::OnUserUpdate().Add({this, &WinPanelController::OnUserUpdate});
  // Updates are not received while the page is disabled, so the balance is read again on each
  // enable.
  SetCoinFromProfile();
}

void WinPanelController::OnDisable() {
  ProfileManager::OnUserUpdate().Remove({this, &WinPanelController::OnUserUpdate});
}

void WinPanelController::OnUserUpdate(const std::shared_ptr<UserModel>&) { SetCoinFromProfile(); }

void WinPanelController::SetCoinFromProfile() {
  if (ProfileManager* profile = Profile()) Model().Set(kCoin, profile->Get<std::int32_t>("Coin"));
}

// Claims -------------------------------------------------------------------------------------------------------------

void WinPanelController::OnRwClaimButtonClick() {
  WinPanelView* view = View();
  const bool free = Model().Get<bool>(kIsFreeRwClaimEnabled);
  // Disabled before the claim starts, so a second tap cannot start another one while the video is
  // pending; OnRwClaimFail enables it again.
  if (view->RwClaimButtonController) view->RwClaimButtonController->SetInteractable(false);
  if (free) {
    OnRewardClaim();
    return;
  }
  // The video answers later; the page may have gone by then.
  Ref<WinPanelController> self(this);
  WatchRewarded(
      [self] {
        if (self) self->OnRwClaimSuccess();
      },
      [self] {
        if (self) self->OnRwClaimFail();
      },
      RwType::WinClaim);
  // Hides the confetti, since a video may now cover the page. Without an ads manager the failure
  // callback has already run by this point.
  OnGuiStateChange();
}

void WinPanelController::OnRwClaimSuccess() { OnRewardClaim(); }

void WinPanelController::OnRwClaimFail() {
  if (View()->RwClaimButtonController) View()->RwClaimButtonController->SetInteractable(true);
}

void WinPanelController::OnGachaClaim(int reward) {
  WinPanelModel& model = Model();
  // Stored before either path continues, because OnRewardClaim takes its amount from this key and
  // not from an argument.
  model.Set(kRwClaimReward, std::int32_t{reward});
  if (View()->GachaBar) View()->GachaBar->SetInteractable(false);
  if (model.Get<bool>(kIsFreeRwClaimEnabled)) {
    OnGachaClaimSuccess();
    return;
  }
  Ref<WinPanelController> self(this);
  WatchRewarded(
      [self] {
        if (self) self->OnGachaClaimSuccess();
      },
      [self] {
        if (self) self->OnGachaClaimFail();
      },
      RwType::WinGachaClaim);
  OnGuiStateChange();
}

void WinPanelController::OnGachaClaimSuccess() {
  // Granting comes first and also uses up the free claim, so a second spin has to be paid for with
  // a video.
  OnRewardClaim();
  GachaController* gacha = View()->GachaBar.Get();
  // Only the first claim under TWO_GACHA leads to another spin; a second claim, or any other
  // version, returns to the progress bar.
  if (gacha && gacha->GachaClaimCount() == 1 && Model().CurrentGachaVersion == GachaVersion::TWO_GACHA) {
    Run(SecondSpinLater());
  } else {
    Run(BackToProgressLater());
  }
}

void WinPanelController::OnGachaClaimFail() {
  if (GachaController* gacha = View()->GachaBar.Get()) {
    // Undoes the disabling in OnGachaClaim, so the player can stop the pin again after a failed
    // video.
    gacha->SetInteractable(true);
    gacha->RestoreGachaClaim();
  }
}

// The delayed steps run on this page's own routines: they end with the page, which goes as soon as Next is tapped.
Routine WinPanelController::SecondSpinLater() {
  co_await RealSeconds(1.0f);
  if (GachaController* gacha = View()->GachaBar.Get()) {
    // The second spin doubles the base: 20 becomes 40, so a segment with multiplier 3 pays 120
    // instead of 60.
    gacha->StartGachaSecond(gacha->BaseReward() * 2);
    gacha->SetInteractable(true);
  }
}

Routine WinPanelController::BackToProgressLater() {
  co_await RealSeconds(0.5f);
  Show(View()->GachaBar, false);
  Show(View()->ProgressBar, true);
}

Routine WinPanelController::RefreshCoinLater() {
  co_await RealSeconds(0.5f);
  SetCoinFromProfile();
}

void WinPanelController::OnRewardClaim() {
  WinPanelModel& model = Model();
  WinPanelView* view = View();
  if (model.Get<bool>(kIsFreeRwClaimEnabled)) {
    // The preference keeps later pages from offering the free claim, while the model key removes
    // the offer from this page at once.
    SetPref(PlayerPrefIsFreeRwClaimed);
    model.Set(kIsFreeRwClaimEnabled, false);
  }
  // This flag is a record and does not gate the coins below: a second gacha claim on the same
  // level finds it set and is still paid.
  if (!IsRewardClaimed(model.LevelNo)) SetRewardClaimed(model.LevelNo);
  // Set for free claims as well as watched videos, so either one spares the player the
  // interstitial on next.
  model.IsWatchedRewarded = true;
  const std::int32_t reward = model.Get<std::int32_t>(kRwClaimReward);
  if (ProfileManager* profile = Profile()) profile->AddCoin(reward);
  // Writes the claim flags out now instead of leaving them to a later save.
  if (AppStorage::IsAttached()) AppStorage::preferences().Flush();
  // The choice between next and no-thanks is over: no-thanks is hidden and its wait cancelled, and
  // next is queued with no delay, so it opens on the next update of the open page.
  EnableDelayedButtons(false, false, 0);
  // The amount must be handed over in the same frame as the opening, or the reward screen finds
  // none and finishes at once.
  if (UIManager* ui = UIManager::Instance()) {
    // The fly-in is only a show: the coins are already granted when it cannot open.
    if (auto* flyIn = dynamic_cast<RewardAnimationController*>(ui->SetGuiState(GuiState::RewardAnimation))) {
      flyIn->Initialize(reward);
    }
  }
  Show(view->RwClaimButtonController, false);
  // With the gacha active the bar stays up for now, and the routine started by OnGachaClaimSuccess
  // decides what follows.
  if (!model.IsGachaActive) Show(view->ProgressBar, true);
  Run(RefreshCoinLater());
}

// Buttons ------------------------------------------------------------------------------------------------------------

bool WinPanelController::WantsInterstitialOnNext() {
  return !RemoteConfigManager::AdmostConfig().intersBeforeWinPage && !Model().IsWatchedRewarded;
}

void WinPanelController::OnNextButtonClick() {
  if (WantsInterstitialOnNext()) {
    if (AdsManager* ads = AdsManager::Instance()) ads->WatchInterstitial(IntersType::AfterWin);
  }
  // The return to the map is not tied to the interstitial's outcome, so a missing ads manager does
  // not hold the player here.
  if (UIManager* ui = UIManager::Instance()) ui->ReturnToMap();
  OnGuiStateChange();
}

void WinPanelController::OnNoAdsButtonClick() {
  if (NoAdsOwned()) {
    // Ownership may have changed since the page was set up; updating the key hides the button, and
    // no shop is opened.
    Model().Set(kIsNoAdsEnabled, true);
    return;
  }
  AnalyticsManager::OnShopButtonClick(ShopVariant::NoAds);
  OpenShopScreen();
  OnGuiStateChange();
}

void WinPanelController::OpenShop() {
  AnalyticsManager::OnShopButtonClick(ShopVariant::CompScreen);
  OpenShopScreen();
  OnGuiStateChange();
}

void WinPanelController::OnThumbsUp() { AnalyticsManager::OnLevelRate(Model().LevelNo, true); }

void WinPanelController::OnThumbsDown() { AnalyticsManager::OnLevelRate(Model().LevelNo, false); }

// Called when the confetti time runs out and whenever the player moves on to a video, the shop or
// the map; hiding it twice does no harm.
void WinPanelController::OnGuiStateChange() { Show(View() ? View()->ConfettiParticle : Ref<Node>(), false); }

void WinPanelController::OnUpdate() {
  // While a screen stands over the page (the shop, say) the page is closed and its delays wait for its return.
  if (!View() || !View()->IsOpen()) return;
  const float dt = Clock().deltaTime;
  // The timer acts once: the update that takes it below zero hides the confetti, and the negative
  // value then skips this block until ShowLevel sets it again.
  if (disableParticleTimer >= 0) {
    disableParticleTimer -= dt;
    if (disableParticleTimer < 0) OnGuiStateChange();
  }
  // Opening may add or cancel entries, so the due ones are taken out first.
  std::vector<Ref<DelayedView>> due;
  for (auto it = pendingOpens.begin(); it != pendingOpens.end();) {
    // A delay of 0 is due on the first open update. A delay of 3 with steps of 0.5 is due on the
    // sixth, when it reaches exactly 0.
    it->remaining -= dt;
    if (it->remaining > 0) {
      ++it;
      continue;
    }
    due.push_back(it->group);
    // Erasing returns the next entry, so the iterator is not advanced here as well.
    it = pendingOpens.erase(it);
  }
  for (const auto& group : due) {
    // A group hidden in the meantime is skipped and not queued again. The wait is already over, so
    // it opens with zero delay.
    if (group && group->node().IsActiveInHierarchy()) group->Open(0.0f);
  }
}

void WinPanelController::CancelOpen(const Ref<DelayedView>& group) {
  // Removes every entry for the group; when there is none, nothing changes.
  std::erase_if(pendingOpens, [&](const PendingOpen& p) { return p.group == group; });
}

}  // namespace tessarel
