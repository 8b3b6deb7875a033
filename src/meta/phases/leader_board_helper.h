// When the leaderboard is due after a newly opened level, and the player's rank on it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessarel {

class LeaderBoardConfig;

/// Decides, after a newly opened level has been shown on the map, whether the leaderboard is due (a remotely switched
/// check every few levels) and recomputes the player's rank from the passed levels. The rank shown last is kept in the
/// preferences; so is whether the board was introduced.
class LeaderBoardHelper {
 public:
  static constexpr std::string_view PlayerPrefsIsLeaderBoardIntroduced = "PlayerPrefsIsLeaderBoardIntroduced";
  static constexpr std::string_view PlayerPrefRank = "PlayerPrefRank";

  /// Reads its remote values now and again when remote configuration becomes ready.
  LeaderBoardHelper();

  void CheckForLeaderBoardCase(std::int32_t openedLevel);
  bool IsLeaderBoardTime() const { return isLeaderBoardTime_; }
  /// Opens the leaderboard popup with the player's and the last rank.
  void InitiateLeaderBoard();

  std::int32_t PlayerRank() const { return playerRank_; }
  std::int32_t LastRank() const { return lastRank_; }

  /// The rank of a score on a board of scores in ascending order: row count - i for the first row i whose score is at
  /// least the player's, 1 above every row.
  static std::int32_t RankOnBoard(const std::vector<std::int64_t>& ascendingScores, std::int64_t playerScore);
  /// Whether the check passes at this level (enabled, not before the introduction level, on the frequency).
  static bool IsCheckLevel(bool enabled, std::int32_t minIntroductionLevel, std::int32_t frequency,
                           std::int32_t openedLevel);

  std::int32_t minIntroductionLevel = 3;
  std::int32_t frequency = 5;
  bool isEnabled = false;

 private:
  bool UpdateRank();
  void ReadRemoteValues();

  LeaderBoardConfig* leaderBoard_ = nullptr;
  std::int32_t lastRank_ = 0;
  std::int64_t playerScore_ = 0;
  std::int32_t playerRank_ = 0;
  bool isLeaderBoardTime_ = false;
};

}  // namespace tessarel
