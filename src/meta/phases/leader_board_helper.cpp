/*
 * Decides whether the leaderboard is due at a newly opened level and works out the ranks it shows.
 * Remote values set the rhythm; CheckForLeaderBoardCase tests the level, has UpdateRank compute
 * the ranks and raises isLeaderBoardTime_. InitiateLeaderBoard then passes those ranks to the
 * popup and lowers the flag, so the check must come first.
 */
#include "meta/phases/leader_board_helper.h"

#include <stdexcept>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/ui_manager.h"
#include "core/config/config_assets.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "engine/platform/log.h"
#include "engine/storage/preferences.h"
#include "meta/leaderboard/leader_board_config.h"
#include "meta/leaderboard/leader_board_controller.h"
#include "profile/models/level.h"
#include "profile/profile_manager.h"

namespace tessarel {

LeaderBoardHelper::LeaderBoardHelper() {
  // The helper lives as long as the main scene, which outlives remote configuration's start-up.
  RemoteConfigManager::NowAndWhenReady([this] { ReadRemoteValues(); });
}

void LeaderBoardHelper::ReadRemoteValues() {
  const auto& remote = RemoteConfigManager::AdmostConfig();
  minIntroductionLevel = remote.leaderBoardIntro;
  frequency = remote.leaderBoardFrequency;
  isEnabled = remote.leaderBoardWithFrequencyEnabled;
}

bool LeaderBoardHelper::IsCheckLevel(bool enabled, std::int32_t minIntroductionLevel, std::int32_t frequency,
                                     std::int32_t openedLevel) {
  // A frequency of 0 would make the remainder below a division by zero, so values of 0 or less
  // fall back to 5.
  if (frequency <= 0) frequency = 5;
  if (!enabled || openedLevel < minIntroductionLevel) return false;
  // With introduction level 3 and frequency 5 the check passes at levels 3, 8, 13 and so on.
  return (openedLevel - minIntroductionLevel) % frequency == 0;
}

std::int32_t LeaderBoardHelper::RankOnBoard(const std::vector<std::int64_t>& ascendingScores,
                                            std::int64_t playerScore) {
  const auto count = static_cast<std::int32_t>(ascendingScores.size());
  for (std::int32_t i = 0; i < count; ++i) {
    // The scores must ascend for the first match to be the right one. On a board of 10, 20, 30 a
    // score of 20 matches at i = 1 and ranks 3 - 1 = 2.
    if (ascendingScores[static_cast<std::size_t>(i)] >= playerScore) return count - i;
  }
  // Reached when the score beats every row, and also for an empty board.
  return 1;
}

}  // namespace tessarel

namespace tessarel {

void LeaderBoardHelper::CheckForLeaderBoardCase(std::int32_t openedLevel) {
  // The fallback is written to the member too, so the public frequency shows the value in use.
  if (frequency <= 0) frequency = 5;
  if (!IsCheckLevel(isEnabled, minIntroductionLevel, frequency, openedLevel)) return;
  bool changed = false;
  try {
    changed = UpdateRank();
  } catch (const std::exception& error) {
    // A board that cannot place the player shows nothing; the map's walk after this check must still run.
    Log(LogSeverity::Error, std::string("The leaderboard cannot rank the player: ") + error.what());
    return;
  }
  auto& preferences = AppStorage::preferences();
  const bool introduced = PreferencesExt::GetBool(preferences, PlayerPrefsIsLeaderBoardIntroduced, false);
  // An unchanged rank is shown just once, as the introduction; after that the board needs a rank
  // that differs from the stored one.
  if (!changed && introduced) return;
  if (!introduced) PreferencesExt::SetBool(preferences, PlayerPrefsIsLeaderBoardIntroduced, true);
  isLeaderBoardTime_ = true;
}

bool LeaderBoardHelper::UpdateRank() {
  // The loaded configuration is kept for later checks; while it is null, each check tries again.
  if (!leaderBoard_) leaderBoard_ = XwUtility::LoadConfig<LeaderBoardConfig>();
  std::vector<std::int64_t> board;
  if (leaderBoard_)
    for (const BoardItemInfo& row : leaderBoard_->Board) board.push_back(row.Score);
  // Passed levels go to the score as LN - 1. The list stays empty without an attached runtime, a
  // ready profile or a stored list.
  std::vector<std::int32_t> passed;
  if (auto* profile = GameRuntime::IsAttached() ? ProfileManager::Instance() : nullptr; profile && profile->IsReady())
    if (const auto levels = profile->Get<LevelList>("PassedLevels"))
      for (const Level& level : *levels) passed.push_back(level.LN - 1);
  // With no rank stored, the last rank is the number of rows: 50 rows give 50, the rank of a score
  // no higher than the lowest row.
  lastRank_ = static_cast<std::int32_t>(
      AppStorage::preferences().GetInt(PlayerPrefRank, static_cast<std::int64_t>(board.size())));
  // Without per-level scores the check fails here, as the board cannot place the player.
  if (!leaderBoard_) throw std::logic_error("Single Level Scores are not implemented!");
  playerScore_ = leaderBoard_->CalculateScore(passed);
  playerRank_ = RankOnBoard(board, playerScore_);
  Log(LogSeverity::Info, "Player Rank " + std::to_string(playerRank_));
  return playerRank_ != lastRank_;
}

void LeaderBoardHelper::InitiateLeaderBoard() {
  if (auto* ui = UIManager::Instance())
    if (auto* popup = ui->SetGuiStateAs<LeaderBoardController>(GuiState::LeaderBoard, HeadGuiState::None))
      popup->Initialize(playerRank_, lastRank_);
  // Lowered even if no popup opened, so the same request is not served again.
  isLeaderBoardTime_ = false;
}

}  // namespace tessarel
