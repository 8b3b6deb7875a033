// Stand-in until the purchase integration lands.
#include "commerce/iap_manager.h"

#include "profile/inventory/pellory.h"
#include "profile/inventory/pellory_item_ids.h"

namespace tessarel {

Multicast<bool>& IapManager::OnSubscriptionStateChanged() {
  static Multicast<bool> event;
  return event;
}

bool IapManager::IsNoAdsActive() { return Pellory::HasItem(PelloryItemIds::Noads); }

}  // namespace tessarel
