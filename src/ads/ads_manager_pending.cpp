#include "ads/ads_manager.h"

#include "engine/platform/log.h"

namespace tessarel {

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
bool AdsManager::IsInterstitialCapped() const { return false; }
void AdsManager::WatchInterstitial(IntersType) {}
bool AdsManager::IsNoAdsEnabled() const { return false; }
// No video can be shown until the ads integration lands.
void AdsManager::WatchRewarded(std::function<void()>, std::function<void()> onFail, RwType) {
  Log(LogSeverity::Info, "No rewarded video in this build.");
  if (onFail) onFail();
}

}  // namespace tessarel
