// The game's ads: what the level manager asks of them.
#pragma once

#include <cstdint>

namespace tessarel {

/// Where an interstitial is asked for.
enum class IntersType : std::int32_t { None = 0, BeforeWin = 1, AfterWin = 2, Settings = 3 };

class AdsManager {
 public:
  /// The running ads manager, or null.
  static AdsManager* Instance();
  /// The interstitial cooldown has not run out.
  bool IsInterstitialCapped() const;
  void WatchInterstitial(IntersType from);
};

}  // namespace tessarel
