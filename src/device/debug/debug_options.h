// The testers' options: currencies and daily-reward times, the test level order, level progress cheats, screens
// opened by hand, level analytics by hand, test reminders and the wipe of every preference.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/debug_page.h"
#include "engine/scene/event.h"

namespace tessarel {

/// The one options object of the debug panel (Current()). Properties and buttons act at once on the main thread.
class DebugOptions {
 public:
  static constexpr std::string_view TOPCATEGORY = "____";
  static constexpr std::string_view TOPCATEGORYLEVELCHEAT = "____LEVELCHEATING";
  static constexpr std::string_view TOPCATEGORYPROFILE = "____PROFILE";
  static constexpr std::string_view PlayerPrefsDebugIsTestLevelsActive = "PlayerPrefsDebugIsTestLevelsActive";
  static constexpr std::string_view PlayerPrefsDebugTestLevels = "PlayerPrefsDebugTestLevels";

  static DebugOptions& Current();

  /// Raised with the property's name after each change through a setter.
  Event<std::string_view> PropertyChanged;

  // "____PROFILE"
  std::int32_t Coin() const;
  void SetCoin(std::int32_t value);
  std::int32_t Hint() const;
  void SetHint(std::int32_t value);
  std::int32_t Skip() const;
  void SetSkip(std::int32_t value);
  std::int32_t LuckyWheel() const;
  void SetLuckyWheel(std::int32_t value);
  std::int32_t DailyReward() const;
  void SetDailyReward(std::int32_t value);
  std::string LastDailyTime() const;
  /// Moves "LastRewardTime" 24 hours back (from now when it cannot be read).
  void SetLastDailyInPastBy24();
  void DemoReward();

  // "____LEVELCHEATING"
  bool TestLevelsActive() const;
  void SetTestLevelsActive(bool value);
  std::string TestLevels() const;
  void SetTestLevels(const std::string& value);
  void TestUpdatedLevels();
  void TestDrawOneLineLevels();
  void TestEmojiLevels();
  void TestDragLevels();
  std::int32_t ClearAfter() const { return _clearAfter; }
  void SetClearAfter(std::int32_t value);
  void ClearAllLevels();
  void ClearBonusProgress();
  void OpenAllLevels();

  // "____"
  /// The ad module's revenue-event switches and thresholds, as one line of the log (the text is returned too).
  std::string LogAllEcpmThresholds();
  /// 2 s later, on the map with nothing over it, the multi gift box; otherwise an error in the log.
  void OpenMultiGiftBox();
  void OpenSubscription();
  /// Deletes every preference and ends the app, with no save on the way out.
  void ClearPlayerPrefs();
  void SendLocalNotifications();
  void TestRandomConditionalOffer();
  std::int32_t Ecpm() const { return ecpm_; }
  void SetEcpm(std::int32_t value);
  std::int32_t Level() const { return level_; }
  void SetLevel(std::int32_t value);
  void OnLevelStart();
  void OnLevelComplete();
  void OnLevelHint();
  void OnLevelSkip();
  void IapOfferTest1();
  void IapOfferTest2();
  void IapOfferTest3();

  /// The panel's three pages, one per category, in the order shown.
  std::vector<DebugPage> Pages();

 private:
  void OnPropertyChanged(std::string_view propertyName);
  void Logged(std::string_view propertyName, const std::string& value);

  std::int32_t _clearAfter = 1;
  std::int32_t ecpm_ = 0;
  std::int32_t level_ = 0;
};

}  // namespace tessarel
