// The game manager: where every level reports its result, and the sequencer of what the map shows next.
#pragma once

#include <memory>
#include <vector>

#include "core/singletons/singleton_behaviour.h"
#include "core/time/date_time.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/event.h"
#include "profile/models/user_model.h"

namespace tessarel {

class DailyBonusHelper;
class FirstTimePlayHelper;
class MapAdvanceHelper;
class LeaderBoardHelper;
class ProfileUpdateHelper;
class FreeMapRewardVersionHelper;
struct MapCharacterInfo;
struct Gift;

/// What the map may show before the player plays on (8 is unused).
enum class MainScenePhase {
  None = 0,
  DailyBonus = 1,
  DailyMissedBonus = 2,
  Prodigy = 3,
  LuckyWheel = 4,
  LeaderBoard = 5,
  GiftBox = 6,
  BonusLevel = 7,
  MapAdvance = 9,
  StartLevel = 10,
  EndGameCrossPromo = 11,
  IapOfferAfterSplash = 12,
};

/// The single instance of the main scene that levels report to. `Success` and `Failure` are the only ways a level's
/// own logic ends it; they go to the level manager. On the map it walks an ordered list of phases and starts the first
/// whose condition holds; while a phase runs the map takes no input. Main thread only.
class GameManager final : public SingletonBehaviour<GameManager> {
 public:
  static void Describe(Type<GameManager>& type);
  GameManager();
  ~GameManager() override;

  /// True once the game manager has been created in the main scene; it stays true for the rest of the run.
  static inline bool IsReady = false;
  /// Raised when the game manager is created, just before IsReady becomes true.
  static inline Event<> OnReady;
  /// The developer switch under which the error message box shows; nothing in the game sets it.
  static inline bool DEBUG_MODE_ENABLED = false;

  /// The level was solved: the level manager wins it with no delay.
  static void Success();
  /// The level was failed.
  static void Failure();

  /// The current date and time (local), from a clock that does not follow changes of the device's time setting: the
  /// date is read once and then moves with the real-time clock.
  static DateTime Now();
  /// The date of the first start, stored under "PlayerPrefFirstLoginTime"; the current Now is stored when absent.
  static DateTime FirstLoginDateTime();
  /// Stores the first-login date only when none is stored yet.
  static void SetFirstLoginDateTime(const DateTime& value);

  static constexpr const char* PlayerPrefFirstLoginTime = "PlayerPrefFirstLoginTime";

  DailyBonusHelper& DailyHelper();
  FreeMapRewardVersionHelper& FreeMapRewardVersion();

  /// A level button was tapped; the main screen has already made it the profile's "LevelIndex".
  void OnMapButtonClick(int levelNo);
  /// A cloud profile arrived after start-up; the next map walk applies it.
  void OnUserImportFromCloud(UserModelPtr importedUser);
  /// The map has shown a newly opened level; `isFirstOpen` when its button opened for the first time.
  void AfterNewLevelOpened(bool isFirstOpen);

  /// Walks `list` and starts the first phase that holds (see the phase table in the source).
  void ExecuteChecks(const std::vector<MainScenePhase>& list);

  bool autoStartLevel = false;
  std::vector<MainScenePhase> checkOrderOnStart;
  std::vector<MainScenePhase> checkOrderOnMapOpen;
  std::vector<MainScenePhase> checkOrderOnMapButtonClick;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  /// Starts `phase` when its condition holds; true when the walk stops there.
  bool TryPhase(MainScenePhase phase);
  void ApplyRemoteValues();
  void LockMap(bool locked);
  void OnReturnToMap() { ExecuteChecks(checkOrderOnMapOpen); }
  void OnLevelComplete(int levelNo);
  /// At launch: a first win whose move on the map never ran (the game was killed on the win overlay or page) leaves
  /// the map on the level just won; the player goes on from the level it opened, with that level's gift, wheel and
  /// chapter announcement, which lived only in memory. True when it caught up.
  bool CatchUpOnLostMapMove();
  void OnAllLevelsCompleted();
  void OnProdigyUnlocked(MapCharacterInfo character);
  void OnGiftUnlocked(Gift gift, int giftLevel);
  void OnLuckyWheelUnlocked(int levelNo);
  void OnSpecialLevelUnlocked();

  std::unique_ptr<DailyBonusHelper> dailyHelper_;
  std::unique_ptr<FirstTimePlayHelper> firstTimePlayHelper_;
  std::unique_ptr<MapAdvanceHelper> mapAdvanceHelper_;
  std::unique_ptr<LeaderBoardHelper> leaderBoardHelper_;
  std::unique_ptr<ProfileUpdateHelper> profileUpdateHelper_;
  std::unique_ptr<FreeMapRewardVersionHelper> freeMapRewardVersionHelper_;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(
    tessarel::MainScenePhase, {tessarel::MainScenePhase::None, "None"},
    {tessarel::MainScenePhase::DailyBonus, "DailyBonus"},
    {tessarel::MainScenePhase::DailyMissedBonus, "DailyMissedBonus"}, {tessarel::MainScenePhase::Prodigy, "Prodigy"},
    {tessarel::MainScenePhase::LuckyWheel, "LuckyWheel"}, {tessarel::MainScenePhase::LeaderBoard, "LeaderBoard"},
    {tessarel::MainScenePhase::GiftBox, "GiftBox"}, {tessarel::MainScenePhase::BonusLevel, "BonusLevel"},
    {tessarel::MainScenePhase::MapAdvance, "MapAdvance"}, {tessarel::MainScenePhase::StartLevel, "StartLevel"},
    {tessarel::MainScenePhase::EndGameCrossPromo, "EndGameCrossPromo"},
    {tessarel::MainScenePhase::IapOfferAfterSplash, "IapOfferAfterSplash"});
