/*
 * Runs one level at a time, from the map or from a bonus chapter: it picks the question, loads it
 * through the pool, activates the instance, and turns a win, failure or skip into screens, saved
 * progress and unlock events. Chapter mode must be set before UpdateCurrentLevel, because level
 * keys depend on it. Delayed results are routines that carry the attempt number they began with
 * and stop once attempt_ has moved on. The flags isGamePlayActive_, winPending_ and levelEnded_
 * decide which results still count.
 */
#include "app/levels/level_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/ads_manager.h"
#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/config/variant_helpers.h"
#include "app/gui/ui_manager.h"
#include "app/levels/level_pool.h"
#include "app/levels/level_remote_config.h"
#include "app/screens/game/game_screen.h"
#include "app/screens/game/level_start_panel.h"
#include "app/screens/win/success_fail_controller.h"
#include "commerce/conditional_iap_offer.h"
#include "core/assets/asset_store.h"
#include "core/config/config_assets.h"
#include "core/logging/logger.h"
#include "core/runtime/app_storage.h"
#include "device/localization/localization_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/storage/preferences.h"
#include "engine/ui/render_system.h"
#include "meta/main_screen.h"
#include "meta/map/map_characters_config.h"
#include "meta/map/map_config.h"
#include "meta/map/map_gifts_config.h"
#include "meta/screens/bonus_screens.h"
#include "profile/profile_manager.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(LevelManager);

namespace {

Logger& Log() { return Logging::GetLogger("LevelManager"); }

UIManager* Ui() { return UIManager::Instance(); }

GameScreenController* GameScreen() {
  UIManager* ui = Ui();
  return ui ? ui->GameScreen() : nullptr;
}

/// Opens a state's screen and gives its controller as T; null (logged) when none, or another kind, opened.
template <class T>
T* Open(GuiState state) {
  UIManager* ui = Ui();
  Controller<>* opened = ui ? ui->SetGuiState(state) : nullptr;
  T* controller = dynamic_cast<T*>(opened);
  if (!controller) Log().Error("Could not set the state to {0}", EnumName(state));
  return controller;
}

void ReturnToMapNow() {
  if (UIManager* ui = Ui()) ui->ReturnToMap();
}

/// The profile once it has loaded; before that its keys do not exist yet.
ProfileManager* Profile() {
  ProfileManager* profile = ProfileManager::Instance();
  return profile && profile->IsReady() ? profile : nullptr;
}

// This name goes into level keys, question lookups, analytics and stored preferences, so renaming
// a category's enumeration name also changes the keys under which its unlock and promotion are
// saved.
std::string ChapterName(BonusCategory category) { return EnumName(category); }

}  // namespace

void LevelManager::Describe(Type<LevelManager>&) {}

// The pool gets a function rather than a node: the level root is looked up whenever the pool asks,
// and the answer is null while there is no game screen.
LevelManager::LevelManager()
    : giftBoxVariantHelper_(std::make_unique<GiftBoxVariantHelper>()),
      conditionalOfferHelper_(std::make_unique<ConditionalIapOfferHelper>()),
      levelPool_(std::make_unique<LevelPool>([] {
        GameScreenController* screen = GameScreen();
        return screen ? screen->LevelRoot() : nullptr;
      })) {
  LevelPool::OnLevelLoadFailed().Add(Callback<const std::string&>(this, &LevelManager::OnPoolGaveUp));
}

LevelManager::~LevelManager() = default;

void LevelManager::OnDestroy() {
  LevelPool::OnLevelLoadFailed().Remove(Callback<const std::string&>(this, &LevelManager::OnPoolGaveUp));
  // This subscription exists only while a level is awaited, and destruction may fall into such a
  // wait.
  LevelPool::OnLevelLoaded().Remove(Callback<const std::string&>(this, &LevelManager::OnLevelLoaded));
  UIManager::OnHeadGuiStateChange.Remove(this, &LevelManager::OnHeadGuiStateChange);
  SingletonWrapper<LevelManager>::OnDestroy();
}

// Start ----------------------------------------------------------------------------------------------------------

void LevelManager::Initialize(IBaseManagerService*) {
  mapGiftsConfig_ = XwUtility::LoadConfig<MapGiftsConfig>();
  specialChapterConfig_ = XwUtility::LoadConfig<SpecialChapterConfig>();
  if (specialChapterConfig_) specialChapterConfig_->Validate();

  if (ProfileManager* profile = ProfileManager::Instance()) {
    profile->WhenReady([this, life = LifeToken()](InitializationResult) {
      // The callback can run after this manager has been destroyed. The token tells, and nothing
      // of `this` may be touched before the check.
      if (life.expired()) return;
      if (ProfileManager* ready = ProfileManager::Instance())
        ready->Subscribe("OpenedLevel", BaseModel::ModelCallback(LifeToken(), [this](bool, const ModelValue& value) {
                           // A null value is no opened level. Ignoring it keeps openedLevelKnown_
                           // false, so NextProdigy goes on giving null instead of a character for
                           // a made-up level.
                           if (!value.IsNull()) OnOpenedLevel(value.As<std::int32_t>());
                         }));
    });
  }
  RemoteConfigManager::NowAndWhenReady([this, life = LifeToken()] {
    if (life.expired()) return;
    if (const AdmostRemoteConfig* remote = &RemoteConfigManager::AdmostConfig())
      giftBoxVariantHelper_->SetGiftVersionConfig(remote->mapGiftboxVersion, remote->isMultipleGiftBoxEnabled);
  });
  UIManager::OnHeadGuiStateChange.Add(this, &LevelManager::OnHeadGuiStateChange);
  ProfileManager::OnUserUpdate().Add(
      Callback<const UserModelPtr&>(LifeToken(), [this](const UserModelPtr&) { OnUserUpdate(); }));
}

