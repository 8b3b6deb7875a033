/*
 * Answers an offer request at once by running any non-empty callback.
 */
#include "commerce/conditional_iap_offer.h"

namespace tessarel {

void ConditionalIapOfferController::Initialize(OfferType, std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace tessarel
