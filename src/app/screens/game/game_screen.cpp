/*
 * Connects the play screen's data, widgets and decisions. Values from the profile and the remote
 * config are written into GameScreenModel, whose subscriptions pass them on to labels and to the
 * small models of the three sub-buttons. Taps run the other way: a sub-button's view raises an
 * event, its controller forwards it, the screen's view raises its own, and GameScreenController
 * acts on it. Opening hides the level container, and the end of the opening animation shows it
 * again and activates the level. Callbacks that may arrive late check a life token before touching
 * the controller, and a hint request made while the level is hidden waits for it.
 */
#include "app/screens/game/game_screen.h"

#include <algorithm>
#include <cstdio>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/screens/game/free_hint_skip.h"
#include "app/screens/game/hint_screen.h"
#include "app/screens/game/play_context.h"
#include "commerce/hint_skip_shop.h"
#include "commerce/iap_manager.h"
#include "core/extensions/preferences_ext.h"
#include "core/logging/extensions.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "device/audio/audio_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "profile/profile_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(SubButtonView);
TESSAREL_REGISTER(SubButtonController);
TESSAREL_REGISTER(GameScreenView);
TESSAREL_REGISTER(GameScreenController);

namespace {

// Gives null while the runtime is detached, the manager is absent or its data is not ready.
// Callers then consume and credit nothing, so a hint or skip request falls through to the video or
// the shop.
ProfileManager* ReadyProfile() {
  if (!GameRuntime::IsAttached()) return nullptr;
  ProfileManager* profile = ProfileManager::Instance();
  return profile && profile->IsReady() ? profile : nullptr;
}

void SetShown(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// Switches the UI to `state` and returns the resulting screen as a T. The result is null without a
// UI manager or when the screen is of another type, so callers test it before handing over their
// callbacks.
template <class T>
T* OpenScreen(GuiState state) {
  UIManager* ui = UIManager::Instance();
  return ui ? dynamic_cast<T*>(ui->SetGuiState(state)) : nullptr;
}

}  // namespace

// --- sub-buttons
// ------------------------------------------------------------------------------------------------------

void SubButtonModel::Initialize() {
  Set(ShortInfo, "");
  Set(Count, 0);
  Set(IsRwEnabled, false);
  Set(IsRwFreeBadgeActive, false);
}

void SubButtonView::Describe(Type<SubButtonView>& type) {
  type.Base<LerpView<>>();
  type.Field("SubButton", &SubButtonView::SubButton);
  type.Field("InfoText", &SubButtonView::InfoText);
  type.Field("CountText", &SubButtonView::CountText);
  type.Field("CountPanel", &SubButtonView::CountPanel);
  type.Field("BuyWithCoinPanel", &SubButtonView::BuyWithCoinPanel);
  type.Field("BuyWithRwPanel", &SubButtonView::BuyWithRwPanel);
  type.Field("BuyWithRwDefaultIcon", &SubButtonView::BuyWithRwDefaultIcon);
  type.Field("BuyWithRwFreeBadge", &SubButtonView::BuyWithRwFreeBadge);
}

SubButtonView::SubButtonView() { RelayTaps(SubButton, OnSubButtonClick); }

void SubButtonController::Describe(Type<SubButtonController>& type) { type.Base<Controller<SubButtonView>>(); }

void SubButtonController::AddHandlers() {
  SubButtonView* view = View();
  if (!view) return;
  // The tap passes through Forward to the controller's OnClick, which is the event
  // GameScreenView::AddHandlers listens to.
  view->OnSubButtonClick.Add(this, &SubButtonController::Forward);
  Model().Subscribe(SubButtonModel::ShortInfo, BaseModel::ModelCallback(this, &SubButtonController::OnShortInfo));
  Model().Subscribe(SubButtonModel::Count, BaseModel::ModelCallback(this, &SubButtonController::OnCount));
  Model().Subscribe(SubButtonModel::IsRwEnabled, BaseModel::ModelCallback(this, &SubButtonController::OnRwEnabled));
  Model().Subscribe(SubButtonModel::IsRwFreeBadgeActive,
                    BaseModel::ModelCallback(this, &SubButtonController::OnFreeBadge));
}

void SubButtonController::OnShortInfo(bool, const ModelValue& value) {
  if (View() && View()->InfoText) View()->InfoText->SetText(value.As<std::string>());
}

// The limit itself is still written out: 99 gives "99", while 100 gives "99+".
std::string SubButtonController::CountBadgeText(int count) {
  return count > kMostCounted ? std::to_string(kMostCounted) + "+" : std::to_string(count);
}

void SubButtonController::OnCount(bool, const ModelValue& value) {
  if (!View()) return;
  const std::string text = CountBadgeText(value.As<int>());
  if (View()->CountText) View()->CountText->SetText(text);
  // Round for one digit; each further character widens it by a little more than a digit at the badge's text size.
  if (View()->CountPanel) {
    // The height is the base width, which makes the badge square for one character: "7" is as wide
    // as it is high, "12" is 18 wider and "99+" is 36 wider. The max keeps the unsigned
    // subtraction from wrapping if the text were ever empty.
    const float height = View()->CountPanel->Size().y;
    View()->CountPanel->SetSize({height + kCountWidening * float(std::max<std::size_t>(text.size(), 1) - 1), height});
  }
  // Going from none to one owned, or back, also changes which panel is due, so the panels follow
  // the count.
  ShowPayment();
}

void SubButtonController::OnRwEnabled(bool, const ModelValue&) { ShowPayment(); }

// Reads both values from the model instead of taking an argument, so the count and the video flag
// may change in either order. The three conditions exclude one another: exactly one panel is
// chosen, and an owned item wins over the video.
void SubButtonController::ShowPayment() {
  if (!View()) return;
  // An owned one is used before a video or coins, so while there are some the badge counts them and no price shows.
  const bool owned = Model().Get<int>(SubButtonModel::Count) > 0;
  const bool rewarded = Model().Get<bool>(SubButtonModel::IsRwEnabled);
  SetShown(View()->CountPanel, owned);
  SetShown(View()->BuyWithCoinPanel, !owned && !rewarded);
  SetShown(View()->BuyWithRwPanel, !owned && rewarded);
}

void SubButtonController::OnFreeBadge(bool, const ModelValue& value) {
  if (!View()) return;
  const bool free = value.As<bool>();
  SetShown(View()->BuyWithRwDefaultIcon, !free);
  SetShown(View()->BuyWithRwFreeBadge, free);
}

// --- model
// ------------------------------------------------------------------------------------------------------------

void GameScreenModel::Initialize() {
  // Costs and gift start from whatever the config holds now; OnRemoteConfigReady writes them again
  // once the config has arrived.
  const FirebaseRemoteConfig& remote = play::GameRemote();
  Set(Coin, 0);
  Set(Hint, 0);
  Set(Skip, 0);
  Set(LevelNo, play::CurrentLevelNo());
  Set(IsSkipWithRwEnabled, false);
  Set(IsHintWithRwEnabled, false);
  Set(IsSkipFreeBadgeActive, false);
  Set(IsHintFreeBadgeActive, false);
  Set(IsRewardedEnabled, true);
  Set(IsSkipEnabled, true);
  Set(IsHintEnabled, true);
  Set(HintCost, remote.FinalHintCost());
  Set(SkipCost, remote.FinalSkipCost());
  Set(RewardedCoinGift, remote.GamePlayRwReward);
  Set(IsSpecialLevel, false);
}

// Filled on first use and kept until a Prepare method clears it. Empty text means "not fetched",
// so a level whose hint comes back empty is asked again on the next call. The result refers to the
// member and changes with it.
const std::string& GameScreenModel::HintTranslation() {
  if (_hintTranslation.empty()) {
    if (LevelManager* levels = play::Levels()) _hintTranslation = levels->GetHint(false);
  }
  return _hintTranslation;
}

void GameScreenModel::UpdateLevelNo() { Set(LevelNo, play::CurrentLevelNo()); }

// --- view
// -------------------------------------------------------------------------------------------------------------

void GameScreenView::Describe(Type<GameScreenView>& type) {
  type.Base<BaseView<>>();
  type.Field("screenImage", &GameScreenView::screenImage);
  type.Field("headerImage", &GameScreenView::headerImage);
  type.Field("footerImage", &GameScreenView::footerImage);
  type.Field("HomeButton", &GameScreenView::HomeButton);
  type.Field("SettingsButton", &GameScreenView::SettingsButton);
  type.Field("SubscriptionButton", &GameScreenView::SubscriptionButton);
  type.Field("CoinBarShopButton", &GameScreenView::CoinBarShopButton);
  type.Field("LevelContainer", &GameScreenView::LevelContainer);
  type.Field("HintButton", &GameScreenView::HintButton);
  type.Field("RewardedButton", &GameScreenView::RewardedButton);
  type.Field("SkipButton", &GameScreenView::SkipButton);
  type.Field("HintRewardSideButton", &GameScreenView::HintRewardSideButton);
  type.Field("DemoWinButton", &GameScreenView::DemoWinButton);
  type.Field("TitleText", &GameScreenView::TitleText);
  type.Field("QuestionTitleText", &GameScreenView::QuestionTitleText);
  type.Field("CoinText", &GameScreenView::CoinText);
}

void GameScreenView::OnStart() {
  // The panels span the view's own width, whatever the screen's shape; their heights are their own.
  const float width = node().Size().x;
  for (const Ref<Node>& part : {screenImage, headerImage, footerImage}) {
    // Size minus sizeDelta is the share of the width that does not come from sizeDelta; what is
    // left of the view's width goes into sizeDelta. With a view 1200 wide and a part of size 1000
    // and sizeDelta 0, the new sizeDelta is 200.
    if (part) part->SetSizeDelta({width - (part->Size().x - part->sizeDelta().x), part->sizeDelta().y});
  }
}

GameScreenView::GameScreenView() {
  RelayTaps(HomeButton, OnHomeButtonClick);
  RelayTaps(SettingsButton, OnSettingsButtonClick);
  RelayTaps(SubscriptionButton, OnSubscriptionButtonClick);
  RelayTaps(CoinBarShopButton, OnCoinBarShopButtonClick);
  RelayTaps(DemoWinButton, OnDemoWinButtonClick);
}

void GameScreenView::AddHandlers() {
  if (HintButton) HintButton->OnClick.Add(this, &GameScreenView::HintClicked);
  if (RewardedButton) RewardedButton->OnClick.Add(this, &GameScreenView::RewardedClicked);
  if (SkipButton) SkipButton->OnClick.Add(this, &GameScreenView::SkipClicked);
}

// Mirrors AddHandlers button for button; a listener added there needs its counterpart here.
void GameScreenView::RemoveHandlers() {
  if (HintButton) HintButton->OnClick.Remove(this, &GameScreenView::HintClicked);
  if (RewardedButton) RewardedButton->OnClick.Remove(this, &GameScreenView::RewardedClicked);
  if (SkipButton) SkipButton->OnClick.Remove(this, &GameScreenView::SkipClicked);
}

// Opening a screen that is already open skips the slide but still raises start and complete as a
// pair. The start hides the level container and the completion shows it, so leaving out the second
// would keep the level hidden. The first-open event is not raised on this path.
void GameScreenView::Open() {
  // Taken before the base call, so that it describes the state this opening started from.
  const bool wasOpen = IsOpen();
  EmptyView<GameScreenModel>::Open();
  OnOpenAnimationStart.Raise();
  if (wasOpen) {
    OnOpenAnimationComplete.Raise();
    return;
  }
  // Starting places for the slide: the panel is displaced by its own height, the header and footer
  // by their own width. Move reads its start from here, so this has to come before the routine
  // runs.
  if (screenImage) screenImage->SetAnchoredPosition({screenImage->anchoredPosition().x, screenImage->Size().y});
  for (const Ref<Node>& part : {headerImage, footerImage}) {
    if (part) part->SetAnchoredPosition({part->Size().x, 0});
  }
  // An opening still under way is stopped, so that its completion events are not raised on top of
  // the new one's.
  handle.Stop();
  handle = Run(OpenRoutine());
}

// Header and footer start at once, the sub-buttons at about 0.25 s, the panel at about 0.3 s, and
// the completion is reported at about 0.8 s. By then the panel's 0.5 s slide is over, while its
// 0.15 s return may still be running. Changing a duration in one place therefore shifts what is
// still moving when the level is entered.
Routine GameScreenView::OpenRoutine() {
  for (const Ref<SubButtonController>& button : {HintButton, RewardedButton, SkipButton}) {
    if (button) button->ResetController();
  }
  Run(Move(footerImage, 0.5f));
  Run(Move(headerImage, 0.3f));
  co_await Seconds(0.25);
  for (const Ref<SubButtonController>& button : {HintButton, RewardedButton, SkipButton}) {
    if (button) button->Open();
  }
  co_await Seconds(0.05);
  Run(Move(screenImage, 0.5f));
  co_await Seconds(0.5);
  // The order matters to the controller: the first event shows and activates the level, the second
  // may then check bonus progress.
  OnOpenAnimationComplete.Raise();
  OnFirstOpenAnimationComplete.Raise();
}

Routine GameScreenView::Move(Ref<Node> part, float duration) {
  if (!part) co_return;
  const glm::vec3 p0 = part->localPosition();
  // The overshoot target works out as -0.1 times the start: a part starting at x = 1000 first goes
  // to -100 and then returns to 0.
  const glm::vec3 p1 = p0 + 1.1f * (glm::vec3(0) - p0);
  float t = 0;
  for (;;) {
    // The part can go away between two frames, so the reference is tested again after each wait.
    if (!part) co_return;
    // Clamping makes the last step land exactly on the target however long the frame was, and the
    // loop ends on that step.
    const float fraction = std::clamp(t / duration, 0.0f, 1.0f);
    part->SetLocalPosition(p0 + (p1 - p0) * fraction);
    if (fraction >= 1) break;
    co_await NextFrame();
    t += Clock().deltaTime;
  }
  t = 0;
  for (;;) {
    co_await NextFrame();
    if (!part) co_return;
    const float fraction = std::clamp(t / 0.15f, 0.0f, 1.0f);
    part->SetLocalPosition(p1 + (glm::vec3(0) - p1) * fraction);
    if (fraction >= 1) co_return;
    t += Clock().deltaTime;
  }
}

// --- controller
// -------------------------------------------------------------------------------------------------------

Event<const std::string&>& GameScreenController::OnCustomHint() {
  // One event shared by all controllers, created on first use. Levels can subscribe without
  // holding a controller.
  static Event<const std::string&> event;
  return event;
}

// Level 7 gives "007", 42 gives "042" and 1234 stays "1234". The key names a stored flag, so a
// change in the format would lose track of hints already opened. Sixteen characters are enough for
// any 32-bit number with its sign.
std::string GameScreenController::HintLevelKey(int levelNo) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", levelNo);
  return std::string(PlayerPrefKeyHintLevel) + digits;
}