void LevelManager::WhenReady(std::function<void(InitializationResult)>) {}

void LevelManager::OnOpenedLevel(int openedLevel) {
  lastOpenedLevelNo_ = openedLevel;
  openedLevelKnown_ = true;
}

// The chapter lists depend on the profile's opened level, so they are dropped here and built again
// when next asked for.
void LevelManager::OnUserUpdate() {
  if (specialChapterConfig_) specialChapterConfig_->IsUpdateCachesNeeded = true;
  categoryInfos_.reset();
  nonPromoCategoryInfos_.reset();
}

// Keys -----------------------------------------------------------------------------------------------------------

std::string LevelManager::GetLevelKey(int levelNo) { return fmt::format("{0}", levelNo); }

// The chapter name keeps chapter levels apart from map levels in the pool: map level 3 has the key
// "3", level 3 of a chapter named Emoji has "Emoji_3".
std::string LevelManager::GetLevelKey(int levelNo, BonusCategory category) {
  return fmt::format("{0}_{1}", ChapterName(category), levelNo);
}

// The answer follows the present mode, so the same number gives another key once chapter mode
// changes.
std::string LevelManager::GetCurrentLevelKey(int levelNo) const {
  return isBonusLevelsActive_ ? GetLevelKey(levelNo, currentBonusCategory_) : GetLevelKey(levelNo);
}

Node* LevelManager::CurrentLevelInstance() const {
  return currentLevelKey_.empty() ? nullptr : levelPool_->InstanceOf(currentLevelKey_);
}

// With no current key, as after ReturnToMap, no node belongs to the current level. That is how
// results from a level already left are recognised as stale.
bool LevelManager::IsCurrentLevelInstance(const Node& node) const {
  if (currentLevelKey_.empty()) return false;
  const Node* instance = levelPool_->InstanceOf(currentLevelKey_);
  return instance && (&node == instance || node.IsDescendantOf(*instance));
}

// Loading and activation ---------------------------------------------------------------------------------------------

void LevelManager::LeaveChapterMode() {
  currentBonusCategory_ = BonusCategory::None;
  isBonusLevelsActive_ = false;
}

void LevelManager::LockInput(bool locked) {
  if (GameScreenController* screen = GameScreen()) screen->InputLock(locked);
}

// Makes levelNo the current level and starts its load, without showing it. Callers set or leave
// chapter mode first. Input stays locked from here until TryActivate succeeds.
void LevelManager::UpdateCurrentLevel(int levelNo) {
  // A new level: whatever the previous one still had running is not its business any more.
  StopLevelRoutines();
  SetIsWaitingForLevel(false);
  levelEnded_ = false;
  winPending_ = false;
  // Result routines hold the number of the attempt they were started in. Raising it makes one that
  // still resumes after its delay see the mismatch and stop.
  ++attempt_;
  currentLevelNo_ = levelNo;
  const std::string key = GetCurrentLevelKey(levelNo);
  // The instance under the new key is spared, so a level loaded ahead on the map is used as it is.
  if (!key.empty()) levelPool_->RemoveExcept(key);
  CacheLevel(levelNo);
  currentLevelKey_ = key;
  LockInput(true);
}

// Looks up the question for a level and asks the pool to load it unless its key is cached. Map
// levels also hand over a default question; chapter levels have none and pass an empty string.
// Without the table the question is 0.
void LevelManager::CacheLevel(int levelNo) {
  const LevelRemoteConfig* table = LevelRemoteConfig::Instance();
  const std::string key = GetCurrentLevelKey(levelNo);
  int question = 0;
  if (isBonusLevelsActive_) {
    question = table ? table->GetQuestionId(ChapterName(currentBonusCategory_), levelNo) : 0;
    if (!levelPool_->IsCached(key)) levelPool_->LoadLevel(key, std::to_string(question), "", false);
  } else {
    int defaultQuestion = 0;
    question = table ? table->GetQuestionId(levelNo, defaultQuestion, true) : 0;
    if (!levelPool_->IsCached(key))
      levelPool_->LoadLevel(key, std::to_string(question), std::to_string(defaultQuestion), false);
  }
  // Provisional: TryActivate replaces it with the question that the pool recorded for the key.
  currentQuestionId_ = question;
}

// The load starts while the panel is being read, so PlayLevel for the same level can find it
// cached.
void LevelManager::OpenLevelStartPanel(int levelNo) {
  if (isGamePlayActive_) return;
  LeaveChapterMode();
  UpdateCurrentLevel(levelNo);
  const MapCharacterInfo* next = NextProdigy();
  const ui::PictureSource prodigy = next ? next->CharacterSprite : ui::PictureSource{};
  UIManager* ui = Ui();
  // Must come after UpdateCurrentLevel, which has just set currentQuestionId_ for this level. The
  // story is chosen by question, not by level number.
  if (specialChapterConfig_ && std::ranges::count(specialChapterConfig_->OstrelsJourneyLevels, currentQuestionId_)) {
    Controller<>* opened = ui ? ui->SetGuiState(GuiState::OstrelsJourney) : nullptr;
    if (auto* intro = dynamic_cast<OstrelsJourneyIntroController*>(opened)) {
      intro->Initialize(levelNo, currentQuestionId_);
      return;
    }
    // The story state gave the ordinary start panel.
    if (auto* panel = dynamic_cast<LevelStartPanelController*>(opened)) {
      panel->Initialize(prodigy, levelNo);
      return;
    }
    Log().Error("Could not set the state to {0}", EnumName(GuiState::OstrelsJourney));
    return;
  }
  if (auto* panel = Open<LevelStartPanelController>(GuiState::LevelStart)) panel->Initialize(prodigy, levelNo);
}

