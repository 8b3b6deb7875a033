// Sends a player who has never played straight into level 1.
#pragma once

#include <string_view>

namespace tessarel {

/// The first-play flag lives in the preferences and is never cleared. A player whose profile already shows progress
/// (an "OpenedLevel" above 1 once the profile is ready) counts as having played.
class FirstTimePlayHelper {
 public:
  static constexpr std::string_view PlayerPrefKeyIsFirstLevelPlayed = "PlayerPrefKeyIsFirstLevelPlayed";

  /// Waits for the profile's start-up result to mark a player with progress.
  FirstTimePlayHelper();

  static bool IsFirstLevelPlayed();
  static void SetIsFirstLevelPlayed(bool value);

  /// Plays level 1, then marks it played.
  void InitiatePhase();
};

}  // namespace tessarel
