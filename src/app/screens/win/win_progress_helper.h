// The win page's progress over groups of five levels, and the gift that each fifth level earns once.
#pragma once

#include <functional>

namespace tessarel {

/// Works out how far the bar is filled and what a claim on the page is worth.
class WinProgressHelper {
 public:
  /// A draw in [0, 1]; the game's random numbers unless set (tests).
  using Draw = std::function<float()>;

  explicit WinProgressHelper(Draw draw = {});

  /// Fills the progress for `levelNo` and gives the reward a claim on this win earns.
  void SetProgressBar(int levelNo, int& earnedReward);

  /// 25 x floor((mapGiftsReward / 75 x expected) / 25), in single precision in that order.
  static int UpdateReward(int expected, int mapGiftsReward);
  /// The gift of a later fifth level, from a draw x: 75 up to 0.5, 100 up to 0.75, 125 up to 0.95, else 150.
  static int ExpectedGift(float x);

  float ProgressAmount() const { return progressAmount_; }
  bool IsGiftUiActive() const { return isGiftUiActive_; }
  bool IsAnyGiftEarned() const { return giftEarnedBool || giftEarnedBoolHigherLevels; }

  bool giftEarnedBool = false;
  bool giftEarnedBoolHigherLevels = false;

 private:
  int UpdateReward(int expected) const;

  Draw draw_;
  float progressAmount_ = 0.0f;
  bool isGiftUiActive_ = false;
};

}  // namespace tessarel
