// What the player-data manager found out at start-up, and the values it keeps, for the rest of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessarel {

/// Per-process facts of the player-data start-up (PlayerDataManager) and the values of its store: "AppVersion"
/// (text), "FirstSession" (bool) and "Level" (unsigned 64-bit). Main thread only.
class PlayerData {
 public:
  static constexpr const char* kAppVersionKey = "AppVersion";
  static constexpr const char* kFirstSessionKey = "FirstSession";
  static constexpr const char* kLevelKey = "Level";

  /// True only in the run that first recorded a session. Throws std::logic_error before the player-data manager has a
  /// result: "Attempted to access PlayerData.FirstSession before initialization!".
  static bool FirstSession();
  /// Overwrites this run's flag only (the bootstrap clears it when the app quits).
  static void SetFirstSession(bool firstSession);
  /// False (and `firstSession` false) before the manager has a result; otherwise true with the flag.
  static bool TryGetFirstSession(bool& firstSession);

  /// True only in the first run of a higher version; set by the version check.
  static bool IsGameUpdated();
  static void SetIsGameUpdated(bool updated);
  /// The version that ran before an update; none otherwise.
  static const std::optional<std::string>& PreviousVersion();
  static void SetPreviousVersion(std::optional<std::string> version);

  /// The stored "AppVersion", or the app's current version text when none is stored. Setting stores it.
  static std::string AppVersion();
  static void SetAppVersion(const std::string& version);

  /// The stored "Level" (the level kit's counter), 1 when absent. Setting stores it.
  static std::uint64_t Level();
  static void SetLevel(std::uint64_t level);

  /// Writes the player-data store now.
  static void SaveManually();
};

}  // namespace tessarel
