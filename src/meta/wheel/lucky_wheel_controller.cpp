/*
 * Runs the lucky wheel from the spin to an optional second payout. The prize is drawn before the
 * wheel moves; the animation merely turns to the slice already chosen, and the claim pays from the
 * same stored index. One-way flags for spun, first paid and second paid guard the steps, so
 * repeated taps or video reports cannot run one twice. After the first claim the wheel is closed
 * but kept, because an accepted second offer opens it again with its other claim button. Delayed
 * steps and video callbacks check that their target is still there before they act.
 */
#include "meta/wheel/lucky_wheel_controller.h"

#include <algorithm>
#include <cmath>

#include "app/game/game_manager.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "app/screens/game/play_context.h"
#include "commerce/iap_manager.h"
#include "core/runtime/game_runtime.h"
#include "device/audio/audio_manager.h"
#include "device/localization/localization_manager.h"
#include "device/localization/right_to_left_text.h"
#include "engine/motion/ease.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "meta/rewards/daily_bonus_screens.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(LuckyWheelAnimation);
TESSAREL_REGISTER(LuckyWheelSpinView);
TESSAREL_REGISTER(LuckyWheelView);
TESSAREL_REGISTER(LuckyWheelController);
TESSAREL_REGISTER(SecondRewardedPanelView);
TESSAREL_REGISTER(SecondRewardedPanelController);
TESSAREL_SCREEN(GuiState::LuckyWheel, LuckyWheelController, GuiOpening::PushUnmount);

namespace {

// Has to match the number of RewardIndex values, which run from 0 in order round the wheel; each
// slice then spans 45 degrees.
constexpr int kSlices = 8;
constexpr float kSliceDegrees = 360.0f / kSlices;
/// How long claimed coins take to reach the balance.
constexpr float kFlightSeconds = 1.5f;

// Null while the runtime is not attached or the profile is not ready, so callers need a single
// check before reading or paying.
ProfileManager* ReadyProfile() {
  ProfileManager* profile = GameRuntime::IsAttached() ? ProfileManager::Instance() : nullptr;
  return profile && profile->IsReady() ? profile : nullptr;
}

void PlaySound(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioManager* audio = GameRuntime::IsAttached() ? AudioManager::Instance() : nullptr) audio->PlaySfx(clip);
}

void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void OpenView(const Ref<View<>>& view) {
  if (!view) return;
  // ResetView leaves the node inactive, so it is switched on before the view opens.
  view->node().SetActive(true);
  view->Open();
}

/// Back to closed, and out of sight and reach until it opens again.
void ResetView(const Ref<View<>>& view) {
  if (!view) return;
  view->ResetView();
  view->node().SetActive(false);
}

/// The slice under the pointer when the wheel has turned `angle` degrees clockwise.
int SliceAt(float angle) {
  // The inner fmod lies between -360 and 0, and adding 360 makes it positive; the extra half slice
  // puts the borders midway between slice centres. At 90 degrees this gives -90 + 360 + 22.5 =
  // 292.5, and 292.5 / 45 = 6.5, so slice 6 is under the pointer.
  const float turned = std::fmod(std::fmod(-angle, 360.0f) + 360.0f + kSliceDegrees / 2, 360.0f);
  return static_cast<int>(turned / kSliceDegrees) % kSlices;
}

}  // namespace

// --- the wheel's turn
// -------------------------------------------------------------------------------------------------

void LuckyWheelAnimation::Describe(Type<LuckyWheelAnimation>& type) {
  type.Field("turns", &LuckyWheelAnimation::turns);
  type.Field("duration", &LuckyWheelAnimation::duration);
  type.Field("tickSound", &LuckyWheelAnimation::tickSound);
  type.Field("stopSound", &LuckyWheelAnimation::stopSound);
}

