// The game's single entry to purchases and the membership state.
#pragma once

#include "core/runtime/multicast.h"

namespace tessarel {

class IapManager {
 public:
  /// Raised after a purchase or a restore with the membership state.
  static Multicast<bool>& OnSubscriptionStateChanged();
  /// The player owns the no-ads item "it-noads".
  static bool IsNoAdsActive();
};

/// What led the player to the membership offer.
enum class SubsOrigin { VipButton = 0, SkipButton = 1, HintButton = 2, LevelUpButton = 3 };

class PremiumController {
 public:
  static inline SubsOrigin Origin = SubsOrigin::VipButton;
};

}  // namespace tessarel
