#include "ads/ads_manager.h"

namespace tessarel {

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
bool AdsManager::IsInterstitialCapped() const { return false; }
void AdsManager::WatchInterstitial(IntersType) {}

}  // namespace tessarel