// The name is matched against the enum names of the eight slices. A call during a spin starts a
// new one from the angle reached so far.
void LuckyWheelAnimation::SetBool(std::string_view name, bool value) {
  if (!value) return;
  std::optional<RewardIndex> slice;
  for (int i = 0; i < kSlices; ++i) {
    if (EnumName(static_cast<RewardIndex>(i)) == name) slice = static_cast<RewardIndex>(i);
  }
  if (!slice) return;
  // Slice i sits i eighths clockwise from the pointer at rest; the wheel turns clockwise until it is under it.
  const float rest = std::fmod(360.0f - static_cast<float>(*slice) * kSliceDegrees, 360.0f);
  // Rounding up to a whole turn lets the rest angle count from the wheel's starting position, and
  // at least one full turn is added even if turns is 0 or less. From 0 with 5 turns, slice 3 rests
  // at 360 - 135 = 225, so the target is 1800 + 225 = 2025. A next spin from 2025 first rounds up
  // to 2160.
  const float whole = std::ceil(angle_ / 360.0f) * 360.0f + static_cast<float>(std::max(1, turns)) * 360.0f;
  from_ = angle_;
  to_ = whole + rest;
  elapsed_ = 0;
  // Starts from the slice now under the pointer, so the first frame does not tick for it.
  lastSlice_ = SliceAt(angle_);
  spinning_ = true;
}

void LuckyWheelAnimation::OnUpdate() {
  if (!spinning_) return;
  elapsed_ += Clock().unscaledDeltaTime;
  // A duration of 0 or less counts as finished, which avoids the division and puts the wheel on
  // its slice in one frame.
  const float progress = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  // Quick at first, then a long, slowing glide onto the slice.
  const float eased = 1 - std::pow(1 - progress, 4.0f);
  // At half the time eased is 1 - 0.5^4 = 0.9375, so a spin from 0 to 2025 has already reached
  // about 1898 degrees.
  angle_ = from_ + (to_ - from_) * eased;
  Apply();
  const int slice = SliceAt(angle_);
  // Compares once per frame, so a fast frame that passes several slices gives one tick.
  if (slice != lastSlice_) {
    lastSlice_ = slice;
    PlaySound(tickSound);
  }
  if (progress >= 1) {
    spinning_ = false;
    PlaySound(stopSound);
  }
}

// Clockwise is negative about z. Only the node's rotation is wrapped, so 2025 is shown as -225,
// while angle_ keeps growing for the next spin to build on.
void LuckyWheelAnimation::Apply() { node().SetLocalEulerAngles(glm::vec3(0, 0, -std::fmod(angle_, 360.0f))); }

void LuckyWheelSpinView::Describe(Type<LuckyWheelSpinView>& type) {
  type.Base<LerpView<>>();
  type.Field("_loopDuration", &LuckyWheelSpinView::_loopDuration);
  type.Field("_downScale", &LuckyWheelSpinView::_downScale);
  type.Field("_upScale", &LuckyWheelSpinView::_upScale);
}

void LuckyWheelSpinView::OnUpdate() {
  // Opening and closing scale the view themselves, so the pulse runs only between them.
  if (!IsOpen() || IsOpening() || IsClosing()) return;
  t += Clock().deltaTime;
  // Each leg starts at the scale where the previous one ended, so flipping the direction causes no
  // jump. With the default values, half a second into the upward leg the scale is 1.05.
  if (t > _loopDuration) {
    t = 0;
    _isUpscaling = !_isUpscaling;
  }
  lerp = _loopDuration > 0 ? t / _loopDuration : 1;
  const float blend = std::clamp(lerp, 0.0f, 1.0f);
  const glm::vec2 from = _isUpscaling ? _downScale : _upScale;
  const glm::vec2 to = _isUpscaling ? _upScale : _downScale;
  const glm::vec2 scale = from + (to - from) * blend;
  node().SetLocalScale(glm::vec3(scale, 0));
}

// --- the view
// ---------------------------------------------------------------------------------------------------------

void LuckyWheelView::Describe(Type<LuckyWheelView>& type) {
  type.Base<BaseView<>>();
  type.Field("RewardList", &LuckyWheelView::RewardList);
  type.Field("LuckyWheelAnim", &LuckyWheelView::LuckyWheelAnim);
  type.Field("SpinButtonsView", &LuckyWheelView::SpinButtonsView);
  type.Field("ClaimView", &LuckyWheelView::ClaimView);
  type.Field("NoThanksView", &LuckyWheelView::NoThanksView);
  type.Field("spinButton", &LuckyWheelView::spinButton);
  type.Field("spinRwButton", &LuckyWheelView::spinRwButton);
  type.Field("claimButton", &LuckyWheelView::claimButton);
  type.Field("claimSecondButton", &LuckyWheelView::claimSecondButton);
  type.Field("noThanksButton", &LuckyWheelView::noThanksButton);
  type.Field("rigidItems", &LuckyWheelView::rigidItems);
  type.Field("prizeText", &LuckyWheelView::prizeText);
}