// Touches neither the current level nor the pool; it just has the assets of the level's question
// read early. Question 0 means that none was found.
void LevelManager::ReadAheadMapLevel(int levelNo) {
  const LevelRemoteConfig* table = LevelRemoteConfig::Instance();
  int defaultQuestion = 0;
  const int question = table ? table->GetQuestionId(levelNo, defaultQuestion, true) : 0;
  if (question != 0 && AssetStore::HasInstance()) AssetStore::Instance().ReadAhead(std::to_string(question));
}

// Prepares the game screen but does not activate the level: that takes a call of
// ActivateLevelWhenReady. A call during running play is ignored.
void LevelManager::PlayLevel(int levelNo) {
  if (isGamePlayActive_) return;
  LeaveChapterMode();
  UpdateCurrentLevel(levelNo);
  if (UIManager* ui = Ui()) ui->SetHeadGuiState(HeadGuiState::GamePlay, false);
  if (GameScreenController* screen = GameScreen()) screen->PrepareForLevel(levelNo);
  isGamePlayActive_ = true;
}

void LevelManager::PlaySpecialChapter(BonusCategory category, int levelNo) {
  if (isGamePlayActive_) return;
  // Category and mode come before UpdateCurrentLevel, which builds the key and finds the question
  // from them.
  currentBonusCategory_ = category;
  isBonusLevelsActive_ = true;
  // One second chance for the whole visit to the chapter. SetBonusLevel does not renew it, so a
  // chance spent on level 2 is gone on level 3.
  bonusSecondChance_ = 1;
  UpdateCurrentLevel(levelNo);
  if (UIManager* ui = Ui()) ui->SetHeadGuiState(HeadGuiState::GamePlay, false);
  if (GameScreenController* screen = GameScreen()) screen->PrepareForBonusLevel(levelNo, true);
  isGamePlayActive_ = true;
  SetPromotedChapter(ChapterName(category));
  isChapterPromotedFirstTime_ = false;
}

// Moves on inside a chapter that is already being played. Chapter wins and skips leave
// isGamePlayActive_ true, so unlike the entry methods this one does not test it.
void LevelManager::SetBonusLevel(int newLevel) {
  UpdateCurrentLevel(newLevel);
  if (GameScreenController* screen = GameScreen()) {
    screen->PrepareForBonusLevel(newLevel, false);
    screen->EnterLevelWhenReady();
  }
}

// Activates at once if the pool has the level, otherwise subscribes and lets OnLevelLoaded finish
// the work.
void LevelManager::ActivateLevelWhenReady() {
  const std::string key = GetCurrentLevelKey(currentLevelNo_);
  if (TryActivate(key)) return;
  Log().Info("Waiting for level to load: " + key);
  SetIsWaitingForLevel(true);
  // Set after waiting is switched on. If a wait was already running, the call above returns early
  // and this line just points it at the new key.
  waitedLevelKey_ = key;
}

void LevelManager::SetIsWaitingForLevel(bool waiting) {
  // The early return keeps the handler subscribed at most once, and makes switching off harmless
  // when nothing is awaited.
  if (waiting == isWaitingForLevel_) return;
  isWaitingForLevel_ = waiting;
  const Callback<const std::string&> handler(this, &LevelManager::OnLevelLoaded);
  if (waiting) {
    LevelPool::OnLevelLoaded().Add(handler);
  } else {
    LevelPool::OnLevelLoaded().Remove(handler);
    waitedLevelKey_.clear();
  }
}

void LevelManager::OnLevelLoaded(const std::string& key) {
  // The pool reports other levels too, such as the one loaded ahead for the map; those must not be
  // activated.
  if (key != waitedLevelKey_) return;
  if (TryActivate(key)) {
    SetIsWaitingForLevel(false);
    return;
  }
  // The pool has said that the level is loaded, so a failed activation here is final. The wait is
  // ended before leaving, so that no later event can activate the level over the map.
  SetIsWaitingForLevel(false);
  Log().Error("Cannot activate level " + key + ", returning to map");
  ReturnToMapNow();
}

void LevelManager::OnPoolGaveUp(const std::string& key) {
  // The pool has nothing to show for this level: the game screen must not stay locked over an empty stage.
  if (key != currentLevelKey_ || !isGamePlayActive_) return;
  SetIsWaitingForLevel(false);
  Log().Error("Cannot activate level " + key + ", returning to map");
  ReturnToMapNow();
}

// Shows the pool's instance for the key and sets up hint, result state and analytics. It gives
// false when the pool has no question or no instance for the key: ActivateLevelWhenReady takes
// that as "not yet", OnLevelLoaded as a failure.
bool LevelManager::TryActivate(const std::string& key) {
  const auto question = levelPool_->LevelQuestion().find(key);
  if (question == levelPool_->LevelQuestion().end()) return false;
  try {
    // The pool keeps the question as text. Text that is no number, or too large for an int, counts
    // as question 0, and the level still opens.
    currentQuestionId_ = std::stoi(question->second);
  } catch (const std::exception&) {
    currentQuestionId_ = 0;
  }
  Node* instance = levelPool_->InstanceOf(key);
  if (!instance) return false;
  currentTemplateKey_ = question->second;
  resultState_ = "playing";
  currentHintType_ = HintType::Default;
  const ILevelInfo* info = nullptr;
  // The first component that implements ILevelInfo decides. Without one the hint type stays
  // Default, and the level is activated all the same.
  for (const auto& component : instance->components())
    if ((info = dynamic_cast<const ILevelInfo*>(component.get()))) break;
  if (info) {
    currentHintType_ = info->LevelHintType();
  } else {
    tessarel::Log(LogSeverity::Exception, "Updated level does not contain levelInfo type.");
  }
  // Comes after the question, the result state and the hint type are set, so level code started by
  // the activation reads the new values.
  instance->SetActive(true);
  // What the level shows later (a face that changes, a prize, a close-up) is drawn with its opening.
  if (auto* render = instance->scene().FindSystem<ui::RenderSystem>()) render->PrepareHidden(*instance);
  // And so is the map's button of this level as it looks once the level is won.
  if (UIManager* ui = Ui(); ui && ui->MainScreen() && !isBonusLevelsActive_)
    ui->MainScreen()->PrepareLevelPass(currentLevelNo_);
  // Undoes the lock set in UpdateCurrentLevel. Every failing path returns before this line and
  // leaves input locked.
  LockInput(false);
  if (isBonusLevelsActive_) {
    AnalyticsManager::OnBonusLevelStart(ChapterName(currentBonusCategory_), currentLevelNo_);
  } else {
    AnalyticsManager::OnLevelStart(currentLevelNo_);
  }
  return true;
}

