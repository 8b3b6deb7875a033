// The level manager: the life of a level from its number to its end, and the map's questions about levels.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/levels/hint_type.h"
#include "app/levels/special_chapter_config.h"
#include "core/runtime/multicast.h"
#include "core/singletons/singleton_wrapper.h"
#include "engine/scene/event.h"
#include "engine/ui/image.h"
#include "meta/phase_helpers.h"
#include "profile/models/bonus_category.h"

namespace tessarel {

class ConditionalIapOfferHelper;
class GiftBoxVariantHelper;
class LevelPool;
class MapCharactersConfig;
class MapGiftsConfig;
enum class GiftBoxVersion;
enum class HeadGuiState;
enum class OfferType;

/// Runs a level: turns a map level number (or a bonus-chapter level) into a question id and a level key, has the
/// level pool load its template, opens its start panel or story intro, switches the screens to game play, activates
/// the level once the game screen has opened, and carries out the level's end (win, failure, skip) with its overlays,
/// analytics, progress saving, next-level opening and unlock events.
///
/// A level is known by its number (1..399 on the map, 1..10 in a chapter), its key ("12" on the map, "Logo2_4" in a
/// chapter) and its question id (from the level table; its decimal text names the template, "Demo" stands in for a
/// missing one and plays as question 0).
///
/// Once a level has ended (won, skipped, or left for the map) further results of it are ignored, so a late failure
/// never replaces the win page or the return to the map. Main thread only.
class LevelManager final : public SingletonWrapper<LevelManager> {
 public:
  static void Describe(Type<LevelManager>& type);

  LevelManager();
  ~LevelManager() override;

  static constexpr bool LoadWithTimeOut = false;
  static constexpr float LoadTimeOut = 5.0f;
  static constexpr std::string_view GameDataCongratulateQuestion = "Congratulate";
  static constexpr std::string_view GameDataHintQuestion = "Hint";
  static constexpr std::string_view PlayerPrefPromotedChapter = "PlayerPrefPromotedChapter";
  static constexpr std::string_view IsUnlockedWithRewardedPlayerPrefFormat = "PlayerPrefsRewardedUnlock{0}";

  /// A map level was won or skipped (its number). Not raised when the last map level is completed.
  static inline Event<int> OnLevelComplete;
  /// A map character was completed.
  static inline Event<MapCharacterInfo> OnProdigyUnlocked;
  /// A gift waits on a newly opened level.
  static inline Event<Gift, int> OnGiftUnlocked;
  /// A lucky wheel waits on a newly opened level.
  static inline Event<int> OnLuckyWheelUnlocked;
  /// The last map level was completed.
  static inline Event<> OnAllLevelsCompleted;
  /// A bonus chapter opened at the newly opened level; PromotedChapter names it.
  static inline Event<> OnSpecialLevelUnlocked;

  /// Loads its configurations and follows the profile's opened level, the remote gift-box variant, the head state
  /// and the profile's changes.
  void Initialize(IBaseManagerService* managerService = nullptr) override;
  /// Never calls back.
  void WhenReady(std::function<void(InitializationResult)> callback) override;

  // The road of a level --------------------------------------------------------------------------------------------

  /// The map's start-level phase: loads the level behind its start panel (or story intro) and opens it.
  void OpenLevelStartPanel(int levelNo);
  /// Starts parsing the template of the map level that is to be played next on the template library's worker, while
  /// the map still moves to it: the load that its start panel begins then finds it parsed.
  void ReadAheadMapLevel(int levelNo);
  /// Play on the start panel: loads the level and switches to game play.
  void PlayLevel(int levelNo);
  /// Enters a bonus chapter at one of its levels, with one second chance.
  void PlaySpecialChapter(BonusCategory category, int levelNo);
  /// Moves to another level of the running chapter (the game screen is already open).
  void SetBonusLevel(int newLevel);
  /// The game screen has opened: activates the current level now, or as soon as the pool has it.
  void ActivateLevelWhenReady();
  /// Once per chapter entry: offers to continue a chapter where the player got to before.
  void CheckForProgress();

