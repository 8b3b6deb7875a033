// The free item offered on the first few visits of the map in a run.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "app/gui/gui_state.h"
#include "app/screens/game/reward_type.h"

namespace tessarel {

/// The remote text "freeMapRewardVersion" ("sessions,startIndex") says how many map visits carry an offer and which
/// kind comes first; each visit offers the next kind not yet taken in this run, at most one item per visit. Made once
/// per run: later changes of the remote text count from the next run.
class FreeMapRewardVersionHelper {
 public:
  /// Reads the remote value.
  FreeMapRewardVersionHelper();
  /// From a given remote text (logged and disabled unless it holds exactly two integers).
  explicit FreeMapRewardVersionHelper(std::string_view version);

  /// Recomputes the offer for the map's current visit.
  void Update();
  void Update(std::int32_t sessionIndex);
  /// The active kind was taken in the current visit.
  void SetBought();
  void SetBought(std::int32_t sessionIndex);

  bool IsEnabled() const { return isEnabled_; }
  RewardType ActiveReward() const { return activeReward_; }
  GuiState RequiredGuiState() const { return requiredGuiState_; }

  /// The map's visit number in this run; 1 before the first is counted.
  static std::int32_t CurrentSession();

 private:
  std::vector<std::int32_t> purchasedSessionList_;
  std::map<RewardType, bool> isBought_;
  std::int32_t sessionCount_ = 0;
  std::int32_t startItemIndex_ = 0;
  bool isEnabled_ = false;
  RewardType activeReward_ = RewardType::Zennet;
  GuiState requiredGuiState_ = GuiState::FreeZennetWithRv;
};

}  // namespace tessarel
