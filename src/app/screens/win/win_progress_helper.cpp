/*
 * Turns a level number into the bar's fill, the gift flags and the claim's reward, scaled by the
 * remote config's MapGiftsReward. SetProgressBar rewrites this state on each call, so the getters
 * describe the last level passed in.
 */
#include "app/screens/win/win_progress_helper.h"

#include <cmath>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "app/screens/win/win_panel.h"
#include "engine/platform/random.h"

namespace tessarel {

WinProgressHelper::WinProgressHelper(Draw draw) : draw_(std::move(draw)) {
  if (!draw_) draw_ = [] { return GlobalRandom().Value(); };
}

int WinProgressHelper::UpdateReward(int expected, int mapGiftsReward) {
  const float scaled = static_cast<float>(mapGiftsReward) / 75.0f * static_cast<float>(expected);
  // With a mapGiftsReward of 50 and 100 expected, 66.67 holds two whole steps of 25 and gives 50.
  return 25 * static_cast<int>(std::floor(scaled / 25.0f));
}

int WinProgressHelper::UpdateReward(int expected) const {
  return UpdateReward(expected, RemoteConfigManager::FirebaseConfig().MapGiftsReward);
}

int WinProgressHelper::ExpectedGift(float x) {
  if (x <= 0.5f) return 75;
  if (x <= 0.75f) return 100;
  if (x <= 0.95f) return 125;
  return 150;
}

void WinProgressHelper::SetProgressBar(int levelNo, int& earnedReward) {
  giftEarnedBool = false;
  giftEarnedBoolHigherLevels = false;
  isGiftUiActive_ = false;
  // Level 7 leaves 2 and fills the bar to 0.4; level 10 leaves 0 and takes the gift path.
  const int r = levelNo % 5;
  if (r != 0) {
    progressAmount_ = static_cast<float>(r) * 0.2f;
    earnedReward = UpdateReward(75);
    return;
  }
  progressAmount_ = 1.0f;
  // A replayed fifth level keeps its full bar but pays the regular amount, with no gift flag set.
  if (WinPanelController::IsRewardClaimed(levelNo)) {
    earnedReward = UpdateReward(75);
    return;
  }
  int expected = 100;
  // Among positive levels only level 5 fails this test; it earns a fixed 100 without a draw.
  if (levelNo >= 6) {
    giftEarnedBoolHigherLevels = true;
    expected = ExpectedGift(draw_());
  } else {
    giftEarnedBool = true;
  }
  earnedReward = UpdateReward(expected);
  isGiftUiActive_ = true;
}

}  // namespace tessarel