// Without attached storage the answer is "not used", and the setter below drops its write. Both
// work on the current level at the time of the call, not on a level remembered by the screen.
bool GameScreenController::IsHintUsedInThisLevel() {
  if (!AppStorage::IsAttached()) return false;
  return PreferencesExt::GetBool(AppStorage::preferences(), HintLevelKey(play::CurrentLevelNo()), false);
}

void GameScreenController::SetIsHintUsedInThisLevel(bool used) {
  if (!AppStorage::IsAttached()) return;
  PreferencesExt::SetBool(AppStorage::preferences(), HintLevelKey(play::CurrentLevelNo()), used);
}

// True means the request costs nothing. Tutorial levels are tested first and are free each time;
// special hints are charged on each request, even when the stored flag is set; the remaining
// levels go by the flag.
bool GameScreenController::IsHintUsed() const {
  if (HintModel::IsTutorialLevel()) return true;
  if (HintModel::IsSpecialHint()) return false;
  return IsHintUsedInThisLevel();
}

void GameScreenController::Describe(Type<GameScreenController>& type) { type.Base<Controller<GameScreenView>>(); }

void GameScreenController::Initialize() {
  Controller::Initialize();
  if (View() && View()->QuestionTitleText) View()->QuestionTitleText->node().SetActive(false);
}