void LevelManager::OnHeadGuiStateChange(HeadGuiState state) {
  if (state != HeadGuiState::Main) return;
  ReturnToMap();
}

// Ends the play whatever its result: stops what is still running, loads the profile's present map
// level ahead, and releases the level just left.
void LevelManager::ReturnToMap() {
  isGamePlayActive_ = false;
  resultState_.clear();
  // Nothing of the level left behind may act on the map: no pending activation, no result routine.
  SetIsWaitingForLevel(false);
  StopLevelRoutines();
  winPending_ = false;
  // Also covers a routine that is resumed despite the stop: its attempt number no longer matches.
  ++attempt_;
  ProfileManager* profile = Profile();
  // Nothing is loaded ahead when a chapter is left midway. After a finished chapter
  // OpenBonusWinPage has already ended chapter mode, so the map level is loaded then.
  if (profile && !isBonusLevelsActive_) {
    const int levelIndex = profile->Get<std::int32_t>("LevelIndex");
    const std::string key = GetLevelKey(levelIndex);
    const LevelRemoteConfig* table = LevelRemoteConfig::Instance();
    int defaultQuestion = 0;
    const int question = table ? table->GetQuestionId(levelIndex, defaultQuestion, true) : 0;
    if (!levelPool_->IsCached(key))
      levelPool_->LoadLevel(key, std::to_string(question), std::to_string(defaultQuestion), false);
  }
  if (!currentLevelKey_.empty()) {
    // Uses the stored key. Building it anew would go wrong after OpenBonusWinPage, which clears
    // chapter mode: the key would then name a map level.
    levelPool_->RemoveLevel(currentLevelKey_);
    currentLevelKey_.clear();
  }
}

void LevelManager::StopLevelRoutines() {
  for (auto& routine : routines_) routine.Stop();
  routines_.clear();
}

// Ends ----------------------------------------------------------------------------------------------------------

void LevelManager::WinLevel(float delay) {
  if (levelEnded_) {
    // Already won or skipped: only the input stays locked.
    LockInput(true);
    return;
  }
  if (isGamePlayActive_) resultState_ = "won";
  // Set before the routine waits, so that a failure reported during the delay is ignored by
  // FailLevel.
  winPending_ = true;
  routines_.push_back(Run(isBonusLevelsActive_ ? WinChapterLevel(delay, attempt_) : WinMapLevel(delay, attempt_)));
}

Routine LevelManager::WinMapLevel(float delay, std::uint64_t attempt) {
  LockInput(true);
  co_await Seconds(delay);
  if (attempt != attempt_) co_return;
  // Play can end during the delay without a new attempt, through a skip or through a second
  // WinLevel whose routine finished first. This check keeps the level from being finalized twice.
  if (!isGamePlayActive_) {
    winPending_ = false;
    co_return;
  }
  isGamePlayActive_ = false;
  levelEnded_ = true;
  if (auto* overlay = Open<SuccessFailController>(GuiState::Success))
    overlay->SetWin([this, life = LifeToken()] {
      if (!life.expired()) OpenWinPage();
    });
  // Analytics and progress do not wait for the overlay, so the win is saved even if its screen
  // could not be opened or the player leaves during it.
  AnalyticsManager::OnLevelComplete(currentLevelNo_);
  FinalizeLevel(true);
}

// Differs from a map win in two ways: isGamePlayActive_ stays true because the chapter goes on
// with its next level, and the interstitial comes before the success overlay instead of after it.
Routine LevelManager::WinChapterLevel(float delay, std::uint64_t attempt) {
  LockInput(true);
  co_await Seconds(delay);
  if (attempt != attempt_) co_return;
  levelEnded_ = true;
  AnalyticsManager::OnBonusLevelComplete(ChapterName(currentBonusCategory_), currentLevelNo_);
  // Saved before the ad, the offer and the overlay, so that leaving at one of them does not lose
  // the level.
  if (ProfileManager* profile = Profile()) profile->SaveBonusProgress(currentBonusCategory_, currentLevelNo_);
  const AdmostRemoteConfig* remote = &RemoteConfigManager::AdmostConfig();
  if (remote && remote->intersBeforeWinPage) {
    AdsManager* ads = AdsManager::Instance();
    // Asked before the ad is requested, so that the request cannot change the answer.
    const bool capped = ads && ads->IsInterstitialCapped();
    if (ads) ads->WatchInterstitial(IntersType::BeforeWin);
    auto continuation = [this, life = LifeToken()] {
      if (!life.expired()) ContinueChapterWin();
    };
    // An opened offer now owns the continuation. Going on here as well would open the success
    // overlay twice.
    if (CheckForOffer(continuation, capped) != OfferType::None) co_return;
  }
  ContinueChapterWin();
}

