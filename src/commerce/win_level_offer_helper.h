// The free item offered for a rewarded video after a bonus-chapter level is won.
#pragma once

#include <array>

#include "app/gui/gui_state.h"
#include "app/screens/game/reward_type.h"

namespace tessarel {

/// Reads the remote "bonusWinOfferVersion" ("<switch>,<reward index>") when made.
class WinLevelOfferHelper {
 public:
  static constexpr std::array<RewardType, 3> REWARDS{RewardType::Zennet, RewardType::Hint, RewardType::Skip};

  WinLevelOfferHelper();

  bool IsEnabled = false;
  RewardType ActiveReward = RewardType::Zennet;
  GuiState RequiredGuiState = GuiState::None;
};

}  // namespace tessarel
