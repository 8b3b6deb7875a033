// The map's gift-box variant from remote values.
#pragma once

#include <cstdint>

namespace tessarel {

enum class GiftBoxVersion : std::int32_t {
  DEFAULT = 0,
  NO_GIFT_BOX = 1,
  DOUBLE_GIFT_BOX_WITH_RW = 2,
  DEFAULT_GIFT_BOX_WITH_RW = 3,
  MULTIPLE_GIFT_BOX = 10,
};

class GiftBoxVariantHelper {
 public:
  GiftBoxVersion MapGiftVersion() const { return version_; }
  bool IsGiftBoxEnabled() const { return version_ != GiftBoxVersion::NO_GIFT_BOX; }
  /// Multiple gift boxes win; otherwise a version 0..3 is taken, anything else ignored.
  void SetGiftVersionConfig(int giftBoxVersion, bool isMultipleGiftEnabled);

 private:
  GiftBoxVersion version_ = GiftBoxVersion::DEFAULT;
};

}  // namespace tessarel