void LevelManager::ContinueChapterWin() {
  auto* overlay = Open<SuccessFailController>(GuiState::Success);
  if (!overlay) return;
  // Copied, so the closing callback works with the level that was won, whatever currentLevelNo_
  // holds by then.
  const int level = currentLevelNo_;
  overlay->SetWin([this, life = LifeToken(), level] {
    if (life.expired()) return;
    // Levels before the last lead to the next one; the last leads to the chapter's own win page.
    if (level < SpecialChapterConfig::BonusCategoryLevelCount) {
      SetBonusLevel(level + 1);
    } else {
      OpenBonusWinPage();
    }
  });
}

// Runs when the map level's success overlay is done. The win page opens directly, or from the
// offer's continuation when an offer comes up, but not from both.
void LevelManager::OpenWinPage() {
  const AdmostRemoteConfig* remote = &RemoteConfigManager::AdmostConfig();
  if (remote && remote->intersBeforeWinPage) {
    AdsManager* ads = AdsManager::Instance();
    const bool capped = ads && ads->IsInterstitialCapped();
    if (ads) ads->WatchInterstitial(IntersType::BeforeWin);
    auto continuation = [life = LifeToken()] {
      if (!life.expired() && Ui()) Ui()->SetGuiState(GuiState::Win);
    };
    if (CheckForOffer(continuation, capped) != OfferType::None) return;
  }
  if (UIManager* ui = Ui()) ui->SetGuiState(GuiState::Win);
}

// Gives None when no offer screen took over; the caller must then go on by itself. With another
// result the continuation belongs to the offer screen, and the caller must stop.
OfferType LevelManager::CheckForOffer(std::function<void()> continuation, bool isInterstitialCapped) {
  if (!conditionalOfferHelper_->IsEnabled()) return OfferType::None;
  const OfferType offer = conditionalOfferHelper_->OnLevelComplete();
  if (offer == OfferType::None) return OfferType::None;
  // A capped interstitial postpones the offer: SetOfferActive is not reached, so the offer is not
  // marked as shown here.
  if (isInterstitialCapped) {
    tessarel::Log(LogSeverity::Warning, fmt::format("Interstitial is capped, so {0} is postponed.", EnumName(offer)));
    return OfferType::None;
  }
  switch (offer) {
    case OfferType::Zennets500:
    case OfferType::OstrelsChoice:
    case OfferType::RemoveAds:
    case OfferType::RemoveAdsNoDiscount: {
      auto* screen = Open<ConditionalIapOfferController>(GuiState::IapOffer);
      // Without the offer screen the continuation runs here, so the win page still opens.
      if (!screen) return OfferType::None;
      screen->Initialize(offer, std::move(continuation));
      // Reached only once the screen has opened. An offer whose screen failed to open keeps its
      // state.
      conditionalOfferHelper_->SetOfferActive(offer, false, 0, "");
      return offer;
    }
    default:
      tessarel::Log(LogSeverity::Exception, fmt::format("{0} is not supported", EnumName(offer)));
      return OfferType::None;
  }
}

void LevelManager::OpenBonusWinPage() {
  // The page opens while chapter mode is still on. Only the mode is cleared afterwards;
  // currentBonusCategory_ stays, and CheckForProgress still compares with it.
  if (UIManager* ui = Ui()) ui->SetGuiState(GuiState::SpecialLevelSuccess);
  isBonusLevelsActive_ = false;
}

void LevelManager::OpenBonusSecondChancePage() {
  if (UIManager* ui = Ui()) ui->SetGuiState(GuiState::SpecialLevelSecondChance);
}

// Shows an offer directly, without asking whether offers are enabled or the interstitial is
// capped, and with no continuation to run afterwards.
void LevelManager::TestConditionalOffer(OfferType offer) {
  if (auto* screen = Open<ConditionalIapOfferController>(GuiState::IapOffer)) screen->Initialize(offer, {});
  conditionalOfferHelper_->SetOfferActive(offer, false, 0, "");
}

void LevelManager::FailLevel() {
  // Once the level is won (its win may still be waiting out its delay) or has ended, its win page or its return to
  // the map is under way; a late failure must not drop it.
  if (levelEnded_ || winPending_) return;
  if (isGamePlayActive_ && resultState_ != "won") resultState_ = "failed";
  auto* overlay = Open<SuccessFailController>(GuiState::Fail);
  if (!overlay) return;
  // A map level stays the current one after a failure, with no follow-up page. In a chapter, a
  // failure leads to a page or back to the map.
  if (!isBonusLevelsActive_) {
    overlay->SetFail({}, false);
    return;
  }
  std::function<void()> continuation;
  // The first failure of a chapter visit uses the single chance and leads to the second-chance
  // page; the next one finds 0 and returns to the map.
  if (bonusSecondChance_ > 0) {
    --bonusSecondChance_;
    continuation = [this, life = LifeToken()] {
      if (!life.expired()) OpenBonusSecondChancePage();
    };
  } else {
    continuation = [life = LifeToken()] {
      if (!life.expired()) ReturnToMapNow();
    };
  }
  overlay->SetFail(std::move(continuation), true);
}

void LevelManager::DelayedFailLevel(float delay) { routines_.push_back(Run(FailAfter(delay, attempt_))); }

// Locks input for the delay, fails the level, and unlocks half a second later so that play can go
// on.
Routine LevelManager::FailAfter(float delay, std::uint64_t attempt) {
  LockInput(true);
  co_await Seconds(delay);
  if (attempt != attempt_) co_return;
  FailLevel();
  co_await Seconds(0.5);
  // Checked again because the level may have been replaced, won or skipped in that half second.
  // Unlocking then would undo a lock that the new state relies on.
  if (attempt != attempt_ || levelEnded_ || winPending_) co_return;
  LockInput(false);
}

