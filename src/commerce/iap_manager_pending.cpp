// Stand-in until the purchase integration lands.
#include "commerce/iap_manager.h"

namespace tessarel {

Multicast<bool>& IapManager::OnSubscriptionStateChanged() {
  static Multicast<bool> event;
  return event;
}

}  // namespace tessarel
