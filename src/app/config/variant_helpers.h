// Small helpers that turn a remote variant number into the flags screens test.
#pragma once

#include "engine/scene/enum_names.h"

namespace tessarel {

enum class GachaVersion { DEFAULT = 0, ONE_GACHA = 1, TWO_GACHA = 2 };
enum class GiftBoxVersion {
  DEFAULT = 0,
  NO_GIFT_BOX = 1,
  DOUBLE_GIFT_BOX_WITH_RW = 2,
  DEFAULT_GIFT_BOX_WITH_RW = 3,
  MULTIPLE_GIFT_BOX = 10
};
enum class HintButtonVersion { DEFAULT = 0, DEFAULT_RV_ACTIVE = 1, DEFAULT_RV_ACTIVE_WITH_FREE_POPUP = 2 };
enum class SkipButtonVersion {
  DEFAULT = 0,
  RV_SKIP_HINT_NOT_NECESSARY = 1,
  DEFAULT_HINT_NOT_NECESSARY = 2,
  DEFAULT_RV_ACTIVE = 3,
  DEFAULT_RV_ACTIVE_WHEN_NO_COIN = 4
};
enum class BonusEntryType { DEFAULT = 0, REWARDED_OR_PAY = 1, REWARDED = 2 };

/// The win page's gacha variant.
class GachaRemoteHelper {
 public:
  /// Takes the remote win-page variant when it is 0, 1 or 2; any other value leaves the version as it was.
  void Update();
  enum GachaVersion GachaVersion = GachaVersion::DEFAULT;
};

/// The map's gift box variant.
class GiftBoxVariantHelper {
 public:
  /// With `isMultipleGiftEnabled` the version is the multiple box; otherwise a known value 0 to 3 is taken.
  void SetGiftVersionConfig(int giftBoxVersion, bool isMultipleGiftEnabled);
  bool IsGiftBoxEnabled() const { return MapGiftVersion != GiftBoxVersion::NO_GIFT_BOX; }
  GiftBoxVersion MapGiftVersion = GiftBoxVersion::DEFAULT;
};

/// How the hint button may be paid for.
class HintVariantHelper {
 public:
  /// A value 0 to 2 is taken; anything else is ignored.
  void HintVersionConfig(int version);
  bool IsHintRvEnabled() const { return IsHintRvEnabledWithNoCondition(); }
  bool IsHintRvEnabledWithNoCondition() const {
    return hintVersion == HintButtonVersion::DEFAULT_RV_ACTIVE ||
           hintVersion == HintButtonVersion::DEFAULT_RV_ACTIVE_WITH_FREE_POPUP;
  }
  /// The free hint popup offers the hint for a video.
  bool IsHintRvEnabledAndGivenByFreeHintSkipMenu() const {
    return hintVersion == HintButtonVersion::DEFAULT_RV_ACTIVE_WITH_FREE_POPUP;
  }
  HintButtonVersion hintVersion = HintButtonVersion::DEFAULT;
};

/// How the skip button may be paid for, and whether a skip needs a hint first.
class SkipVariantHelper {
 public:
  /// A value 0 to 4 is taken; anything else is ignored.
  void SkipVersionConfig(int version);
  bool IsSkipRvEnabledWithNoCondition() const {
    return skipVersion == SkipButtonVersion::RV_SKIP_HINT_NOT_NECESSARY ||
           skipVersion == SkipButtonVersion::DEFAULT_RV_ACTIVE;
  }
  /// Versions 1 and 3; version 4 only while the ready profile has fewer coins than a skip costs and no skips.
  bool IsSkipRvEnabled() const;
  bool IsSkipRvEnabledAndGivenByFreeHintSkipMenu() const { return false; }
  /// A skip needs a hint used first in the level.
  bool IsHintPreconditioned() const {
    return skipVersion == SkipButtonVersion::DEFAULT || skipVersion == SkipButtonVersion::DEFAULT_RV_ACTIVE ||
           skipVersion == SkipButtonVersion::DEFAULT_RV_ACTIVE_WHEN_NO_COIN;
  }
  SkipButtonVersion skipVersion = SkipButtonVersion::DEFAULT;
};

/// How a bonus chapter is entered.
class SpecLevelEntryVariantHelper {
 public:
  /// A value 0 to 2 is taken; anything else is ignored.
  void SpecLevelEntryVersionConfig(int version);
  bool IsRwOrPayActive() const { return EntryVersion == BonusEntryType::REWARDED_OR_PAY; }
  bool IsOnlyRwActive() const { return EntryVersion == BonusEntryType::REWARDED; }
  BonusEntryType EntryVersion = BonusEntryType::DEFAULT;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::GiftBoxVersion, {tessarel::GiftBoxVersion::DEFAULT, "DEFAULT"},
                    {tessarel::GiftBoxVersion::NO_GIFT_BOX, "NO_GIFT_BOX"},
                    {tessarel::GiftBoxVersion::DOUBLE_GIFT_BOX_WITH_RW, "DOUBLE_GIFT_BOX_WITH_RW"},
                    {tessarel::GiftBoxVersion::DEFAULT_GIFT_BOX_WITH_RW, "DEFAULT_GIFT_BOX_WITH_RW"},
                    {tessarel::GiftBoxVersion::MULTIPLE_GIFT_BOX, "MULTIPLE_GIFT_BOX"});
