/*
 * Decides what the map shows next by walking ordered lists of phases. Level manager events are
 * handed to helper objects, and a later walk asks those helpers whether their phase holds. The
 * first phase that starts a screen ends the walk and leaves the map locked; the return to the map
 * begins the next walk, until one finds nothing more to show and unlocks it. The flag
 * autoStartLevel is carried between walks, so that the level's start panel comes after the other
 * screens. A shared clock and the first-login date are kept here too.
 */
#include "app/game/game_manager.h"

#include <algorithm>
#include <optional>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/screen_table.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_manager.h"
#include "app/startup/app_manager.h"
#include "commerce/after_splash_iap_offer_helper.h"
#include "commerce/conditional_iap_offer.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/time/utc_clock.h"
#include "device/rating/rate_manager.h"
#include "engine/platform/clock.h"
#include "engine/storage/preferences.h"
#include "meta/main_screen.h"
#include "meta/map/map_screen.h"
#include "meta/phase_helpers.h"
#include "profile/models/level.h"
#include "profile/profile_manager.h"

namespace tessarel {

TESSAREL_REGISTER(GameManager);

using Phase = MainScenePhase;

void GameManager::Describe(Type<GameManager>&) {}

// The order is the priority, since a walk stops at the first phase that starts. StartLevel stands
// last because it does not stop a walk: placed earlier, it would open the start panel and a later
// phase could still put its screen over it.
GameManager::GameManager()
    : checkOrderOnStart{Phase::IapOfferAfterSplash, Phase::DailyBonus},
      checkOrderOnMapOpen{Phase::MapAdvance, Phase::DailyMissedBonus,  Phase::DailyBonus,
                          Phase::Prodigy,    Phase::BonusLevel,        Phase::GiftBox,
                          Phase::LuckyWheel, Phase::EndGameCrossPromo, Phase::StartLevel},
      checkOrderOnMapButtonClick{Phase::EndGameCrossPromo, Phase::StartLevel} {}

GameManager::~GameManager() = default;

void GameManager::OnCreate() {
  // Made here and not in OnStart with the others, because TryPhase and OnUserImportFromCloud use
  // it without a null test.
  profileUpdateHelper_ = std::make_unique<ProfileUpdateHelper>();
  OnReady.Raise();
  IsReady = true;
  SetFirstLoginDateTime(Now());
}

void GameManager::OnDestroy() { SingletonBehaviour::OnDestroy(); }

void GameManager::OnStart() {
  UIManager::OnReturnToMap.Add(this, &GameManager::OnReturnToMap);
  MapController::AfterNewLevelOpened.Add(this, &GameManager::AfterNewLevelOpened);
  LevelManager::OnLevelComplete.Add(this, &GameManager::OnLevelComplete);
  LevelManager::OnAllLevelsCompleted.Add(this, &GameManager::OnAllLevelsCompleted);
  LevelManager::OnProdigyUnlocked.Add(this, &GameManager::OnProdigyUnlocked);
  LevelManager::OnGiftUnlocked.Add(this, &GameManager::OnGiftUnlocked);
  LevelManager::OnLuckyWheelUnlocked.Add(this, &GameManager::OnLuckyWheelUnlocked);
  LevelManager::OnSpecialLevelUnlocked.Add(this, &GameManager::OnSpecialLevelUnlocked);

  AdsManager::SetIsBannerForcedHidden(false);
  if (auto* ads = AdsManager::Instance()) ads->ShowBanner();
  // The values may be applied more than once in a run, which ApplyRemoteValues allows for by
  // testing the list before it inserts.
  RemoteConfigManager::NowAndWhenReady([self = Ref<GameManager>(this)] {
    if (self) self->ApplyRemoteValues();
  });

  mapAdvanceHelper_ = std::make_unique<MapAdvanceHelper>();
  leaderBoardHelper_ = std::make_unique<LeaderBoardHelper>();
  firstTimePlayHelper_ = std::make_unique<FirstTimePlayHelper>();
  // Has to come after mapAdvanceHelper_ is made: a gift, wheel or chapter event that reaches the
  // handlers below while the helper is null is dropped.
  const bool caughtUp = CatchUpOnLostMapMove();
  if (!firstTimePlayHelper_->IsFirstLevelPlayed()) {
    // A new player meets the first riddle before the map.
    firstTimePlayHelper_->InitiatePhase();
    // No walk is made here, so the flag waits for the first walk that reaches StartLevel.
    autoStartLevel = true;
    return;
  }
  if (auto* ui = UIManager::Instance()) ui->SetHeadGuiState(HeadGuiState::Main, false);
  if (!caughtUp) {
    ExecuteChecks(checkOrderOnStart);
    return;
  }
  // The phases the lost move would have walked come after the start's own, ending with the new level's start panel.
  auto phases = checkOrderOnStart;
  // DailyBonus is in both lists and is kept once, at its earlier place. With the lists as
  // constructed, the 2 start phases are followed by 8 more: MapAdvance, DailyMissedBonus, Prodigy,
  // BonusLevel, GiftBox, LuckyWheel, EndGameCrossPromo and StartLevel.
  for (const Phase phase : checkOrderOnMapOpen)
    if (std::find(phases.begin(), phases.end(), phase) == phases.end()) phases.push_back(phase);
  autoStartLevel = true;
  ExecuteChecks(phases);
}

void GameManager::ApplyRemoteValues() {
  AdsManager::SetAutoShowBannerAfterLoad(true);
  // Both phases go in at the front, the wheel first, so the gift box ends up before it: GiftBox,
  // LuckyWheel, EndGameCrossPromo, StartLevel. When the remote value is off, both are taken out
  // again and the last two remain.
  auto& list = checkOrderOnMapButtonClick;
  auto has = [&](Phase phase) { return std::find(list.begin(), list.end(), phase) != list.end(); };
  if (RemoteConfigManager::AdmostConfig().isPastGiftsAccessible) {
    if (!has(Phase::LuckyWheel)) list.insert(list.begin(), Phase::LuckyWheel);
    if (!has(Phase::GiftBox)) list.insert(list.begin(), Phase::GiftBox);
  } else {
    std::erase(list, Phase::LuckyWheel);
    std::erase(list, Phase::GiftBox);
  }
}

void GameManager::Success() {
  if (auto* levels = LevelManager::Instance()) levels->WinLevel(0);
}

void GameManager::Failure() {
  if (auto* levels = LevelManager::Instance()) levels->FailLevel();
}

DateTime GameManager::Now() {
  // The date is taken once; after that only the real-time clock moves it, so a change of the device's date or time
  // zone during the run cannot shift timed rewards.
  static std::optional<DateTime> start;
  static double startSeconds = 0;
  if (!start) {
    start = UtcNow();
    startSeconds = Clock().unscaledTime;
  }
  // TimeSpan counts in units of 100 nanoseconds, 10,000,000 to a second, so 2.5 seconds become
  // 25,000,000. Unscaled time is used because slowing or pausing the game must not slow the date.
  // Should the addition give no value, the start date is returned instead.
  const auto elapsed = static_cast<std::int64_t>((Clock().unscaledTime - startSeconds) * 10'000'000.0);
  return start->Add(TimeSpan{elapsed}).value_or(*start).ToLocal();
}

DateTime GameManager::FirstLoginDateTime() {
  auto& preferences = AppStorage::preferences();
  if (!preferences.Has(PlayerPrefFirstLoginTime)) PreferencesExt::SetDate(preferences, PlayerPrefFirstLoginTime, Now());
  return PreferencesExt::GetDate(preferences, PlayerPrefFirstLoginTime, Now());
}

void GameManager::SetFirstLoginDateTime(const DateTime& value) {
  // Without attached storage the date is not kept, and no error is reported.
  if (!AppStorage::IsAttached()) return;
  auto& preferences = AppStorage::preferences();
  if (!preferences.Has(PlayerPrefFirstLoginTime)) PreferencesExt::SetDate(preferences, PlayerPrefFirstLoginTime, value);
}

DailyBonusHelper& GameManager::DailyHelper() {
  // Made on first use and not replaced afterwards, so the returned reference holds as long as the
  // game manager does.
  if (!dailyHelper_) dailyHelper_ = std::make_unique<DailyBonusHelper>();
  return *dailyHelper_;
}

FreeMapRewardVersionHelper& GameManager::FreeMapRewardVersion() {
  if (!freeMapRewardVersionHelper_) freeMapRewardVersionHelper_ = std::make_unique<FreeMapRewardVersionHelper>();
  return *freeMapRewardVersionHelper_;
}

void GameManager::LockMap(bool locked) {
  if (auto* ui = UIManager::Instance(); ui && ui->MainScreen()) ui->MainScreen()->InputLock(locked);
}

// The lock is taken before the first condition is tested and given back only when the walk reaches
// its end. A phase that stops the walk therefore leaves the map locked, and it is a later walk,
// begun when its screen hands back, that frees it. An empty list just locks and unlocks.
void GameManager::ExecuteChecks(const std::vector<MainScenePhase>& list) {
  LockMap(true);
  // The list may change while a phase runs (remote values arrive), so the walk goes over a copy.
  const auto phases = list;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const Phase phase : phases) {
    if (TryPhase(phase)) {
      // The phase's screen returns to the map later, which walks the map-open list; that one ends with the start panel.
      autoStartLevel = true;
      return;
    }
  }
  LockMap(false);
}

