// The gift box popups of map gifts.
#pragma once

#include <cstdint>

#include "core/screens/controller.h"
#include "meta/map/map_gifts_config.h"

namespace tessarel {

/// The single gift box: the gift of a level.
class GiftBoxPanelController : public Controller<> {
 public:
  void Initialize(bool isFirstTime, std::int32_t giftLevel, const Gift& gift);
  using Controller<>::Initialize;
};

/// The three boxes of the multiple-gift variant.
class MultiGiftBoxPanelController : public Controller<> {
 public:
  std::int32_t _giftLevelNo = 0;
};

}  // namespace tessarel