void GameScreenController::AddHandlers() {
  using C = GameScreenController;
  // Model subscriptions come before the view check, so they are made even when there is no view;
  // the handlers test the view themselves.
  GameScreenModel& model = Model();
  const auto bind = [&](std::string_view key, void (C::*method)(bool, const ModelValue&)) {
    model.Subscribe(key, BaseModel::ModelCallback(this, method));
  };
  bind(GameScreenModel::Coin, &C::OnCoin);
  bind(GameScreenModel::LevelNo, &C::OnLevelNo);
  bind(GameScreenModel::HintCost, &C::OnHintCost);
  bind(GameScreenModel::SkipCost, &C::OnSkipCost);
  bind(GameScreenModel::RewardedCoinGift, &C::OnRewardedCoinGift);
  bind(GameScreenModel::Hint, &C::OnHintCount);
  bind(GameScreenModel::Skip, &C::OnSkipCount);
  bind(GameScreenModel::IsSkipWithRwEnabled, &C::OnSkipWithRw);
  bind(GameScreenModel::IsHintWithRwEnabled, &C::OnHintWithRw);
  bind(GameScreenModel::IsSkipFreeBadgeActive, &C::OnSkipFreeBadge);
  bind(GameScreenModel::IsHintFreeBadgeActive, &C::OnHintFreeBadge);
  bind(GameScreenModel::IsRewardedEnabled, &C::OnRewardedEnabled);
  bind(GameScreenModel::IsSkipEnabled, &C::OnSkipEnabled);
  bind(GameScreenModel::IsHintEnabled, &C::OnHintEnabled);
  bind(GameScreenModel::IsSpecialLevel, &C::OnSpecialLevel);
  GameScreenView* view = View();
  if (!view) return;
  view->OnHomeButtonClick.Add(this, &C::ReturnToMap);
  view->OnSettingsButtonClick.Add(this, &C::OpenSettingsMenu);
  view->OnSubscriptionButtonClick.Add(this, &C::OpenShop);
  view->OnCoinBarShopButtonClick.Add(this, &C::OpenShop);
  view->OnHintButtonClick.Add(this, &C::UseHint);
  view->OnRewardedButtonClick.Add(this, &C::StartRewardedForGift);
  view->OnSkipButtonClick.Add(this, &C::UseSkip);
  view->OnOpenAnimationComplete.Add(this, &C::OnOpenAnimationComplete);
  view->OnFirstOpenAnimationComplete.Add(this, &C::OnFirstOpenAnimationComplete);
  view->OnOpenAnimationStart.Add(this, &C::OnOpenAnimationStart);
  view->OnDemoWinButtonClick.Add(this, &C::OnDemoWinClick);
  // This event belongs to the profile manager's class rather than to the screen, so the callback
  // is registered with the life token. The user passed in is ignored, and OnProfileUpdate reads
  // the manager instead.
  ProfileManager::OnUserUpdate().Add(
      Callback<const UserModelPtr&>(LifeToken(), [this](const UserModelPtr&) { OnProfileUpdate(); }));
  view->OnOpenBegin.Add(this, &C::OnOpenBegin);
}

