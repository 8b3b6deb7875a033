// What a won level unlocked, played one map phase at a time.
#pragma once

#include <cstdint>
#include <optional>

#include "meta/map/map_characters_config.h"
#include "meta/map/map_gifts_config.h"

namespace tessarel {

/// Collects what a won level unlocked (the next level, a character, a map gift, a lucky wheel, a bonus chapter, the
/// end of the game) and plays each as a phase of the map-phase sequencer. Pending flags live in memory only; each
/// action clears its own flag first. The end-of-game cross-promotion shows at most once per run.
class MapAdvanceHelper {
 public:
  /// The game is already finished when the profile's "OpenedLevel" has reached the map's last level and a
  /// cross-promotion game is configured.
  MapAdvanceHelper();
  /// For tests and callers that already know: whether the game counts as finished from the start.
  explicit MapAdvanceHelper(bool allLevelsFinished) : isAllLevelsFinished_(allLevelsFinished) {}

  void TriggerNewLevelOpen(std::int32_t openedLevelIndex, bool isSkippedPreviousLevel);
  void TriggerBonusLevelUnlocked() { isBonusLevelUnlocked_ = true; }
  void TriggerNewProdigy(const MapCharacterInfo& character);
  void TriggerGiftPhase(const Gift& gift, std::int32_t giftLevel);
  void TriggerLuckyWheel(std::int32_t luckyWheelLevel);
  void TriggerAllLevelsFinished() { isAllLevelsFinished_ = true; }

  bool IsNewLevelOpened() const { return isNewLevelOpened_; }
  bool IsBonusLevelUnlocked() const { return isBonusLevelUnlocked_; }
  bool IsNewProdigyOpened() const { return isNewProdigyOpened_; }
  bool IsNewGiftOpened() const { return isNewGiftOpened_; }
  bool IsLuckyWheelOpened() const { return isLuckyWheelOpened_; }
  bool IsEndGameCrossPromoTime() const { return isAllLevelsFinished_ && !isEndGameCrossPromoDisplayed_; }

  /// The map plays the move from the completed level to the next one.
  void InitiateNewLevelOpenPhase();
  void InitiateBonusLevelUnlockPhase();
  /// The character's info card, with the first-time texts.
  void InitiateProdigyPhase();
  /// The single gift box, or the three boxes when the map gift variant asks for them.
  void InitiateGiftBoxPhase();
  void InitiateLuckyWheelPhase();
  void InitiateEndGameCrossPromoPhase();

  std::int32_t OpenedLevelIndex() const { return openedLevelIndex_; }
  bool IsSkippedPreviousLevel() const { return isSkippedPreviousLevel_; }
  std::int32_t GiftLevel() const { return giftLevel_; }
  const Gift& UnlockedGift() const { return unlockedGift_; }
  std::int32_t LuckyWheelLevel() const { return luckyWheelLevel_; }
  const std::optional<MapCharacterInfo>& UnlockedProdigy() const { return unlockedProdigy_; }

 private:
  std::int32_t openedLevelIndex_ = 0;
  bool isSkippedPreviousLevel_ = false;
  std::optional<MapCharacterInfo> unlockedProdigy_;
  std::int32_t giftLevel_ = 0;
  Gift unlockedGift_;
  std::int32_t luckyWheelLevel_ = 0;
  bool isAllLevelsFinished_ = false;
  bool isEndGameCrossPromoDisplayed_ = false;
  bool isNewLevelOpened_ = false;
  bool isBonusLevelUnlocked_ = false;
  bool isNewProdigyOpened_ = false;
  bool isNewGiftOpened_ = false;
  bool isLuckyWheelOpened_ = false;
};

}  // namespace tessarel
