/*
 * Runs two popups over the run's daily-bonus helper: a calendar of seven days, and an offer of one
 * missed day for a rewarded video. In each, AddHandlers loads the config and subscribes to the
 * model, and OnStart fetches the helper and puts its day through the model's callback, which fills
 * the tiles. A claim works out the coins before the helper records it, then raises the day's tile,
 * flies the coins and closes on a timer. Without a helper the calendar still draws but grants
 * nothing, and the missed-day offer closes at once.
 */
#include "meta/rewards/daily_bonus_screens.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/ads_manager.h"
#include "app/game/game_manager.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/screens/game/play_context.h"
#include "app/screens/win/reward_animation.h"
#include "core/config/config_assets.h"
#include "core/runtime/game_runtime.h"
#include "device/localization/localization_manager.h"
#include "device/localization/localized_view.h"
#include "device/localization/right_to_left_text.h"
#include "device/screens/art_picture.h"
#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/node_tweens.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "meta/phases/daily_bonus_helper.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(BonusDayItemInfoController);
TESSAREL_REGISTER(BonusDayItemController);
TESSAREL_REGISTER(DailyBonusView);
TESSAREL_REGISTER(DailyBonusController);
TESSAREL_REGISTER(DailyMissedBonusView);
TESSAREL_REGISTER(DailyMissedBonusController);
TESSAREL_SCREEN(GuiState::DailyBonus, DailyBonusController, GuiOpening::CloseTopPush);
TESSAREL_SCREEN(GuiState::DailyMissedBonus, DailyMissedBonusController, GuiOpening::Push);