namespace {

/// The screen a stopping phase opens; a phase whose screen this build lacks is passed over, since the placeholder that
/// would stand in for it never returns to the map and the map would stay locked.
std::optional<GuiState> ScreenOf(MainScenePhase phase) {
  switch (phase) {
    case MainScenePhase::DailyBonus:
      return GuiState::DailyBonus;
    case MainScenePhase::DailyMissedBonus:
      return GuiState::DailyMissedBonus;
    case MainScenePhase::Prodigy:
      return GuiState::Prodigy;
    case MainScenePhase::LuckyWheel:
      return GuiState::LuckyWheel;
    case MainScenePhase::LeaderBoard:
      return GuiState::LeaderBoard;
    case MainScenePhase::GiftBox:
      return GuiState::GiftBox;
    case MainScenePhase::BonusLevel:
      return GuiState::SpecialLevelIntro;
    case MainScenePhase::EndGameCrossPromo:
      return GuiState::EndGameCrossPromo;
    case MainScenePhase::IapOfferAfterSplash:
      return GuiState::IapOffer;
    // MapAdvance and StartLevel come here: they open no screen of this table, so TryPhase goes
    // straight to their conditions.
    default:
      return std::nullopt;
  }
}

}  // namespace

// Returning true is a promise that something will lead to another walk, since the map stays locked
// until then. Returning false lets the walk go on, even where the phase has done some work, as
// MapAdvance and StartLevel may.
bool GameManager::TryPhase(MainScenePhase phase) {
  if (const auto screen = ScreenOf(phase); screen && !ScreenTable::Find(*screen)) return false;
  switch (phase) {
    case Phase::DailyBonus:
      if (!DailyHelper().IsDailyBonusReady()) return false;
      DailyHelper().InitiateDailyBonusPhase();
      return true;
    case Phase::DailyMissedBonus:
      if (!DailyHelper().IsDailyMissedRewardReadyToOffer()) return false;
      DailyHelper().InitiateDailyMissedRewardPhase();
      return true;
    case Phase::Prodigy:
      if (!mapAdvanceHelper_ || !mapAdvanceHelper_->IsNewProdigyOpened()) return false;
      mapAdvanceHelper_->InitiateProdigyPhase();
      return true;
    case Phase::LuckyWheel:
      if (!mapAdvanceHelper_ || !mapAdvanceHelper_->IsLuckyWheelOpened()) return false;
      mapAdvanceHelper_->InitiateLuckyWheelPhase();
      return true;
    case Phase::LeaderBoard:
      if (!leaderBoardHelper_ || !leaderBoardHelper_->IsLeaderBoardTime()) return false;
      leaderBoardHelper_->InitiateLeaderBoard();
      return true;
    case Phase::GiftBox:
      if (!mapAdvanceHelper_ || !mapAdvanceHelper_->IsNewGiftOpened()) return false;
      mapAdvanceHelper_->InitiateGiftBoxPhase();
      return true;
    case Phase::BonusLevel:
      if (!mapAdvanceHelper_ || !mapAdvanceHelper_->IsBonusLevelUnlocked()) return false;
      mapAdvanceHelper_->InitiateBonusLevelUnlockPhase();
      return true;
    case Phase::MapAdvance:
      // Tested before the new level, so that the move on the map does not run on a profile that is
      // about to be replaced.
      if (profileUpdateHelper_->IsProfileUpdated()) {
        // A late cloud profile is applied first; the move to a new level waits for a later walk.
        profileUpdateHelper_->InitiatePhase();
        return false;
      }
      if (!mapAdvanceHelper_ || !mapAdvanceHelper_->IsNewLevelOpened()) return false;
      mapAdvanceHelper_->InitiateNewLevelOpenPhase();
      return true;
    case Phase::EndGameCrossPromo:
      if (!mapAdvanceHelper_ || !mapAdvanceHelper_->IsEndGameCrossPromoTime()) return false;
      mapAdvanceHelper_->InitiateEndGameCrossPromoPhase();
      return true;
    case Phase::IapOfferAfterSplash: {
      AfterSplashIapOfferHelper* offers = AppManager::IapOfferHelper.get();
      if (!offers || offers->ActiveOffer == OfferType::None) return false;
      // Copied before the field is cleared, as the screen still needs to know which offer to show.
      const OfferType offer = offers->ActiveOffer;
      // Cleared before the screen can close, so that the walk after it does not open the offer again.
      offers->ActiveOffer = OfferType::None;
      auto* ui = UIManager::Instance();
      if (auto* screen = ui ? ui->SetGuiStateAs<ConditionalIapOfferController>(GuiState::IapOffer) : nullptr)
        screen->Initialize(offer, [] {
          if (AfterSplashIapOfferHelper* helper = AppManager::IapOfferHelper.get())
            helper->ActiveOffer = OfferType::None;
        });
      return true;
    }
    case Phase::StartLevel:
      // The flag is used up by one walk, so returning to the map again does not reopen the panel
      // by itself. False is returned even after the panel was opened: the walk then ends and
      // unlocks the map behind it.
      if (autoStartLevel) {
        autoStartLevel = false;
        auto* profile = ProfileManager::Instance();
        auto* levels = LevelManager::Instance();
        if (profile && levels) levels->OpenLevelStartPanel(profile->Get<std::int32_t>("LevelIndex"));
      }
      return false;
    default:
      return false;
  }
}