LuckyWheelView::LuckyWheelView() {
  RelayTaps(spinButton, OnSpinButtonClick);
  RelayTaps(spinRwButton, OnSpinRwButtonClick);
  RelayTaps(claimButton, OnClaimButtonClick);
  RelayTaps(claimSecondButton, OnClaimSecondButtonClick);
  RelayTaps(noThanksButton, OnNoThanksButtonClick);
}

void LuckyWheelView::OnCreate() {
  BasePopupView::OnCreate();
  OnOpenEnd.Add(LifeToken(), [this] { FirstOpened(); });
}

// OnOpenEnd can come again when the wheel reopens for the second claim; the flag keeps this to the
// first time. The rigid items therefore appear once the popup has finished opening.
void LuckyWheelView::FirstOpened() {
  if (firstOpenHeard_) return;
  firstOpenHeard_ = true;
  for (const auto& item : rigidItems) Show(item, true);
}

// Exactly one of the two spin buttons is active: true shows the one for a video, false the one for
// an owned spin.
void LuckyWheelView::SetSpinButtonsActive(bool isRwActive) {
  if (spinRwButton) spinRwButton->node().SetActive(isRwActive);
  if (spinButton) spinButton->node().SetActive(!isRwActive);
}

void LuckyWheelView::SetSpinButtonsInteractable(bool interactable) {
  if (spinButton) spinButton->SetInteractable(interactable);
  if (spinRwButton) spinRwButton->SetInteractable(interactable);
}

void LuckyWheelView::SetClaimButtonInteractable(bool interactable) {
  if (claimButton) claimButton->SetInteractable(interactable);
  if (claimSecondButton) claimSecondButton->SetInteractable(interactable);
}

// The two claim buttons raise different events, so the one shown here decides whether a tap
// reaches ClaimFirst or ClaimSecond.
void LuckyWheelView::SetClaimButton(bool isFirst) {
  if (claimButton) claimButton->node().SetActive(isFirst);
  if (claimSecondButton) claimSecondButton->node().SetActive(!isFirst);
}

// --- the controller
// ---------------------------------------------------------------------------------------------------

void LuckyWheelController::Describe(Type<LuckyWheelController>& type) { type.Base<Controller<LuckyWheelView>>(); }

// A slice's chance is its weight over the length of the list, so the weights need not add up to
// 100. Weights 2, 0 and 3 make five entries: the first slice has 2 chances in 5, the second can't
// be drawn and the third has 3 in 5.
std::vector<RewardIndex> LuckyWheelController::BuildDrawList(const std::vector<Rewards>& rewardList) {
  std::vector<RewardIndex> list;
  for (const Rewards& slice : rewardList) {
    for (std::int32_t i = 0; i < slice.percentage; ++i) list.push_back(slice.rewardIndex);
  }
  return list;
}

LuckyWheelPrize LuckyWheelController::PrizeOf(RewardIndex index, bool subscribed) {
  LuckyWheelPrize prize;
  switch (index) {
    case RewardIndex::JackPot:
      // The fields are in the order coins, hints, skips: 100, 1 and 1, or 200, 2 and 2 once
      // doubled for a subscriber.
      prize = {LUCKYWHEEL_COIN_REWARD_100, LUCKYWHEEL_HINT_REWARD, LUCKYWHEEL_SKIP_REWARD};
      break;
    case RewardIndex::Hintx1:
      prize.hints = LUCKYWHEEL_HINT_REWARD;
      break;
    case RewardIndex::Hintx2:
      prize.hints = 2 * LUCKYWHEEL_HINT_REWARD;
      break;
    case RewardIndex::Zennetx25:
    case RewardIndex::Zennetx25_2:
      prize.coins = LUCKYWHEEL_COIN_REWARD_25;
      break;
    case RewardIndex::Zennetx50:
      prize.coins = LUCKYWHEEL_COIN_REWARD_50;
      break;
    case RewardIndex::Zennetx100:
      prize.coins = LUCKYWHEEL_COIN_REWARD_100;
      break;
    case RewardIndex::Skip:
      prize.skips = LUCKYWHEEL_SKIP_REWARD;
      break;
    default:
      return prize;
  }
  if (subscribed) prize = {prize.coins * 2, prize.hints * 2, prize.skips * 2};
  return prize;
}

