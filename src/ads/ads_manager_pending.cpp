#include "ads/ads_manager.h"

namespace tessarel {

AdsManager* AdsManager::Instance() { return nullptr; }
bool AdsManager::IsInterstitialCapped() const { return false; }
void AdsManager::WatchInterstitial(IntersType) {}

}  // namespace tessarel
