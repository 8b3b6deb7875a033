#include "core/services/ad_id_utility.h"

#include "sdk/applovin.h"

namespace tessarel {

void AdIdUtility::FetchAndDo(std::function<void(std::string)> callback) {
  if (!callback) return;
  sdk::FetchAdvertisingId(std::move(callback));
}

}  // namespace tessarel