void LuckyWheelController::Initialize() {
  Controller::Initialize();
  LuckyWheelView* view = View();
  if (!view) return;
  percentageRewardList = BuildDrawList(view->RewardList);
  ProfileManager* profile = ReadyProfile();
  // Without a ready profile this is false, and the wheel offers the video button.
  canSpinForFree = profile && profile->CheckLuckyWheel(1);
  view->SetSpinButtonsActive(!canSpinForFree);
  view->SetClaimButton(true);
  // The three sub-views start hidden and are opened later, each at its own moment: the spin
  // buttons almost at once, the way out after a pause, the claim after the spin.
  ResetView(view->ClaimView);
  ResetView(view->NoThanksView);
  ResetView(view->SpinButtonsView);
  Later(*this, 0.1f, [this] {
    if (View()) OpenView(View()->SpinButtonsView);
  });
  Later(*this, 3.0f, [this] {
    // The flag is read when the delay ends, not when it is set, so a player who has spun by then
    // is not offered the way out.
    if (View() && !isLuckyWheelSpinned) OpenView(View()->NoThanksView);
  });
}

void LuckyWheelController::AddHandlers() {
  LuckyWheelView* view = View();
  if (!view) return;
  view->OnSpinButtonClick.Add(this, &LuckyWheelController::SpinFree);
  view->OnSpinRwButtonClick.Add(this, &LuckyWheelController::SpinRewarded);
  view->OnClaimButtonClick.Add(this, &LuckyWheelController::ClaimFirst);
  view->OnClaimSecondButtonClick.Add(this, &LuckyWheelController::ClaimSecond);
  view->OnNoThanksButtonClick.Add(this, &LuckyWheelController::NoThanks);
}

// The flag check and the button lock come before the owned spin is consumed, so a second tap does
// not use up another.
void LuckyWheelController::SpinFree() {
  if (isLuckyWheelSpinned) return;
  if (View()) View()->SetSpinButtonsInteractable(false);
  if (ProfileManager* profile = ReadyProfile()) profile->TryConsumeLuckyWheel(1);
  Spin();
}

void LuckyWheelController::SpinRewarded() {
  if (isLuckyWheelSpinned) return;
  if (View()) View()->SetSpinButtonsInteractable(false);
  // The spun flag is not set until the video succeeds, so meanwhile only the locked buttons hold
  // back a second request; the other callback unlocks them if no spin has happened. Both test the
  // life token before touching this, since the wheel may be gone when the video reports.
  play::WatchRewarded(
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (!life.expired()) Spin();
      },
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (!life.expired() && View() && !isLuckyWheelSpinned) View()->SetSpinButtonsInteractable(true);
      },
      RwType::LuckyWheel);
}

void LuckyWheelController::Spin() {
  // One spin per wheel, however many times a video reports.
  if (isLuckyWheelSpinned) return;
  // Set before anything else, so a later call stops at the check above. The level's wheel is then
  // marked as claimed at the spin, not at the payout.
  isLuckyWheelSpinned = true;
  if (LevelManager* levels = GameRuntime::IsAttached() ? LevelManager::Instance() : nullptr) {
    levels->SetLuckyWheelClaimed(levelNo);
  }
  if (LuckyWheelView* view = View()) {
    // The way out disappears at once, while the spin buttons play their closing.
    ResetView(view->NoThanksView);
    if (view->SpinButtonsView) view->SpinButtonsView->Close();
  }
  // Must come before StopWheel, which reads the index for both the animation and the prize text.
  SetRewardIndex();
  StopWheel();
}