void GameScreenController::OnStart() {
  // The config may become ready long after this call. The weak token is tested before `this` is
  // used, so a controller that has gone in the meantime is not touched.
  RemoteConfigManager::NowAndWhenReady([life = std::weak_ptr<const void>(LifeToken()), this] {
    if (!life.expired()) OnRemoteConfigReady();
  });
  IapManager::OnSubscriptionStateChanged().Add(
      Callback<bool>(LifeToken(), [this](bool active) { OnSubscriptionStateChanged(active); }));
}

Node* GameScreenController::LevelRoot() const { return View() ? View()->LevelContainer.Get() : nullptr; }

void GameScreenController::InputLock(bool locked) {
  // Remembered even without a view, so IsInputLocked reports the last request.
  inputLocked_ = locked;
  if (View()) View()->InputLock(locked);
}

// --- refreshes
// ----------------------------------------------------------------------------------------------------------

void GameScreenController::OnProfileUpdate() {
  GameScreenModel& model = Model();
  // While no profile is ready the balances keep their last values; the video and badge flags below
  // are still worked out anew.
  if (ProfileManager* profile = ReadyProfile()) {
    model.Set(GameScreenModel::Coin, profile->Get<std::int32_t>("Coin"));
    model.Set(GameScreenModel::Hint, profile->Get<std::int32_t>("Hint"));
    model.Set(GameScreenModel::Skip, profile->Get<std::int32_t>("Skip"));
  }
  model.Set(GameScreenModel::IsSkipWithRwEnabled, skipVariantHelper.IsSkipRvEnabled());
  model.Set(GameScreenModel::IsHintWithRwEnabled, hintVariantHelper.IsHintRvEnabled());
  model.Set(GameScreenModel::IsSkipFreeBadgeActive, skipVariantHelper.IsSkipRvEnabledAndGivenByFreeHintSkipMenu());
  model.Set(GameScreenModel::IsHintFreeBadgeActive, hintVariantHelper.IsHintRvEnabledAndGivenByFreeHintSkipMenu());
}

