// The map-phase helpers, as far as the game manager's sequencer drives them.
#pragma once

#include <string>

#include "app/gui/gui_state.h"
#include "app/screens/game/reward_type.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "profile/models/user_model.h"

namespace tessarel {

/// A map character that a run of levels completes.
struct MapCharacterInfo {
  std::string name;
  /// The character's info picture, which the level start panel shows.
  ui::PictureSource CharacterSprite;

  static void Describe(Record<MapCharacterInfo>& record) { record.Field("name", &MapCharacterInfo::name); }
};

/// A gift waiting on a map level.
struct Gift {
  int Amount = 0;
  int GiftType = 0;
};

class DailyBonusHelper {
 public:
  bool IsDailyBonusReady() const;
  bool IsDailyMissedRewardReadyToOffer() const;
  void InitiateDailyBonusPhase();
  void InitiateDailyMissedRewardPhase();
};

class FirstTimePlayHelper {
 public:
  bool IsFirstLevelPlayed() const;
  void InitiatePhase();
};

class MapAdvanceHelper {
 public:
  bool IsNewLevelOpened() const { return newLevelOpened_; }
  bool IsNewProdigyOpened() const { return false; }
  bool IsNewGiftOpened() const { return false; }
  bool IsLuckyWheelOpened() const { return false; }
  bool IsBonusLevelUnlocked() const { return false; }
  bool IsEndGameCrossPromoTime() const { return false; }
  void TriggerNewLevelOpen(int levelNo, bool isSkippedPreviousLevel);
  void TriggerNewProdigy(const MapCharacterInfo& character);
  void TriggerGiftPhase(const Gift& gift, int giftLevel);
  void TriggerLuckyWheel(int levelNo);
  void TriggerBonusLevelUnlocked();
  void TriggerAllLevelsFinished();
  void InitiateProdigyPhase();
  void InitiateLuckyWheelPhase();
  void InitiateGiftBoxPhase();
  void InitiateBonusLevelUnlockPhase();
  void InitiateNewLevelOpenPhase();
  void InitiateEndGameCrossPromoPhase();

 private:
  bool newLevelOpened_ = false;
};

class LeaderBoardHelper {
 public:
  bool IsLeaderBoardTime() const { return false; }
  void CheckForLeaderBoardCase(int openedLevel);
  void InitiateLeaderBoard();
};

class ProfileUpdateHelper {
 public:
  bool IsProfileUpdated() const { return pending_ != nullptr; }
  void TriggerProfileUpdate(UserModelPtr user) { pending_ = std::move(user); }
  void InitiatePhase();

 private:
  UserModelPtr pending_;
};

/// The free map reward: on the first map visits of a run, one free hint, skip or Zennet for a rewarded video.
class FreeMapRewardVersionHelper {
 public:
  /// Decides, for the current map visit, whether a free reward is offered, which one and which screen offers it.
  void Update();
  /// The active reward is taken for this map visit.
  void SetBought();

  bool IsEnabled = false;
  RewardType ActiveReward = RewardType::Zennet;
  GuiState RequiredGuiState = GuiState::FreeZennetWithRv;
};

}  // namespace tessarel