void LuckyWheelController::SetRewardIndex() {
  const DateTime now = GameManager::Now();
  // The seed is the millisecond part of the current time, from 0 to 999: ticks of 123,456,789 give
  // 12,345 and then 345. It goes to the global generator, so later draws from that generator
  // follow on from it.
  const auto millisecond = static_cast<std::uint64_t>((now.ticks / 10'000) % 1'000);
  GlobalRandom().Seed(millisecond);
  if (percentageRewardList.empty()) {
    index = 0;
    return;
  }
  // The result indexes the list unchecked, so this relies on Range leaving out its upper bound.
  const int at = GlobalRandom().Range(0, static_cast<int>(percentageRewardList.size()));
  index = static_cast<std::int32_t>(percentageRewardList[static_cast<std::size_t>(at)]);
}

// Hands the drawn slice to the animation by its enum name, the form SetBool compares with.
void LuckyWheelController::StopWheel() {
  LuckyWheelView* view = View();
  if (view && view->LuckyWheelAnim) view->LuckyWheelAnim->SetBool(EnumName(static_cast<RewardIndex>(index)), true);
  ShowPrize();
  // The wait is tied to the spin: the animation's default duration is 2.8 seconds, so the claim
  // opens just after the wheel stops. A longer duration needs a longer delay here.
  Later(*this, 3.0f, [this] {
    if (View()) OpenView(View()->ClaimView);
  });
}

void LuckyWheelController::ShowPrize() {
  LuckyWheelView* view = View();
  if (!view || !view->prizeText) return;
  const LuckyWheelPrize prize = PrizeOf(static_cast<RewardIndex>(index), IapManager::IsSubscriptionActive());
  std::string text;
  // Adds one part per positive amount, parted by two spaces. With the fallback texts a jackpot
  // reads "Zennets +100  Hints +1  Skips +1", and a single hint only "Hints +1".
  const auto add = [&](std::int32_t amount, const char* key, const char* fallback) {
    if (amount <= 0) return;
    if (!text.empty()) text += "  ";
    text += LocalizationManager::GetFormatted(key, fallback, amount);
  };
  add(prize.coins, "LuckyWheel_PrizeCoins", "Zennets +{0}");
  add(prize.hints, "LuckyWheel_PrizeHints", "Hints +{0}");
  add(prize.skips, "LuckyWheel_PrizeSkips", "Skips +{0}");
  UtilityExtensions::CheckAndFixRTL(*view->prizeText, text);
}

// Both claims pay through here. The index is not drawn again, so the second payout is for the same
// slice; the subscription is read afresh each time.
void LuckyWheelController::GrantReward() {
  const LuckyWheelPrize prize = PrizeOf(static_cast<RewardIndex>(index), IapManager::IsSubscriptionActive());
  if (ProfileManager* profile = ReadyProfile()) {
    if (prize.coins > 0) profile->AddCoin(prize.coins);
    if (prize.hints > 0) profile->AddHint(prize.hints);
    if (prize.skips > 0) profile->AddSkip(prize.skips);
  }
  FlyRewardCoins(prize.coins);
}

void LuckyWheelController::ClaimFirst() {
  LuckyWheelView* view = View();
  // The claim needs a finished draw and runs once: spinPaid_ is set before the grant, so a
  // repeated event cannot pay again.
  if (!view || !isLuckyWheelSpinned || spinPaid_) return;
  spinPaid_ = true;
  view->SetClaimButtonInteractable(false);
  GrantReward();
  // Has to be set before Close: the second offer is opened from this controller after the delay,
  // and SecondOfferWatched may open the same wheel again.
  SetToUnmountOnClose = false;
  Close();
  // The second offer waits for the coins to land.
  Later(*this, kFlightSeconds, [this] { OfferSecond(); });
}

void LuckyWheelController::OfferSecond() {
  UIManager* ui = UIManager::Instance();
  auto* offer = ui ? ui->Open<SecondRewardedPanelController>() : nullptr;
  // If the panel can't be opened, the flow ends as if the offer had been declined; otherwise the
  // closed wheel would stay behind unfinished.
  if (!offer) {
    SecondOfferDeclined();
    return;
  }
  const auto life = std::weak_ptr<const void>(LifeToken());
  // The panel gets a weak token beside this, so an answer that arrives after the wheel has gone
  // does nothing.
  offer->Initialize(
      "GetOneMoreLuckyWheelReward",
      [life, this] {
        if (!life.expired()) SecondOfferWatched();
      },
      [life, this] {
        if (!life.expired()) SecondOfferDeclined();
      },
      RwType::x2LuckyWheel);
}

void LuckyWheelController::SecondOfferWatched() {
  LuckyWheelView* view = View();
  if (!view) return;
  // The button is swapped while the wheel is still closed, and the lock set by ClaimFirst is
  // lifted before it opens again.
  view->SetClaimButton(false);
  view->SetClaimButtonInteractable(true);
  Open();
}

void LuckyWheelController::SecondOfferDeclined() { UIManager::Finish(*this); }

void LuckyWheelController::ClaimSecond() {
  LuckyWheelView* view = View();
  // Requires the first payout, so this event cannot pay ahead of ClaimFirst, and secondPaid_
  // limits it to one.
  if (!view || !spinPaid_ || secondPaid_) return;
  secondPaid_ = true;
  view->SetClaimButtonInteractable(false);
  GrantReward();
  SetToUnmountOnClose = true;
  // The wheel stays open while the coins fly, so its input is locked until Finish.
  if (View()) View()->InputLock(true);
  // The map comes back once the coins have landed.
  Later(*this, kFlightSeconds, [this] { UIManager::Finish(*this); });
}

void LuckyWheelController::NoThanks() {
  // Once the wheel has spun, a late tap on the way out is ignored and the drawn prize can still be
  // claimed.
  if (isLuckyWheelSpinned) return;
  UIManager::Finish(*this);
}

// --- the second offer
// -------------------------------------------------------------------------------------------------

void SecondRewardedPanelView::Describe(Type<SecondRewardedPanelView>& type) {
  type.Base<BaseView<>>();
  type.Field("ClaimButton", &SecondRewardedPanelView::ClaimButton);
  type.Field("MessageText", &SecondRewardedPanelView::MessageText);
  type.Field("noThanksButton", &SecondRewardedPanelView::noThanksButton);
  type.Field("NoThanksView", &SecondRewardedPanelView::NoThanksView);
}

SecondRewardedPanelView::SecondRewardedPanelView() {
  RelayTaps(ClaimButton, OnClaimButtonClick);
  RelayTaps(noThanksButton, OnNoThanksButtonClick);
}

void SecondRewardedPanelController::Describe(Type<SecondRewardedPanelController>& type) {
  type.Base<Controller<SecondRewardedPanelView>>();
}

void SecondRewardedPanelController::Initialize() {
  Controller::Initialize();
  SetToUnmountOnClose = true;
  // The way out starts hidden and appears after three seconds, as on the wheel itself.
  if (View()) ResetView(View()->NoThanksView);
  Later(*this, 3.0f, [this] {
    if (View()) OpenView(View()->NoThanksView);
  });
}

void SecondRewardedPanelController::AddHandlers() {
  if (SecondRewardedPanelView* view = View()) {
    view->OnClaimButtonClick.Add(this, &SecondRewardedPanelController::Claim);
    view->OnNoThanksButtonClick.Add(this, &SecondRewardedPanelController::NoThanks);
  }
}

void SecondRewardedPanelController::Initialize(const std::string& infoKey, std::function<void()> onRewardedSuccess,
                                               std::function<void()> onCancel, RwType rwType) {
  if (SecondRewardedPanelView* view = View(); view && view->MessageText) {
    UtilityExtensions::CheckAndFixRTL(*view->MessageText, LocalizationManager::Get(infoKey, "Get another reward!"));
  }
  // The callbacks and the video type are only stored here; Claim and NoThanks use them later.
  rewardedSuccessCallback = std::move(onRewardedSuccess);
  cancelCallback = std::move(onCancel);
  doubleRwSender = rwType;
}

void SecondRewardedPanelController::Claim() {
  // Two flags with different lives: isWatching_ blocks taps while a video runs and is cleared by
  // the other callback, so the player can try again, while isDone_ is final and lets just one
  // outcome through.
  if (isWatching_ || isDone_) return;
  isWatching_ = true;
  const auto life = std::weak_ptr<const void>(LifeToken());
  play::WatchRewarded(
      [life, this] {
        if (life.expired() || isDone_) return;
        isDone_ = true;
        // Calls a local copy, which stays valid even if the member changes during the call. For
        // the wheel this reopens it before the panel finishes.
        if (auto callback = rewardedSuccessCallback) callback();
        UIManager::Finish(*this);
      },
      [life, this] {
        if (!life.expired()) isWatching_ = false;
      },
      doubleRwSender);
}

void SecondRewardedPanelController::NoThanks() {
  // Ignored during a video, so the offer can't be declined while its reward may still arrive.
  if (isDone_ || isWatching_) return;
  isDone_ = true;
  // Closed first: the callback's return to the map closes every idle popup.
  auto callback = cancelCallback;
  // The callback was copied to a local beforehand, so calling it afterwards does not depend on the
  // panel's members.
  UIManager::Finish(*this);
  if (callback) callback();
}

}  // namespace tessarel