// A chapter skip moves on to the next level within the same play; a map skip ends the play and
// returns to the map. Both are ignored once the level has ended.
void LevelManager::SkipLevel() {
  if (!isGamePlayActive_ || levelEnded_) return;
  if (isBonusLevelsActive_) {
    levelEnded_ = true;
    auto* overlay = Open<SuccessFailController>(GuiState::Skip);
    AnalyticsManager::OnBonusLevelSkip(ChapterName(currentBonusCategory_), currentLevelNo_);
    // A skipped chapter level is saved just like a won one, and before the overlay is tested, so
    // it counts even without a screen.
    if (ProfileManager* profile = Profile()) profile->SaveBonusProgress(currentBonusCategory_, currentLevelNo_);
    if (!overlay) return;
    const int level = currentLevelNo_;
    if (level < SpecialChapterConfig::BonusCategoryLevelCount) {
      overlay->SetSkip([this, life = LifeToken(), level] {
        if (!life.expired()) SetBonusLevel(level + 1);
      });
    } else {
      // The last level has no next one, so its skip ends like a win, on the chapter's win page.
      overlay->SetWin([this, life = LifeToken()] {
        if (!life.expired()) OpenBonusWinPage();
      });
    }
    return;
  }
  isGamePlayActive_ = false;
  levelEnded_ = true;
  if (auto* overlay = Open<SuccessFailController>(GuiState::Skip))
    overlay->SetSkip([life = LifeToken()] {
      if (!life.expired()) ReturnToMapNow();
    });
  AnalyticsManager::OnLevelSkip(currentLevelNo_);
  // A skip opens the next level and its unlocks exactly as a win does; only the saved flag
  // differs.
  FinalizeLevel(false);
}

// Saves the result of a map level and, if it was the furthest opened one, opens the next and
// raises what that unlocks.
void LevelManager::FinalizeLevel(bool isCompleted) {
  if (ProfileManager* profile = Profile()) profile->SaveLevelProgress(currentLevelNo_, currentQuestionId_, isCompleted);
  // A replayed earlier level opens nothing new: with level 12 opened, finishing level 7 raises
  // OnLevelComplete and stops here.
  if (lastOpenedLevelNo_ != currentLevelNo_) {
    OnLevelComplete.Raise(currentLevelNo_);
    return;
  }
  const int maxLevel = MapConfig::MaxLevel();
  // After the last map level there is nothing to open. This path raises OnAllLevelsCompleted in
  // place of OnLevelComplete.
  if (lastOpenedLevelNo_ >= maxLevel) {
    OnAllLevelsCompleted.Raise();
    return;
  }
  const int opened = currentLevelNo_ + 1;
  if (ProfileManager* profile = Profile()) profile->Set("OpenedLevel", static_cast<std::int32_t>(opened));
  // The profile's notification moves these on; without a profile they follow here.
  if (lastOpenedLevelNo_ != opened) OnOpenedLevel(opened);
  OnLevelComplete.Raise(currentLevelNo_);
  // Gifts, wheel and chapters are looked up by the level just opened, not by the one completed:
  // finishing level 10 checks 11.
  CheckGiftToUnlockOnReturn(opened);
  CheckLuckyWheelToUnlockOnReturn(opened);
  CheckBonusAtLevel(opened);
  // Characters come in steps of five levels: level 7 gives 2 / 5 = 0.4, and level 10 starts again
  // at 0.
  realProdigyProgress_ = static_cast<float>(currentLevelNo_ % 5) / 5.0f;
  if (currentLevelNo_ % 5 == 0) {
    const MapCharacterInfo* character = GetCharacterByLevel(currentLevelNo_);
    // NextProdigy reads lastOpenedLevelNo_, which has already moved on. After level 10 the
    // character has index 1 and the next one index 2, so the event is raised. At the end of the
    // list both resolve to the last character and nothing is raised.
    if (character && character != NextProdigy()) OnProdigyUnlocked.Raise(*character);
  }
}

void LevelManager::CheckForProgress() {
  ProfileManager* profile = Profile();
  if (!profile) return;
  const auto chapters = profile->Get<ChapterList>("BonusProgress");
  if (!chapters) return;
  for (const BonusChapter& chapter : *chapters) {
    // The first entry of the current category decides; the return at the end of the loop body
    // skips the rest.
    if (chapter.Category() != currentBonusCategory_) continue;
    const int opened = chapter.OpenedLevel;
    // The progress screen opens for a chapter that is begun but not finished: an OpenedLevel of 4
    // offers level 5, while 10 offers nothing. Progress behind the current level is ignored too.
    if (opened >= 1 && opened <= 9 && opened >= currentLevelNo_) {
      if (auto* screen = Open<BonusFetchProgressController>(GuiState::SpecialLevelFetchProgress))
        screen->Initialize(currentBonusCategory_, opened + 1);
    }
    return;
  }
}

// Texts ----------------------------------------------------------------------------------------------------------

std::string LevelManager::GetHint(bool hintRequested) {
  std::string prefix(GameDataHintQuestion);
  switch (currentHintType_) {
    case HintType::Default: {
      // The prefix doubles as the fallback text, so getting it back means that the question has no
      // hint. It is then returned as it is.
      std::string text = LocalizationManager::Get(prefix + std::to_string(currentQuestionId_), prefix);
      if (text == prefix) Log().Error("{0}{1} has no hint!", prefix, currentQuestionId_);
      if (hintRequested) AnalyticsManager::OnLevelHint(currentLevelNo_);
      return text;
    }
    case HintType::None:
      Log().Error("{0}{1} has no hint!", prefix, currentQuestionId_);
      return prefix;
    // The remaining hint types are shown by the level itself, so there is no text to look up and
    // no hint is counted.
    default:
      return prefix;
  }
}