// A level that was already open only needs the walk. The leader board check and the rating prompt
// belong to a first opening, and they get level 0 when the profile is not ready.
void GameManager::AfterNewLevelOpened(bool isFirstOpen) {
  if (!isFirstOpen) {
    ExecuteChecks(checkOrderOnMapOpen);
    return;
  }
  int openedLevel = 0;
  if (auto* profile = ProfileManager::Instance(); profile && profile->IsReady())
    openedLevel = profile->Get<std::int32_t>("OpenedLevel");
  if (leaderBoardHelper_) leaderBoardHelper_->CheckForLeaderBoardCase(openedLevel);
  // When the rating prompt takes over, the map walk waits for it to hand back.
  const bool ratingTakesOver = RateManager::OnLevelOpen(openedLevel, [self = Ref<GameManager>(this)] {
    if (self) self->ExecuteChecks(self->checkOrderOnMapOpen);
  });
  if (!ratingTakesOver) ExecuteChecks(checkOrderOnMapOpen);
}

void GameManager::OnMapButtonClick(int levelNo) {
  // Done before the walk, so that a gift or wheel unlocked by this level can be offered in the
  // same walk when the remote values have put those phases in the list.
  if (auto* levels = LevelManager::Instance()) {
    levels->CheckGiftToUnlockOnReturn(levelNo);
    levels->CheckLuckyWheelToUnlockOnReturn(levelNo);
  }
  autoStartLevel = true;
  ExecuteChecks(checkOrderOnMapButtonClick);
}

