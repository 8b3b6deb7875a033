#include "meta/phases/leader_board_helper.h"

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/gui/ui_manager.h"
#include "core/extensions/preferences_ext.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"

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
  if (frequency <= 0) frequency = 5;
  if (!enabled || openedLevel < minIntroductionLevel) return false;
  return (openedLevel - minIntroductionLevel) % frequency == 0;
}

std::int32_t LeaderBoardHelper::RankOnBoard(const std::vector<std::int64_t>& ascendingScores,
                                            std::int64_t playerScore) {
  const auto count = static_cast<std::int32_t>(ascendingScores.size());
  for (std::int32_t i = 0; i < count; ++i) {
    if (ascendingScores[static_cast<std::size_t>(i)] >= playerScore) return count - i;
  }
  return 1;
}

}  // namespace tessarel

namespace tessarel {

void LeaderBoardHelper::CheckForLeaderBoardCase(std::int32_t openedLevel) {
  if (frequency <= 0) frequency = 5;
  if (!IsCheckLevel(isEnabled, minIntroductionLevel, frequency, openedLevel)) return;
  const bool changed = UpdateRank();
  auto& preferences = AppStorage::preferences();
  const bool introduced = PreferencesExt::GetBool(preferences, PlayerPrefsIsLeaderBoardIntroduced, false);
  if (!changed && introduced) return;
  if (!introduced) PreferencesExt::SetBool(preferences, PlayerPrefsIsLeaderBoardIntroduced, true);
  isLeaderBoardTime_ = true;
}

bool LeaderBoardHelper::UpdateRank() {
  // The board of the simulated players is not shipped yet: with no rows the player stands first.
  const std::vector<std::int64_t> board;
  lastRank_ = static_cast<std::int32_t>(
      AppStorage::preferences().GetInt(PlayerPrefRank, static_cast<std::int64_t>(board.size())));
  playerScore_ = 0;
  playerRank_ = RankOnBoard(board, playerScore_);
  return playerRank_ != lastRank_;
}

void LeaderBoardHelper::InitiateLeaderBoard() {
  if (auto* ui = UIManager::Instance()) ui->SetGuiState(GuiState::LeaderBoard, HeadGuiState::None);
  isLeaderBoardTime_ = false;
}

}  // namespace tessarel