void GameScreenController::OnRemoteConfigReady() {
  const FirebaseRemoteConfig& remote = play::GameRemote();
  Model().Set(GameScreenModel::HintCost, remote.FinalHintCost());
  Model().Set(GameScreenModel::SkipCost, remote.FinalSkipCost());
  Model().Set(GameScreenModel::RewardedCoinGift, remote.GamePlayRwReward);
  // The helpers receive their versions before they are asked below, so the buttons show the state
  // for the new config.
  skipVariantHelper.SkipVersionConfig(play::AdRemote().skipButtonVersion);
  hintVariantHelper.HintVersionConfig(play::AdRemote().hintButtonVersion);
  if (!View()) return;
  if (SubButtonController* skip = View()->SkipButton.Get()) {
    // Written straight to the sub-button, past the screen model, whose own flag stays as
    // OnProfileUpdate last set it.
    skip->SetIsRwEnabled(skipVariantHelper.IsSkipRvEnabled());
    skip->SetIsRwFreeBadgeActive(skipVariantHelper.IsSkipRvEnabledAndGivenByFreeHintSkipMenu());
  }
  if (SubButtonController* hint = View()->HintButton.Get()) {
    hint->SetIsRwEnabled(hintVariantHelper.IsHintRvEnabled());
    hint->SetIsRwFreeBadgeActive(hintVariantHelper.IsHintRvEnabledAndGivenByFreeHintSkipMenu());
  }
}

void GameScreenController::OnSubscriptionStateChanged(bool) {
  Model().Set(GameScreenModel::HintCost, play::GameRemote().FinalHintCost());
  Model().Set(GameScreenModel::SkipCost, play::GameRemote().FinalSkipCost());
}

// The profile comes first and the config second, so the video and badge state left on the buttons
// is the one worked out with the current config versions.
void GameScreenController::OnOpenBegin() {
  OnProfileUpdate();
  OnRemoteConfigReady();
}

// Does not touch the coin balance, which arrives through OnProfileUpdate. It only works out again
// whether a skip is offered for a video, and is called after coins are spent or credited and when
// a level is prepared.
void GameScreenController::OnCoinUpdate() {
  if (View() && View()->SkipButton) View()->SkipButton->SetIsRwEnabled(skipVariantHelper.IsSkipRvEnabled());
}

// --- opening and levels
// -----------------------------------------------------------------------------------------------

void GameScreenController::OnOpenAnimationStart() {
  // Hiding the container also makes IsLevelInView false, which holds back hint requests until the
  // level is shown again.
  if (View()) SetShown(View()->LevelContainer, false);
}

void GameScreenController::OnOpenAnimationComplete() { EnterLevelWhenReady(); }

