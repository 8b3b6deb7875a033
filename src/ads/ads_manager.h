// The game's ads manager, as far as the app shell and the level manager reach it.
#pragma once

#include <cstdint>

#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Where an interstitial is asked for.
enum class IntersType : std::int32_t { None = 0, BeforeWin = 1, AfterWin = 2, Settings = 3 };

/// The banner switches the map and the start-up pages use, and the interstitial the win road asks for.
class AdsManager final : public SingletonBehaviour<AdsManager> {
 public:
  static inline bool IsBannerForcedHidden = false;
  static inline bool AutoShowBannerAfterLoad = false;
  void ShowBanner();
  void HideBanner();
  /// The interstitial cooldown has not run out.
  bool IsInterstitialCapped() const;
  void WatchInterstitial(IntersType from);
};

}  // namespace tessarel
