// The after-splash purchase offer rotation. The start-up builds one at every start and finds it disabled.
#pragma once

#include <array>
#include <string_view>

#include "commerce/conditional_iap_offer.h"

namespace tessarel {

/// Which purchase offer, if any, waits to be shown on the first map visit after the splash. Made disabled; nothing in
/// the game enables it.
class AfterSplashIapOfferHelper {
 public:
  /// Where the next search of the rotation starts.
  static constexpr std::string_view AfterSplashOfferIndexKey = "AfterSplashOfferIndex";

  std::array<OfferType, 3> regularOffers{OfferType::RemoveAdsNoDiscount, OfferType::OstrelsChoiceNoDiscount,
                                         OfferType::Zennets500NoDiscount};
  std::array<OfferType, 3> discountedOffers{OfferType::RemoveAds, OfferType::OstrelsChoice, OfferType::Zennets500};
  /// 0 picks the regular offers, anything else the discounted ones.
  int offerVariant = 0;
  OfferType ActiveOffer = OfferType::None;
  bool IsEnabled = false;
  int StartIndex = 0;
  int SessionCount = 0;

  /// Picks the next offer of the rotation that the player does not own into ActiveOffer; false when there is none.
  bool CheckCounter();
};

}  // namespace tessarel