  /// The level was solved; the outcome shows after `delay` seconds (a closing animation).
  void WinLevel(float delay);
  /// The attempt failed. A map level stays playable; a chapter level uses its second chance or returns to the map.
  void FailLevel();
  /// FailLevel after `delay` seconds, with input locked meanwhile and 0.5 s after.
  void DelayedFailLevel(float delay);
  /// The game screen's skip.
  void SkipLevel();

  /// The current level's hint text ("Hint" + question id); counts a hint event when `hintRequested`.
  std::string GetHint(bool hintRequested);
  /// The current level's punch line, or a general one when it has none.
  std::string GetCongratulation();

  /// Opens a timed purchase offer at once, with no continuation (debug options).
  void TestConditionalOffer(OfferType offer);
  void OpenBonusWinPage();
  void OpenBonusSecondChancePage();

  static std::string GetLevelKey(int levelNo);
  static std::string GetLevelKey(int levelNo, BonusCategory category);
  /// The chapter form while a chapter is active, else the map form.
  std::string GetCurrentLevelKey(int levelNo) const;

  /// The open level's result as a player sees it: "playing" once it is shown, "won" from the moment it is solved,
  /// "failed" after a failure until it is solved; empty on the map. Read by the driver's probe.
  const std::string& ResultState() const { return resultState_; }
  /// The template key of the level being played ("Demo" when it stands in for a missing one).
  const std::string& CurrentTemplateKey() const { return currentTemplateKey_; }
  /// The instance of the level being played; null on the map.
  Node* CurrentLevelInstance() const;

  /// Whether `node` is, or lies inside, the level instance being played now.
  bool IsCurrentLevelInstance(const Node& node) const;

  // State ----------------------------------------------------------------------------------------------------------

  BonusCategory CurrentBonusCategory() const { return currentBonusCategory_; }
  int CurrentQuestionId() const { return currentQuestionId_; }
  int CurrentLevelNo() const { return currentLevelNo_; }
  const std::string& CurrentLevelKey() const { return currentLevelKey_; }
  bool IsBonusLevelsActive() const { return isBonusLevelsActive_; }
  int BonusSecondChance() const { return bonusSecondChance_; }
  /// The profile's "OpenedLevel": the highest opened map level.
  int LastOpenedLevelNo() const { return lastOpenedLevelNo_; }
  HintType CurrentHintType() const { return currentHintType_; }
  /// A level is being played; blocks starting another.
  bool IsGamePlayActive() const { return isGamePlayActive_; }
  /// (level mod 5) / 5 of the last level that opened a new one.
  float RealProdigyProgress() const { return realProdigyProgress_; }
  bool IsWaitingForLevel() const { return isWaitingForLevel_; }
  void SetIsWaitingForLevel(bool waiting);
  LevelPool& levelPool() { return *levelPool_; }
  SpecialChapterConfig* GetSpecialChapterConfig() const { return specialChapterConfig_; }

  // Bonus chapters -------------------------------------------------------------------------------------------------

  /// The chapter promoted last (preference "PlayerPrefPromotedChapter"), "" when none.
  std::string PromotedChapter() const;
  void SetPromotedChapter(const std::string& chapter);
  /// True after a promotion, false once the chapter is entered.
  bool IsChapterPromotedFirstTime() const { return isChapterPromotedFirstTime_; }
  /// The chapters in the order the chapter screens list them, cached until the profile changes.
  const std::vector<BonusCategoryInfo>& CategoryInfos();
  const std::vector<BonusCategoryInfo>& NonPromoCategoryInfos();
  /// The chapters ordered by start level (greatest first), with `startLevelsToUpdate` overriding some start levels.
  std::vector<BonusCategoryInfo> GetBonusCategoriesInOrder(const std::map<BonusCategory, int>& startLevelsToUpdate);
  /// Promotes the first chapter that starts at `levelIndex`, when bonus chapters are on.
  void CheckBonusAtLevel(int levelIndex);
  bool IsBonusCategoryUnlockedWithRwOrPay(BonusCategory category) const;
  void SetBonusCategoryUnlockedWithRwOrPay(BonusCategory category);

  // The map's questions --------------------------------------------------------------------------------------------

