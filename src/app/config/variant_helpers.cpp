/*
 * Turns remote numbers into button, gift-box, gacha and level-entry variants. Numbers outside a
 * variant's range are ignored, so the last accepted choice stays in force. The skip helper also
 * weighs the player's coins and skips.
 */
#include "app/config/variant_helpers.h"

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "profile/profile_manager.h"

namespace tessarel {

namespace {

/// A variant number within [0, last] that differs from the current one; none otherwise.
template <class E>
bool TakeVariant(E& current, int value, int last) {
  // The upper bound is inclusive and must match the enum's highest plain value: with last = 2, a 3
  // is refused before the cast.
  if (value < 0 || value > last || value == static_cast<int>(current)) return false;
  current = static_cast<E>(value);
  return true;
}

}  // namespace

void GachaRemoteHelper::Update() {
  const int version = RemoteConfigManager::AdmostConfig().winpageRVVersion;
  // The gacha variant is reread on request; a remote 3 or -1 keeps the previous one.
  if (version >= 0 && version <= 2) GachaVersion = static_cast<enum GachaVersion>(version);
}

void GiftBoxVariantHelper::SetGiftVersionConfig(int giftBoxVersion, bool isMultipleGiftEnabled) {
  if (isMultipleGiftEnabled) {
    MapGiftVersion = GiftBoxVersion::MULTIPLE_GIFT_BOX;
    return;
  }
  TakeVariant(MapGiftVersion, giftBoxVersion, 3);
}

void HintVariantHelper::HintVersionConfig(int version) { TakeVariant(hintVersion, version, 2); }

void SkipVariantHelper::SkipVersionConfig(int version) { TakeVariant(skipVersion, version, 4); }

bool SkipVariantHelper::IsSkipRvEnabled() const {
  if (IsSkipRvEnabledWithNoCondition()) return true;
  if (skipVersion != SkipButtonVersion::DEFAULT_RV_ACTIVE_WHEN_NO_COIN) return false;
  ProfileManager* profile = ProfileManager::Instance();
  if (!profile || !profile->IsReady()) return false;
  // With a cost of 50, a player with 30 coins and no skips qualifies; membership lowers the cost
  // to 25, and the same player no longer does.
  return profile->Get<int>("Coin") < RemoteConfigManager::FirebaseConfig().FinalSkipCost() &&
         profile->Get<int>("Skip") <= 0;
}

void SpecLevelEntryVariantHelper::SpecLevelEntryVersionConfig(int version) { TakeVariant(EntryVersion, version, 2); }

}  // namespace tessarel