std::string LevelManager::GetCongratulation() {
  const std::string prefix(GameDataCongratulateQuestion);
  std::string text = LocalizationManager::Get(prefix + std::to_string(currentQuestionId_), "");
  if (!text.empty()) return text;
  Log().Warning(fmt::format("{0}{1} has no congratulation!", prefix, currentQuestionId_));
  static constexpr const char* fallbacks[] = {"Congratulate1004", "Congratulate1011", "Congratulate1012",
                                              "Congratulate1022", "Congratulate1023", "Congratulate1037",
                                              "Congratulate1040", "Congratulate1069", "Congratulate1110",
                                              "Congratulate339",  "Congratulate357",  "Congratulate354"};
  const int pick = GlobalRandom().Range(0, static_cast<int>(std::size(fallbacks)));
  // The text used when the picked one is missing is looked up first, as an argument. If that is
  // missing too, the result is empty.
  return LocalizationManager::Get(fallbacks[pick], LocalizationManager::Get("CongratulateFallback", ""));
}

// Bonus chapters ---------------------------------------------------------------------------------------------------

std::string LevelManager::PromotedChapter() const {
  return AppStorage::IsAttached() ? AppStorage::preferences().GetText(PlayerPrefPromotedChapter, "") : std::string();
}

void LevelManager::SetPromotedChapter(const std::string& chapter) {
  if (AppStorage::IsAttached()) AppStorage::preferences().SetText(PlayerPrefPromotedChapter, chapter);
}

// Built on first use and kept. The reference points into a cache that OnUserUpdate clears, so
// callers must not hold on to it across a user update.
const std::vector<BonusCategoryInfo>& LevelManager::CategoryInfos() {
  if (!categoryInfos_) categoryInfos_ = GetBonusCategoriesInOrder({});
  return *categoryInfos_;
}

const std::vector<BonusCategoryInfo>& LevelManager::NonPromoCategoryInfos() {
  if (!nonPromoCategoryInfos_) nonPromoCategoryInfos_ = GetBonusCategoriesInOrder({});
  return *nonPromoCategoryInfos_;
}

std::vector<BonusCategoryInfo> LevelManager::GetBonusCategoriesInOrder(
    const std::map<BonusCategory, int>& startLevelsToUpdate) {
  const std::vector<BonusCategory> all = SpecialChapterConfig::AllBonusCategories();
  ProfileManager* profile = Profile();
  // Before the profile is ready, the last level known here stands in.
  const int openedLevel =
      profile && profile->IsReady() ? profile->Get<std::int32_t>("OpenedLevel") : lastOpenedLevelNo_;
  // (start level, position): the greatest start level first, and within one the later position first.
  std::vector<std::pair<int, int>> order;
  for (std::size_t i = 0; i < all.size(); ++i) {
    int k = specialChapterConfig_ ? specialChapterConfig_->StartLevelOf(all[i]) : 0;
    if (const auto update = startLevelsToUpdate.find(all[i]); update != startLevelsToUpdate.end()) {
      const int u = update->second;
      // A moved start level must not close a chapter that the player has reached. Moving 30 to 50
      // gives 50 at opened level 20 but keeps 30 at level 35; moving 50 to 30 gives 30 in both
      // cases.
      k = openedLevel < k && openedLevel < u ? u : std::min(k, u);
    }
    order.emplace_back(k, static_cast<int>(i));
  }
  // Start levels 30, 50, 30 at positions 0, 1, 2 come out as positions 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  std::vector<BonusCategoryInfo> infos;
  for (const auto& [start, position] : order) {
    BonusCategoryInfo info;
    info.category = all[static_cast<std::size_t>(position)];
    bool unique = false;
    info.mainCategory = BonusCategoryInfo::GetMainCategory(info.category, unique);
    info.isGloballyUnique = info.isUnique = unique;
    infos.push_back(info);
  }
  // A family member's part number is 1 + the members of its family listed after it.
  for (std::size_t i = 0; i < infos.size(); ++i) {
    if (infos[i].isGloballyUnique) continue;
    for (std::size_t j = 0; j < infos.size(); ++j) {
      if (j == i || infos[j].mainCategory != infos[i].mainCategory) continue;
      infos[j].isUnique = false;
      if (j > i) ++infos[i].partIndexInMainCategory;
    }
    // Three members of one family get 3, 2 and 1 in list order. As the list runs from the greatest
    // start level down, part 1 is the one that starts earliest.
    if (!infos[i].isUnique) ++infos[i].partIndexInMainCategory;
  }
  return infos;
}

void LevelManager::CheckBonusAtLevel(int levelIndex) {
  const LevelRemoteConfig* table = LevelRemoteConfig::Instance();
  if (!table || !table->riddleBonusLevelsEnabled || !specialChapterConfig_) return;
  for (const auto& [category, start] : specialChapterConfig_->StartLevels()) {
    if (start != levelIndex) continue;
    // Goes on instead of returning, so another chapter that starts at the same level can still be
    // promoted.
    if (category == BonusCategory::Emoji && !table->emojiLevelsEnabled) continue;
    SetPromotedChapter(ChapterName(category));
    isChapterPromotedFirstTime_ = true;
    OnSpecialLevelUnlocked.Raise();
    // One promotion per level: the first match wins, since only one promoted chapter is stored.
    return;
  }
}

bool LevelManager::IsBonusCategoryUnlockedWithRwOrPay(BonusCategory category) const {
  // The key's presence is what counts; the 1 written by SetBonusCategoryUnlockedWithRwOrPay is not
  // read.
  return AppStorage::IsAttached() &&
         AppStorage::preferences().Has(fmt::format("PlayerPrefsRewardedUnlock{0}", ChapterName(category)));
}

