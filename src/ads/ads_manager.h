// The game's ads manager, as far as the app shell, the level manager and the play screens reach it.
#pragma once

#include <cstdint>
#include <functional>

#include "core/singletons/singleton_behaviour.h"

namespace tessarel {

/// Where an interstitial is asked for.
enum class IntersType : std::int32_t { None = 0, BeforeWin = 1, AfterWin = 2, Settings = 3 };

/// Rewarded placement codes; their names tag every ad request.
enum class RwType : std::int32_t {
  None = 0,
  X2Hint = 2,
  WinClaim = 6,
  WinGachaClaim = 7,
  GamePlay = 9,
  Skip = 10,
  FreeHintWithRv = 15,
  FreeSkipWithRv = 16,
  Hint = 17,
  FreeZennetWithRv = 21,
};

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
  /// The player owns the removal of ads.
  bool IsNoAdsEnabled() const;
  /// Plays a rewarded video: `onSuccess` once the reward is earned, else `onFail` (may be empty); never both.
  void WatchRewarded(std::function<void()> onSuccess, std::function<void()> onFail, RwType from);
};

}  // namespace tessarel
