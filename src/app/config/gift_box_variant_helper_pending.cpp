/*
 * Chooses the map's gift-box variant; a rejected number such as 4 or -1 keeps the variant chosen
 * earlier.
 */
#include "app/config/gift_box_variant_helper.h"

namespace tessarel {

void GiftBoxVariantHelper::SetGiftVersionConfig(int giftBoxVersion, bool isMultipleGiftEnabled) {
  if (isMultipleGiftEnabled) {
    version_ = GiftBoxVersion::MULTIPLE_GIFT_BOX;
  } else if (giftBoxVersion >= 0 && giftBoxVersion <= 3) {
    version_ = static_cast<GiftBoxVersion>(giftBoxVersion);
  }
}

}  // namespace tessarel