namespace {

// Scene references may be unset, so an empty one is skipped here instead of at each call.
void Show(const Ref<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetText(const Ref<ui::Label>& label, const std::string& text) {
  if (label) UtilityExtensions::CheckAndFixRTL(*label, text);
}

// Gives null when the runtime is detached or no ready game manager is found, so the callers test
// the pointer before they use it.
DailyBonusHelper* TheHelper() {
  // Only the game manager of the main scene keeps the run's helper; none is made for a screen shown alone.
  GameManager* game = GameRuntime::IsAttached() && GameManager::IsReady
                          ? GameRuntime::scene().FindObjectOfType<GameManager>(false)
                          : nullptr;
  return game ? &game->DailyHelper() : nullptr;
}

// A profile that exists but is not ready counts as absent, so no balance is read from it.
ProfileManager* ReadyProfile() {
  ProfileManager* profile = GameRuntime::IsAttached() ? ProfileManager::Instance() : nullptr;
  return profile && profile->IsReady() ? profile : nullptr;
}

// Adds up the coin rewards alone, since only coins fly: Coin 50, some other reward and Coin 25
// give 75. A day with no rewards gives 0, which FlyRewardCoins ignores.
std::int32_t CoinsOf(const std::optional<std::vector<BonusDayItemInfoModel>>& rewards) {
  std::int32_t coins = 0;
  if (rewards) {
    for (const auto& reward : *rewards) {
      if (reward.RewardType == DailyRewardType::Coin) coins += reward.Amount;
    }
  }
  return coins;
}

}  // namespace

void FlyRewardCoins(std::int32_t coins) {
  // A day without coin rewards, or a claim that found nothing due, ends here.
  if (coins <= 0) return;
  // Over whatever shows, outside the stacks, so that its end re-opens nothing; the coins are already granted, so a
  // fly-in that cannot open changes nothing.
  if (UIManager* ui = UIManager::Instance()) {
    if (auto* flyIn = ui->Open<RewardAnimationController>()) flyIn->Initialize(coins);
  }
}

void RaiseToCentre(Node& node) {
  node.SetAsLastSibling();
  // Both tweens start together and last 1 s, so they are over before either screen closes, at 2.0
  // or 2.5 s.
  tween::MoveLocal(node, glm::vec3(0), 1.0f);
  tween::Scale(node, glm::vec3(1.5f, 1.5f, 1.0f), 1.0f)->SetEase(motion::Ease::InCubic);
}

// --- day tiles
// --------------------------------------------------------------------------------------------------------

void BonusDayItemInfoController::Describe(Type<BonusDayItemInfoController>& type) {
  type.Field("titleTexts", &BonusDayItemInfoController::titleTexts);
  type.Field("amountTexts", &BonusDayItemInfoController::amountTexts);
  type.Field("rewardIcons", &BonusDayItemInfoController::rewardIcons);
}

// Fills the slots by position: reward k goes to icon k, amount k and title k, and is skipped
// wherever that slot is empty or past the end of its list. With three rewards and two slots the
// third stays in Rewards but shows nowhere. Slots beyond the last reward are left as they were.
void BonusDayItemInfoController::Initialize(const DailyBonusConfig& config, std::int32_t day) {
  Rewards = config.GetReward(day).value_or(std::vector<BonusDayItemInfoModel>{});
  auto* localized = node().Get<AutoLocalizedView>();
  for (std::size_t k = 0; k < Rewards.size(); ++k) {
    const BonusDayItemInfoModel& reward = Rewards[k];
    if (k < rewardIcons.size() && rewardIcons[k])
      rewardIcons[k]->SetPicture(NamedPicture(config.GetIcon(reward.RewardType)));
    if (k < amountTexts.size()) SetText(amountTexts[k], fmt::format("+{}", reward.Amount));
    if (k >= titleTexts.size() || !titleTexts[k]) continue;
    // Written now, and kept on the language by the view when the list has not shown yet.
    SetText(titleTexts[k], LocalizationManager::Get(reward.RewardKey, reward.RewardKey));
    if (!localized) continue;
    auto& items = localized->LocalizedTexts;
    // Initialize may run again on the same list, so an entry is added only when no entry has both
    // this label and this key; otherwise the list would grow with each redraw.
    const bool listed = std::any_of(items.begin(), items.end(), [&](const LocalizedItem& item) {
      return item.Value.Get() == titleTexts[k].Get() && item.Key == reward.RewardKey;
    });
    if (!listed) items.push_back(LocalizedItem{reward.RewardKey, titleTexts[k]});
  }
}

void BonusDayItemController::Describe(Type<BonusDayItemController>& type) {
  type.Field("dayText", &BonusDayItemController::dayText);
  type.Field("giftIcon", &BonusDayItemController::giftIcon);
  type.Field("activeItemGroup", &BonusDayItemController::activeItemGroup);
  type.Field("doneItemGroup", &BonusDayItemController::doneItemGroup);
  type.Field("itemInfoController", &BonusDayItemController::itemInfoController);
  type.Field("dayIndex", &BonusDayItemController::dayIndex);
}

void BonusDayItemController::Initialize(const DailyBonusConfig& config, std::int32_t day, std::int32_t activeDay) {
  // Set before RefreshDayText, which writes nothing while dayIndex is 0.
  dayIndex = day;
  // Filled before its group first shows, so that the list's localised view binds the titles.
  if (itemInfoController) itemInfoController->Initialize(config, day);
  // With activeDay 3, day 2 shows its rewards and the done mark, day 3 its rewards alone, and day
  // 4 only the gift.
  Show(giftIcon, day > activeDay);
  Show(activeItemGroup, day <= activeDay);
  Show(doneItemGroup, day < activeDay);
  RefreshDayText();
}

void BonusDayItemController::OnEnable() {
  LocalizationManager::OnLanguageChange().Add(Callback<>(this, &BonusDayItemController::RefreshDayText));
}

void BonusDayItemController::OnDisable() {
  LocalizationManager::OnLanguageChange().Remove(Callback<>(this, &BonusDayItemController::RefreshDayText));
}

// Runs from Initialize and on a language change while the tile is enabled. The guard keeps a tile
// that has no day yet from showing a text for day 0.
void BonusDayItemController::RefreshDayText() {
  if (dayIndex > 0) SetText(dayText, LocalizationManager::LocalizedDayText(dayIndex));
}

// --- the calendar
// -----------------------------------------------------------------------------------------------------

void DailyBonusView::Describe(Type<DailyBonusView>& type) {
  type.Base<BaseView<>>();
  type.Field("exitButton", &DailyBonusView::exitButton);
  type.Field("dayButtons", &DailyBonusView::dayButtons);
  type.Field("claimButton", &DailyBonusView::claimButton);
  type.Field("coinText", &DailyBonusView::coinText);
}

// RemoveHandlers walks the same buttons; a button added to one of the two must be added to the
// other.
void DailyBonusView::AddHandlers() {
  if (exitButton) exitButton->clicked.Add(this, &DailyBonusView::Clicked);
  if (claimButton) claimButton->clicked.Add(this, &DailyBonusView::Clicked);
  for (const auto& button : dayButtons) {
    if (button) button->clicked.Add(this, &DailyBonusView::Clicked);
  }
}

void DailyBonusView::RemoveHandlers() {
  if (exitButton) exitButton->clicked.Remove(this, &DailyBonusView::Clicked);
  if (claimButton) claimButton->clicked.Remove(this, &DailyBonusView::Clicked);
  for (const auto& button : dayButtons) {
    if (button) button->clicked.Remove(this, &DailyBonusView::Clicked);
  }
}

void DailyBonusController::Describe(Type<DailyBonusController>& type) {
  type.Base<Controller<DailyBonusView>>();
  type.Field("dayItems", &DailyBonusController::dayItems);
  type.Field("vfx", &DailyBonusController::vfx);
}

void DailyBonusController::AddHandlers() {
  // Loaded before the subscription, because OnDay needs the config to fill the tiles.
  if (!config) config = XwUtility::LoadConfig<DailyBonusConfig>();
  Model().Subscribe(DailyBonusModel::Day, BaseModel::ModelCallback(this, &DailyBonusController::OnDay));
  if (DailyBonusView* view = View()) view->OnClaimClick.Add(this, &DailyBonusController::Claim);
}

void DailyBonusController::OnStart() {
  dailyHelper = TheHelper();
  // Setting the day leads to OnDay, which draws the calendar. Without a helper the model keeps its
  // first value, day 1.
  if (dailyHelper) Model().Set(DailyBonusModel::Day, ModelValue(dailyHelper->LastReward()));
  ShowCoins();
}

void DailyBonusController::OnDay(bool, const ModelValue& value) {
  // A day of 0 is drawn as 1 and a day of 9 as 7, which keeps the active day inside the run.
  const std::int32_t activeDay = std::clamp(value.As<std::int32_t>(), 1, 7);
  if (config) {
    for (std::size_t i = 0; i < dayItems.size(); ++i) {
      // The lists count from 0 and days from 1, so the tile at index 2 is day 3.
      if (dayItems[i]) dayItems[i]->Initialize(*config, static_cast<std::int32_t>(i) + 1, activeDay);
    }
  }
  if (DailyBonusView* view = View()) {
    for (std::size_t i = 0; i < view->dayButtons.size(); ++i) {
      // Only the active day's button can be tapped: for day 3 that is index 2.
      if (view->dayButtons[i]) view->dayButtons[i]->SetInteractable(static_cast<std::int32_t>(i) == activeDay - 1);
    }
  }
}

// Leaves the label alone when there is no view or no ready profile, so the last balance stays
// visible.
void DailyBonusController::ShowCoins() {
  DailyBonusView* view = View();
  if (const ProfileManager* profile = ReadyProfile(); view && profile) {
    SetText(view->coinText, std::to_string(profile->Get<std::int32_t>("Coin")));
  }
}

void DailyBonusController::Claim() {
  if (isClaimed) return;
  // Set before anything else, because every button of the view leads here and a second tap must
  // not claim again.
  isClaimed = true;
  DailyBonusView* view = View();
  if (view) view->InputLock(true);
  for (const auto& effect : vfx) {
    if (!effect) continue;
    // Switching the effect off first makes the next line a real change, so an effect that was
    // already on starts again.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  // The tile to raise is found from the model's day, clamped as in OnDay, while the coins below go
  // by the helper's own day.
  const std::int32_t day = std::clamp(Model().Get<std::int32_t>(DailyBonusModel::Day), 1, 7);
  // Worked out before ClaimPrize, so the sum describes the state the claim is made from. Nothing
  // due gives 0, and then no coins fly.
  const std::int32_t coins = config && dailyHelper && dailyHelper->AvailableReward() > 0
                                 ? CoinsOf(config->GetReward(dailyHelper->LastReward()))
                                 : 0;
  if (dailyHelper && config) dailyHelper->ClaimPrize(*config);
  // Days count from 1, so day 7 needs at least seven buttons and takes index 6.
  if (view && static_cast<std::size_t>(day) <= view->dayButtons.size()) {
    if (const auto& button = view->dayButtons[static_cast<std::size_t>(day) - 1]) RaiseToCentre(button->node());
  }
  FlyRewardCoins(coins);
  // The balance catches up as the coins land.
  Later(*this, 1.4f, [this] { ShowCoins(); });
  // CloseDelay has to stay above the 1.4 s of the balance update, or the screen would finish
  // before the new balance shows.
  Later(*this, CloseDelay, [this] { UIManager::Finish(*this); });
}

// --- the missed day
// ---------------------------------------------------------------------------------------------------

void DailyMissedBonusView::Describe(Type<DailyMissedBonusView>& type) {
  type.Base<BaseView<>>();
  type.Field("CursorDayText", &DailyMissedBonusView::CursorDayText);
  type.Field("DaySevenText", &DailyMissedBonusView::DaySevenText);
  type.Field("CursorPosition", &DailyMissedBonusView::CursorPosition);
  type.Field("CursorPositions", &DailyMissedBonusView::CursorPositions);
  type.Field("DayNumbers", &DailyMissedBonusView::DayNumbers);
  type.Field("MissingRewardsText", &DailyMissedBonusView::MissingRewardsText);
  type.Field("InfoText", &DailyMissedBonusView::InfoText);
  type.Field("claimButton", &DailyMissedBonusView::claimButton);
  type.Field("exitButton", &DailyMissedBonusView::exitButton);
}

// The controller listens to these two events rather than to the buttons themselves.
DailyMissedBonusView::DailyMissedBonusView() {
  RelayTaps(exitButton, OnExitButtonClick);
  RelayTaps(claimButton, OnClaimButtonClick);
}

void DailyMissedBonusController::Describe(Type<DailyMissedBonusController>& type) {
  type.Base<Controller<DailyMissedBonusView>>();
  type.Field("dayItems", &DailyMissedBonusController::dayItems);
}

void DailyMissedBonusController::AddHandlers() {
  if (!config) config = XwUtility::LoadConfig<DailyBonusConfig>();
  if (DailyMissedBonusView* view = View()) {
    view->OnExitButtonClick.Add(this, &DailyMissedBonusController::Exit);
    view->OnClaimButtonClick.Add(this, &DailyMissedBonusController::Claim);
  }
  Model().Subscribe(DailyMissedBonusModel::MissedRewardDay,
                    BaseModel::ModelCallback(this, &DailyMissedBonusController::OnMissedDay));
}

void DailyMissedBonusController::OnStart() {
  dailyHelper = TheHelper();
  // No helper counts as no missed day: 0 reaches OnMissedDay, which closes the popup.
  const ModelValue day(dailyHelper ? dailyHelper->MissedReward() : 0);
  // The model tells only of a change, and its first value may already be the day.
  if (Model().Get<std::int32_t>(DailyMissedBonusModel::MissedRewardDay) == day.As<std::int32_t>()) {
    // Missed day 1 takes this path, because the model starts at 1; other days differ from it and
    // go through Set.
    OnMissedDay(false, day);
  } else {
    Model().Set(DailyMissedBonusModel::MissedRewardDay, day);
  }
}

void DailyMissedBonusController::OnMissedDay(bool initial, const ModelValue& value) {
  // An initial call would carry the model's starting value and not the helper's day, so it draws
  // nothing.
  if (initial) return;
  const std::int32_t day = value.As<std::int32_t>();
  if (day == 0) {
    UIManager::Finish(*this);
    return;
  }
  // Kept for Claimed, which raises this day's list whatever the helper reports by then.
  shownDay_ = day;
  DailyMissedBonusView* view = View();
  for (std::size_t k = 0; k < dayItems.size(); ++k) {
    const auto& list = dayItems[k];
    if (!list) continue;
    if (config) list->Initialize(*config, static_cast<std::int32_t>(k) + 1);
    // dayItems is indexed from day 1 but DayNumbers by the day number itself: for day 3,
    // dayItems[2] is the one list shown and DayNumbers[3] the one label hidden, as the cursor text
    // names that day.
    list->node().SetActive(static_cast<std::int32_t>(k) + 1 == day);
    if (view && k < view->DayNumbers.size() && view->DayNumbers[k]) {
      view->DayNumbers[k]->node().SetActive(static_cast<std::int32_t>(k) != day);
    }
  }
  if (!view) return;
  SetText(view->CursorDayText, LocalizationManager::LocalizedDayText(day));
  SetText(view->DaySevenText, LocalizationManager::LocalizedDayText(7));
  // Indexed by the day itself, so day 7 needs eight entries; with fewer the cursor stays where it
  // is.
  if (view->CursorPosition && day >= 0 && static_cast<std::size_t>(day) < view->CursorPositions.size()) {
    view->CursorPosition->SetAnchoredPosition(view->CursorPositions[static_cast<std::size_t>(day)]);
  }
  // On day 7 the cursor text already names that day, so the fixed label would repeat it.
  if (view->DaySevenText) view->DaySevenText->node().SetActive(day != 7);
}

// While isClaimed is set, a second tap starts no other video and Exit does nothing. A failed video
// clears it, so the player can try again or leave.
void DailyMissedBonusController::Claim() {
  if (isClaimed) return;
  isClaimed = true;
  // The popup may be gone when the video ends, so each callback tests a weak life token before it
  // touches this object.
  play::WatchRewarded(
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (!life.expired()) Claimed();
      },
      [life = std::weak_ptr<const void>(LifeToken()), this] {
        if (!life.expired()) isClaimed = false;
      },
      RwType::DailyMissed);
}

void DailyMissedBonusController::Claimed() {
  // A video pays once, whatever its callbacks do.
  if (isPaid_) return;
  isPaid_ = true;
  const std::int32_t day = shownDay_;
  // Read before ClaimMissedPrize for the same reason as in the calendar's Claim.
  const std::int32_t coins = config && dailyHelper && dailyHelper->MissedReward() > 0
                                 ? CoinsOf(config->GetReward(dailyHelper->MissedReward()))
                                 : 0;
  if (dailyHelper && config) dailyHelper->ClaimMissedPrize(*config);
  if (DailyMissedBonusView* view = View()) {
    if (view->MissingRewardsText) view->MissingRewardsText->node().SetActive(false);
    if (view->InfoText) view->InfoText->node().SetActive(false);
    if (view->claimButton) view->claimButton->SetInteractable(false);
  }
  if (day >= 1 && static_cast<std::size_t>(day) <= dayItems.size()) {
    if (const auto& list = dayItems[static_cast<std::size_t>(day) - 1]) RaiseToCentre(list->node());
  }
  FlyRewardCoins(coins);
  // isClaimed stays set after the payment, so Exit is dead and this timer is what closes the
  // popup.
  Later(*this, CloseDelay, [this] { UIManager::Finish(*this); });
}

// Ignored while a video is pending, so its reward still finds the popup open.
void DailyMissedBonusController::Exit() {
  if (isClaimed) return;
  UIManager::Finish(*this);
}

}  // namespace tessarel
