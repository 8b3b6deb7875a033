#include "commerce/conditional_iap_offer.h"

namespace tessarel {

bool ConditionalIapOfferHelper::IsEnabled() const { return false; }
OfferType ConditionalIapOfferHelper::OnLevelComplete() { return OfferType::None; }
void ConditionalIapOfferHelper::SetOfferActive(OfferType, bool, int, const std::string&) {}
void ConditionalIapOfferController::Initialize(OfferType, std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace tessarel