void GameScreenController::OnFirstOpenAnimationComplete() {
  // The flag is cleared only by PrepareForBonusLevel at a chapter entrance, so reopening the
  // screen later in the same chapter does not repeat the check.
  if (Model().Get<bool>(GameScreenModel::IsSpecialLevel) && !isBonusLevelProgressChecked) {
    if (LevelManager* levels = play::Levels()) levels->CheckForProgress();
    isBonusLevelProgressChecked = true;
  }
}

void GameScreenController::EnterLevelWhenReady() {
  // Shown before activation, because a level that presents its own hints listens only while it is
  // visible.
  if (View()) SetShown(View()->LevelContainer, true);
  if (LevelManager* levels = play::Levels()) levels->ActivateLevelWhenReady();
}

void GameScreenController::PrepareForLevel(int levelNo) {
  // A request still waiting was made for the previous level; left running, it would be paid for
  // and used on the new one.
  hintWait_.Stop();
  Model().Set(GameScreenModel::IsSpecialLevel, false);
  Model().Set(GameScreenModel::LevelNo, levelNo);
  // Without this, HintTranslation would go on returning the previous level's text.
  Model().ClearHintTranslation();
  OnCoinUpdate();
  if (View() && View()->HintRewardSideButton) {
    View()->HintRewardSideButton->ResetController();
    View()->HintRewardSideButton->Initialize(levelNo);
  }
}

void GameScreenController::PrepareForBonusLevel(int levelNo, bool isChapterEntrance) {
  hintWait_.Stop();
  if (isChapterEntrance) isBonusLevelProgressChecked = false;
  Model().Set(GameScreenModel::IsSpecialLevel, true);
  Model().Set(GameScreenModel::LevelNo, levelNo);
  // Replaces the number just set with the one from play::CurrentLevelNo(), so that is the number
  // the title ends up showing.
  Model().UpdateLevelNo();
  Model().ClearHintTranslation();
  OnCoinUpdate();
  if (View() && View()->HintRewardSideButton) View()->HintRewardSideButton->ResetController();
}

// --- hints
// --------------------------------------------------------------------------------------------------------------

bool GameScreenController::IsLevelInView() const {
  const GameScreenView* view = View();
  // A missing view or container counts as in view; otherwise a waiting request would never be
  // released.
  return !view || !view->LevelContainer || view->LevelContainer->IsActiveInHierarchy();
}

// Tries the ways to pay in a fixed order: already free, an owned hint, a video if the button
// offers one, coins, and last the shop. It can be called again at any time, since each run decides
// afresh from the current state.
void GameScreenController::UseHint() {
  // The hint is for the level in view. The footer takes touches again while the screen slides back in after a popup
  // or the shop, before the level is shown, and a level that shows its own hint listens only while it is shown: the
  // request waits for the level rather than being paid for and heard by nobody.
  if (!IsLevelInView()) {
    UseHintWhenLevelShown();
    return;
  }
  if (IsHintUsed()) {
    OpenHintMenu();
    return;
  }
  ProfileManager* profile = ReadyProfile();
  if (profile && profile->TryConsumeHint(1)) {
    OpenHintMenu();
    return;
  }
  // Asks the button, so the payment matches the panel the player saw. When a video is on offer the
  // method ends here, and coins are not tried.
  if (View() && View()->HintButton && View()->HintButton->IsRwEnabled()) {
    if (hintVariantHelper.IsHintRvEnabledAndGivenByFreeHintSkipMenu()) {
      OpenFreeHintWithRvShop();
    } else {
      play::WatchRewarded(
          [life = std::weak_ptr<const void>(LifeToken()), this] {
            if (!life.expired()) OpenHintMenu();
          },
          {}, RwType::Hint);
    }
    return;
  }
  // Charges the model's cost, the same value the button displays. Too small a balance falls
  // through to the shop.
  if (profile && profile->TryConsumeCoin(Model().Get<int>(GameScreenModel::HintCost))) {
    OnCoinUpdate();
    OpenHintMenu();
    return;
  }
  OpenHintShop();
}

void GameScreenController::OpenHintMenu() {
  // Set once the request is paid or free, before the two ways of showing the hint part, so both
  // mark the level as used.
  SetIsHintUsedInThisLevel(true);
  if (HintModel::IsSpecialHint() || HintModel::IsTutorialLevel() || HintModel::IsSpecialHintWithOneCostPerLevel()) {
    if (OnCustomHint().Count() == 0) {
      Extensions::Error(*this, "OnCustomHint is unsubscribed.");
      return;
    }
    OnCustomHint().Raise(Model().HintTranslation());
    return;
  }
  if (UIManager* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Hint);
}

void GameScreenController::OpenFreeHintWithRvShop() {
  auto* popup = OpenScreen<FreeHintSkipController>(GuiState::FreeHintWithRv);
  if (!popup) return;
  popup->SetForReward(
      RewardType::Hint,
      [life = std::weak_ptr<const void>(LifeToken()), this](bool watched) {
        // Credits nothing here: a watched video leads back to UseHint, which goes through the
        // payment order again.
        if (watched && !life.expired()) RetryHintWhenLevelShown(0.5f);
      },
      false);
}