void GameManager::OnUserImportFromCloud(UserModelPtr importedUser) {
  // The profile waits for a walk that includes MapAdvance. The map-open list has it; the list for
  // level buttons does not, so a tap on a level leaves the import waiting.
  profileUpdateHelper_->TriggerProfileUpdate(std::move(importedUser));
}

void GameManager::OnLevelComplete(int levelNo) {
  // Stays false when there is no profile or no list, and the win then counts as a first one. If
  // level 7 is not yet in "PassedLevels" when the event arrives, the helper gets 7 and true; on a
  // replay it gets 7 and false.
  bool passedBefore = false;
  if (auto* profile = ProfileManager::Instance()) {
    const auto passed = profile->Get<LevelList>("PassedLevels");
    if (passed)
      passedBefore = std::any_of(passed->begin(), passed->end(), [&](const Level& l) { return l.LN == levelNo; });
  }
  if (mapAdvanceHelper_) mapAdvanceHelper_->TriggerNewLevelOpen(levelNo, !passedBefore);
}

bool GameManager::CatchUpOnLostMapMove() {
  auto* profile = ProfileManager::Instance();
  auto* levels = LevelManager::Instance();
  if (!profile || !profile->IsReady() || !levels) return false;
  const auto current = profile->Get<std::int32_t>("LevelIndex");
  const auto opened = profile->Get<std::int32_t>("OpenedLevel");
  // Only a gap of exactly one is a lost move. With "LevelIndex" 7 and "OpenedLevel" 8 the check
  // goes on; a player who went back to level 3 with 12 open is left there.
  if (current + 1 != opened) return false;
  auto holds = [&](const char* key) {
    const auto list = profile->Get<LevelList>(key);
    return list && std::any_of(list->begin(), list->end(), [&](const Level& l) { return l.LN == current; });
  };
  // The level must also have been passed or skipped; otherwise the player stays on it.
  if (!holds("PassedLevels") && !holds("SkippedLevels")) return false;
  // Set before any walk, because StartLevel reads "LevelIndex" to choose the panel: in the example
  // it opens level 8, not 7.
  profile->Set("LevelIndex", ModelValue(opened));
  levels->CheckGiftToUnlockOnReturn(opened);
  levels->CheckLuckyWheelToUnlockOnReturn(opened);
  levels->CheckBonusAtLevel(opened);
  return true;
}

void GameManager::OnAllLevelsCompleted() {
  if (mapAdvanceHelper_) mapAdvanceHelper_->TriggerAllLevelsFinished();
}

// Its parameter is that of the level manager's event, which it is added to as a member function.
void GameManager::OnProdigyUnlocked(MapCharacterInfo character) {  // NOLINT(performance-unnecessary-value-param)
  if (mapAdvanceHelper_) mapAdvanceHelper_->TriggerNewProdigy(character);
}

void GameManager::OnGiftUnlocked(Gift gift, int giftLevel) {
  // No walk is started from here. The helper is told, and TryPhase asks it when the map is next
  // walked.
  if (mapAdvanceHelper_) mapAdvanceHelper_->TriggerGiftPhase(gift, giftLevel);
}

void GameManager::OnLuckyWheelUnlocked(int levelNo) {
  if (mapAdvanceHelper_) mapAdvanceHelper_->TriggerLuckyWheel(levelNo);
}

void GameManager::OnSpecialLevelUnlocked() {
  if (mapAdvanceHelper_) mapAdvanceHelper_->TriggerBonusLevelUnlocked();
}

}  // namespace tessarel
