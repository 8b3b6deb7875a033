// The timed purchase offers: what the level manager asks of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/screens/controller.h"
#include "engine/scene/enum_names.h"

namespace tessarel {

enum class OfferType : std::int32_t {
  None = 0,
  Zennets500 = 1,
  OstrelsChoice = 2,
  RemoveAds = 3,
  RemoveAdsNoDiscount = 4,
  Zennets500NoDiscount = 5,
  OstrelsChoiceNoDiscount = 6,
};

/// The countdowns of the offers that fall due after a number of win pages.
class ConditionalIapOfferHelper {
 public:
  bool IsEnabled() const;
  /// Advances the countdowns; the first offer due, or None.
  OfferType OnLevelComplete();
  void SetOfferActive(OfferType offer, bool active, int countdown, const std::string& reason);
};

/// The timed offer popup.
class ConditionalIapOfferController : public Controller<> {
 public:
  using Controller<>::Initialize;
  void Initialize(OfferType offer, std::function<void()> callback);
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::OfferType, {tessarel::OfferType::None, "None"},
                    {tessarel::OfferType::Zennets500, "Zennets500"},
                    {tessarel::OfferType::OstrelsChoice, "OstrelsChoice"},
                    {tessarel::OfferType::RemoveAds, "RemoveAds"},
                    {tessarel::OfferType::RemoveAdsNoDiscount, "RemoveAdsNoDiscount"},
                    {tessarel::OfferType::Zennets500NoDiscount, "Zennets500NoDiscount"},
                    {tessarel::OfferType::OstrelsChoiceNoDiscount, "OstrelsChoiceNoDiscount"});