void LevelManager::SetBonusCategoryUnlockedWithRwOrPay(BonusCategory category) {
  if (AppStorage::IsAttached())
    AppStorage::preferences().SetInt(fmt::format("PlayerPrefsRewardedUnlock{0}", ChapterName(category)), 1);
}

// The map's questions ------------------------------------------------------------------------------------------------

int LevelManager::GetCharacterIndex(int levelNo) { return (levelNo - 1) / 5; }

// Five levels share a character: levels 1 to 5 give index 0, level 6 gives index 1.
const MapCharacterInfo* LevelManager::GetCharacterByLevel(int levelNo) const {
  return GetCharacterByIndex(GetCharacterIndex(levelNo));
}

const MapCharactersConfig* LevelManager::MapCharacters() const {
  if (!mapCharactersRead_) {
    // Set before loading, so a configuration that fails to load is not tried again on later calls.
    mapCharactersRead_ = true;
    mapCharactersConfig_ = XwUtility::LoadConfig<MapCharactersConfig>();
    if (mapCharactersConfig_) mapCharactersConfig_->ResolvePictures();
  }
  return mapCharactersConfig_;
}

const MapCharacterInfo* LevelManager::GetCharacterByIndex(int characterIndex) const {
  const MapCharactersConfig* config = MapCharacters();
  if (!config || config->Characters.empty()) return nullptr;
  const auto& characters = config->Characters;
  // Indexes outside the list give the nearest end, so levels beyond the last character keep
  // showing that one. Null is left for a missing or empty configuration.
  if (characterIndex < 0) characterIndex = 0;
  if (characterIndex >= static_cast<int>(characters.size())) return &characters.back();
  return &characters[static_cast<std::size_t>(characterIndex)];
}

const MapCharacterInfo* LevelManager::NextProdigy() const {
  // Null until an opened level has arrived; callers must be ready for that, as OpenLevelStartPanel
  // is with its empty picture.
  return openedLevelKnown_ ? GetCharacterByLevel(lastOpenedLevelNo_) : nullptr;
}

int LevelManager::MaxCharacterCount() const {
  const MapCharactersConfig* config = MapCharacters();
  return config ? static_cast<int>(config->Characters.size()) : 0;
}

GiftBoxVersion LevelManager::MapGiftVersion() const { return giftBoxVariantHelper_->MapGiftVersion; }

bool LevelManager::IsGiftBoxEnabled() const { return giftBoxVariantHelper_->IsGiftBoxEnabled(); }

bool LevelManager::CheckGift(int levelIndex) const {
  return IsGiftBoxEnabled() && mapGiftsConfig_ && mapGiftsConfig_->CheckGift(levelIndex);
}

void LevelManager::CheckGiftToUnlockOnReturn(int levelIndex) {
  Gift gift;
  if (IsGiftBoxEnabled() && mapGiftsConfig_ && mapGiftsConfig_->TryGetGift(levelIndex, gift))
    OnGiftUnlocked.Raise(gift, levelIndex);
}

// Unlike CheckGift, this does not depend on the gift box switch.
bool LevelManager::CheckLuckyWheel(int levelIndex) const {
  return mapGiftsConfig_ && mapGiftsConfig_->CheckLuckyWheel(levelIndex);
}

void LevelManager::CheckLuckyWheelToUnlockOnReturn(int levelIndex) {
  if (CheckLuckyWheel(levelIndex)) OnLuckyWheelUnlocked.Raise(levelIndex);
}

void LevelManager::SetGiftClaimed(int levelIndex) {
  // The claim is recorded before the map button is refreshed, so the refresh can already show the
  // claimed state.
  if (mapGiftsConfig_) mapGiftsConfig_->SetGiftClaimed(levelIndex);
  if (UIManager* ui = Ui())
    if (MainScreenController* main = ui->MainScreen()) main->RefreshButtonGift(levelIndex);
}

void LevelManager::SetLuckyWheelClaimed(int levelIndex) {
  if (mapGiftsConfig_) mapGiftsConfig_->SetLuckyWheelClaimed(levelIndex);
  if (UIManager* ui = Ui())
    if (MainScreenController* main = ui->MainScreen()) main->RefreshButtonLuckyWheel(levelIndex);
}

bool LevelManager::TryGetSpecialMapButtonSprite(int levelNo, ui::PictureSource& active,
                                                ui::PictureSource& passive) const {
  // Cleared first, so a false result never leaves old pictures with the caller.
  active = {};
  passive = {};
  const LevelRemoteConfig* table = LevelRemoteConfig::Instance();
  if (!table || !specialChapterConfig_) return false;
  int defaultQuestion = 0;
  const int question = table->GetQuestionId(levelNo, defaultQuestion, true);
  const auto& config = *specialChapterConfig_;
  // The lists hold question ids, so a special button follows its question when the table moves it
  // to another level. This list is tried first and wins if a question is in both.
  if (std::ranges::count(config.OstrelsJourneyLevels, question)) {
    active = SpecialChapterConfig::Picture(config.OstrelsJourneyActiveMapButtonSprite);
    passive = SpecialChapterConfig::Picture(config.OstrelsJourneyPassiveMapButtonSprite);
    return true;
  }
  if (std::ranges::count(config.MirobelsJourneyLevels, question)) {
    active = SpecialChapterConfig::Picture(config.MirobelsJourneyActiveMapButtonSprite);
    passive = SpecialChapterConfig::Picture(config.MirobelsJourneyPassiveMapButtonSprite);
    return true;
  }
  return false;
}

}  // namespace tessarel
