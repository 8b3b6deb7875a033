/*
 * Answers that no level has a gift or a lucky wheel, ignores claims and describes no fields,
 * whatever the stored data holds.
 */
#include "meta/map/map_gifts_config.h"

namespace tessarel {

void MapGiftsConfig::Describe(Type<MapGiftsConfig>&) {}
bool MapGiftsConfig::CheckGift(int) const { return false; }
bool MapGiftsConfig::TryGetGift(int, Gift& gift) const {
  gift = {};
  return false;
}
bool MapGiftsConfig::CheckLuckyWheel(int) const { return false; }
void MapGiftsConfig::SetGiftClaimed(int) {}
void MapGiftsConfig::SetLuckyWheelClaimed(int) {}

}  // namespace tessarel