void GameScreenController::OpenHintShop() {
  PremiumController::Origin = SubsOrigin::HintButton;
  auto* shop = OpenScreen<HintSkipShopController>(GuiState::HintShop);
  if (!shop) return;
  // True asks for the hint side of the shop; OpenSkipShop opens the same screen with false.
  shop->Initialize(true, [life = std::weak_ptr<const void>(LifeToken()), this](bool watched) {
    if (!watched || life.expired()) return;
    // The gift has to be credited before the retry, which then spends it. With 20 coins, a cost of
    // 50 and a gift of 40, the retry finds 60 and leaves 10; with a gift of 20 it finds 40 and
    // opens the shop again.
    if (ProfileManager* profile = ReadyProfile()) profile->AddCoin(play::GameRemote().ShopRewardedGift);
    OnCoinUpdate();
    RetryHintWhenLevelShown(0.5f);
  });
}

void GameScreenController::RetryHintWhenLevelShown(float delay) {
  // Only one retry is pending at a time; a newer one replaces it and its delay starts over.
  if (retry_) retry_->Kill();
  retry_ = Later(*this, delay, [this] {
    // Released before UseHint runs, because that call may lead to another retry, which should not
    // find this finished one.
    retry_.reset();
    // The screen that paid may still be closing: UseHint waits for the level to be in view again.
    UseHint();
  });
}

void GameScreenController::UseHintWhenLevelShown() {
  // One request waits, however often the button was tapped meanwhile.
  hintWait_.Stop();
  // The controller is passed as a parameter, not captured: a coroutine copies its parameters into
  // its own frame, whereas captures live in the lambda object, which is gone after this statement
  // while the routine still waits.
  hintWait_ = Run([](GameScreenController* self) -> Routine {
    co_await Until([self] { return self->IsLevelInView(); });
    self->UseHint();
  }(this));
}

// --- skips and the gift
// -------------------------------------------------------------------------------------------------

void GameScreenController::UseSkip() {
  // Outside bonus levels the skip variant can demand that the hint be opened first. The stored
  // flag decides, so a hint opened in an earlier session counts too.
  if (!play::IsBonusLevelsActive() && skipVariantHelper.IsHintPreconditioned() && !IsHintUsedInThisLevel()) {
    AudioManager::Vibrate(VibrationType::Heavy);
    if (UIManager* ui = UIManager::Instance())
      ui->ShowMessageBox(LocalizationManager::Get("LookHintFirst", "Use a hint first!"));
    return;
  }
  LevelManager* levels = play::Levels();
  ProfileManager* profile = ReadyProfile();
  // Same order as for hints: an owned skip, a video, coins, then the shop.
  if (profile && profile->TryConsumeSkip(1)) {
    if (levels) levels->SkipLevel();
    return;
  }
  if (View() && View()->SkipButton && View()->SkipButton->IsRwEnabled()) {
    play::WatchRewarded(
        [] {
          // Asks for the level manager again when the video ends instead of keeping the earlier
          // pointer, which may no longer be valid. It uses nothing of the controller, so it needs
          // no life token.
          if (LevelManager* manager = play::Levels()) manager->SkipLevel();
        },
        {}, RwType::Skip);
    return;
  }
  if (profile && profile->TryConsumeCoin(Model().Get<int>(GameScreenModel::SkipCost))) {
    OnCoinUpdate();
    if (levels) levels->SkipLevel();
    return;
  }
  OpenSkipShop();
}

void GameScreenController::OpenSkipShop() {
  PremiumController::Origin = SubsOrigin::SkipButton;
  auto* shop = OpenScreen<HintSkipShopController>(GuiState::HintShop);
  if (!shop) return;
  shop->Initialize(false, [life = std::weak_ptr<const void>(LifeToken()), this](bool watched) {
    if (!watched || life.expired()) return;
    if (ProfileManager* profile = ReadyProfile()) profile->AddCoin(play::GameRemote().ShopRewardedGift);
    OnCoinUpdate();
    // Repeats the whole request after a short delay, so the new balance is tested like any other
    // and the shop can open again if it is still too small.
    Later(*this, 0.2f, [this] { UseSkip(); });
  });
}

void GameScreenController::StartRewardedForGift() {
  play::WatchRewarded(
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (life.expired()) return;
        if (ProfileManager* profile = ReadyProfile()) {
          // The amount is read when the video has been watched, from the value that also labels
          // the button.
          profile->AddCoin(Model().Get<int>(GameScreenModel::RewardedCoinGift));
        }
        OnCoinUpdate();
      },
      [] {}, RwType::GamePlay);
}

