// The after-splash purchase offer rotation, as far as the start-up and the map-phase sequencer ask it.
#pragma once

#include <optional>

namespace tessarel {

/// Which purchase offer, if any, waits to be shown after the splash. Made disabled.
class AfterSplashIapOfferHelper {
 public:
  bool IsEnabled = false;
  int StartIndex = 0;
  int SessionCount = 0;
  /// Finds an offer to show and makes it the active one.
  bool CheckCounter() { return false; }
  std::optional<int> ActiveOffer;
};

}  // namespace tessarel
