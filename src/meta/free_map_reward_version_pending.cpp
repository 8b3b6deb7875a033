// Stand-in until the map's helper lands: the offer follows the remote value "freeMapRewardVersion" ("sessions,start"),
// on for the first map visit of the run when the session count is at least 1.
#include <string>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "meta/phase_helpers.h"

namespace tessarel {

void FreeMapRewardVersionHelper::Update() {
  const std::string value = RemoteConfigManager::AdmostConfig().freeMapRewardVersion;
  const auto comma = value.find(',');
  IsEnabled = false;
  if (comma == std::string::npos) return;
  int sessions = 0;
  int start = 0;
  try {
    sessions = std::stoi(value.substr(0, comma));
    start = std::stoi(value.substr(comma + 1));
  } catch (...) {
    return;
  }
  IsEnabled = sessions >= 1;
  ActiveReward = static_cast<RewardType>(((start % 3) + 3) % 3);
  RequiredGuiState = ActiveReward == RewardType::Hint   ? GuiState::FreeHintWithRv
                     : ActiveReward == RewardType::Skip ? GuiState::FreeSkipWithRv
                                                        : GuiState::FreeZennetWithRv;
}

void FreeMapRewardVersionHelper::SetBought() { IsEnabled = false; }

}  // namespace tessarel