void GameScreenController::OpenShop() {
  AnalyticsManager::OnShopButtonClick(ShopVariant::GamePlay);
  if (UIManager* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Shop);
}

void GameScreenController::OpenSettingsMenu() {
  if (UIManager* ui = UIManager::Instance()) ui->SetGuiState(GuiState::Settings);
}

void GameScreenController::ReturnToMap() {
  if (UIManager* ui = UIManager::Instance()) ui->ReturnToMap();
}

void GameScreenController::OnDemoWinClick() {
  Extensions::Debug(*this, "Win Called");
  if (LevelManager* levels = play::Levels()) levels->WinLevel(0);
}

// --- model bindings
// ---------------------------------------------------------------------------------------------------

void GameScreenController::OnCoin(bool, const ModelValue& value) {
  if (View() && View()->CoinText) View()->CoinText->SetText(std::to_string(value.As<int>()));
}

// Number and mode are both read from the model, so it does not matter which of the two changes
// first. Number 3 reads "3 / 10" in a bonus chapter and as the localized level text elsewhere.
void GameScreenController::RefreshTitle() {
  if (!View() || !View()->TitleText) return;
  const int number = Model().Get<int>(GameScreenModel::LevelNo);
  const bool special = Model().Get<bool>(GameScreenModel::IsSpecialLevel);
  UtilityExtensions::CheckAndFixRTL(
      *View()->TitleText, special ? std::to_string(number) + " / 10" : LocalizationManager::LocalizedLevelText(number));
}

namespace {
// Writes into the sub-button's own model; that model's subscriptions then update the label, the
// badge and the payment panels.
void SetSubInfo(const Ref<SubButtonController>& button, std::string_view key, ModelValue value) {
  if (button) button->Model().Set(key, std::move(value));
}
}  // namespace

void GameScreenController::OnHintCost(bool, const ModelValue& value) {
  if (View()) SetSubInfo(View()->HintButton, SubButtonModel::ShortInfo, "x" + std::to_string(value.As<int>()));
}

void GameScreenController::OnSkipCost(bool, const ModelValue& value) {
  if (View()) SetSubInfo(View()->SkipButton, SubButtonModel::ShortInfo, "x" + std::to_string(value.As<int>()));
}

void GameScreenController::OnRewardedCoinGift(bool, const ModelValue& value) {
  if (View()) SetSubInfo(View()->RewardedButton, SubButtonModel::ShortInfo, "+" + std::to_string(value.As<int>()));
}

// Reaches both the badge and the choice of payment panel: with the last hint used up, the count
// becomes 0 and the price returns.
void GameScreenController::OnHintCount(bool, const ModelValue& value) {
  if (View()) SetSubInfo(View()->HintButton, SubButtonModel::Count, value.As<int>());
}

void GameScreenController::OnSkipCount(bool, const ModelValue& value) {
  if (View()) SetSubInfo(View()->SkipButton, SubButtonModel::Count, value.As<int>());
}

void GameScreenController::OnSkipWithRw(bool, const ModelValue& value) {
  if (View() && View()->SkipButton) View()->SkipButton->SetIsRwEnabled(value.As<bool>());
}

void GameScreenController::OnHintWithRw(bool, const ModelValue& value) {
  if (View() && View()->HintButton) View()->HintButton->SetIsRwEnabled(value.As<bool>());
}

void GameScreenController::OnSkipFreeBadge(bool, const ModelValue& value) {
  if (View() && View()->SkipButton) View()->SkipButton->SetIsRwFreeBadgeActive(value.As<bool>());
}

void GameScreenController::OnHintFreeBadge(bool, const ModelValue& value) {
  if (View() && View()->HintButton) View()->HintButton->SetIsRwFreeBadgeActive(value.As<bool>());
}

void GameScreenController::OnRewardedEnabled(bool, const ModelValue& value) {
  if (View() && View()->RewardedButton) View()->RewardedButton->node().SetActive(value.As<bool>());
}

void GameScreenController::OnSkipEnabled(bool, const ModelValue& value) {
  if (View() && View()->SkipButton) View()->SkipButton->node().SetActive(value.As<bool>());
}

void GameScreenController::OnHintEnabled(bool, const ModelValue& value) {
  if (View() && View()->HintButton) View()->HintButton->node().SetActive(value.As<bool>());
}

// Bonus levels keep the skip button but hide the hint and the gift. The switches go through the
// model, so the three handlers above change the nodes and the model stays in step with what is
// shown.
void GameScreenController::OnSpecialLevel(bool, const ModelValue& value) {
  const bool special = value.As<bool>();
  Model().Set(GameScreenModel::IsHintEnabled, !special);
  Model().Set(GameScreenModel::IsRewardedEnabled, !special);
  Model().Set(GameScreenModel::IsSkipEnabled, true);
  // The title reads differently in a chapter, so it follows the mode as well as the number.
  RefreshTitle();
}

}  // namespace tessarel