  /// Five levels share a character: (levelNo - 1) / 5.
  static int GetCharacterIndex(int levelNo);
  /// Null only when there are no characters at all.
  const MapCharacterInfo* GetCharacterByLevel(int levelNo) const;
  /// The character at that index, or the last one past the end; null when there are none.
  const MapCharacterInfo* GetCharacterByIndex(int characterIndex) const;
  /// The character of the highest opened level; null until that level is known.
  const MapCharacterInfo* NextProdigy() const;
  int MaxCharacterCount() const;
  GiftBoxVersion MapGiftVersion() const;
  bool IsGiftBoxEnabled() const;
  bool IsLuckyWheelEnabled() const { return true; }
  bool CheckGift(int levelIndex) const;
  void CheckGiftToUnlockOnReturn(int levelIndex);
  bool CheckLuckyWheel(int levelIndex) const;
  void CheckLuckyWheelToUnlockOnReturn(int levelIndex);
  void SetGiftClaimed(int levelIndex);
  void SetLuckyWheelClaimed(int levelIndex);
  /// The story-chapter map-button pictures of a level, when its question belongs to a story series.
  bool TryGetSpecialMapButtonSprite(int levelNo, ui::PictureSource& active, ui::PictureSource& passive) const;

 protected:
  void OnDestroy() override;

 private:
  /// The map's characters, read on the first call.
  const MapCharactersConfig* MapCharacters() const;
  void LeaveChapterMode();
  void UpdateCurrentLevel(int levelNo);
  void CacheLevel(int levelNo);
  bool TryActivate(const std::string& key);
  void OnLevelLoaded(const std::string& key);
  void OnHeadGuiStateChange(HeadGuiState state);
  void ReturnToMap();
  void FinalizeLevel(bool isCompleted);
  void OpenWinPage();
  void ContinueChapterWin();
  OfferType CheckForOffer(std::function<void()> continuation, bool isInterstitialCapped);
  void OnOpenedLevel(int openedLevel);
  void OnUserUpdate();
  void LockInput(bool locked);
  Routine WinMapLevel(float delay, std::uint64_t attempt);
  Routine WinChapterLevel(float delay, std::uint64_t attempt);
  Routine FailAfter(float delay, std::uint64_t attempt);
  void StopLevelRoutines();
  void OnPoolGaveUp(const std::string& key);

  BonusCategory currentBonusCategory_ = BonusCategory::None;
  int currentQuestionId_ = 0;
  int currentLevelNo_ = 0;
  std::string currentLevelKey_;
  std::string waitedLevelKey_;
  std::string resultState_;
  std::string currentTemplateKey_;
  bool isBonusLevelsActive_ = false;
  int bonusSecondChance_ = 0;
  int lastOpenedLevelNo_ = 0;
  // The highest opened level has been told (by the profile or a win), so it has a next character.
  bool openedLevelKnown_ = false;
  HintType currentHintType_ = HintType::Default;
  bool isGamePlayActive_ = false;
  bool isWaitingForLevel_ = false;
  bool isChapterPromotedFirstTime_ = false;
  bool levelEnded_ = false;
  // A win was reported and waits out its delay: no failure may overtake it.
  bool winPending_ = false;
  float realProdigyProgress_ = 0.0f;
  // Counts the levels entered, so that a result routine of an earlier one does nothing.
  std::uint64_t attempt_ = 0;

  MapGiftsConfig* mapGiftsConfig_ = nullptr;
  // Read when a character is first asked for: the start and its first screens need none.
  mutable MapCharactersConfig* mapCharactersConfig_ = nullptr;
  mutable bool mapCharactersRead_ = false;
  SpecialChapterConfig* specialChapterConfig_ = nullptr;
  std::unique_ptr<GiftBoxVariantHelper> giftBoxVariantHelper_;
  std::unique_ptr<ConditionalIapOfferHelper> conditionalOfferHelper_;
  std::unique_ptr<LevelPool> levelPool_;
  std::optional<std::vector<BonusCategoryInfo>> categoryInfos_;
  std::optional<std::vector<BonusCategoryInfo>> nonPromoCategoryInfos_;
  std::vector<RoutineHandle> routines_;
};

}  // namespace tessarel
