// Which map levels carry a gift or a lucky wheel, whether it was claimed, and which gift a level gives.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// One reward of a map gift: how much of which kind (a RewardType number: coins 0, hints 1, skips 2).
struct Gift {
  std::int32_t Amount = 0;
  std::int32_t GiftType = 0;
  bool operator==(const Gift&) const = default;
};

/// A row of the gift table: from the level above `Min` on, one of the gifts listed by index is drawn.
struct GiftRow {
  std::int32_t Min = 0;
  std::vector<std::int32_t> GiftIndex;
};

/// The parsed gift table.
struct MapGifts {
  std::vector<GiftRow> Rows;
  std::vector<Gift> Gifts;

  /// Reads the table's JSON ({"Rows": [{"Min", "GiftIndex"}], "Gifts": [{"Amount", "GiftType"}]}); nothing when the
  /// text is not such an object.
  static std::optional<MapGifts> Parse(std::string_view json);
};

/// The configuration asset "Config/MapGiftsConfig". Gifts sit on levels 7, 17, 27, ... and lucky wheels on 11, 21, 31,
/// ...; each is offered until claimed, and (unless past gifts are remotely accessible) only on the newest opened level
/// and above. Claims are kept in the preferences for good.
class MapGiftsConfig final : public Object {
 public:
  static constexpr std::string_view PlayerPrefKeyMapGiftsLevel = "PlayerPrefKeyMapGiftsLevel";
  static constexpr std::string_view PlayerPrefKeyLuckyWheelLevel = "PlayerPrefKeyLuckyWheelLevel";

  /// The gift table as JSON.
  std::string MapGiftsJson;

  /// Whether the level has a reachable, unclaimed map gift.
  bool CheckGift(std::int32_t level) const;
  /// Whether the level has a reachable, unclaimed lucky wheel (never level 1).
  bool CheckLuckyWheel(std::int32_t level) const;
  /// Past gifts are remotely accessible, or the level is not below the profile's "OpenedLevel".
  bool PastLevelCheck(std::int32_t level) const;
  static bool PastLevelCheck(std::int32_t level, std::int32_t openedLevel, bool pastGiftsAccessible) {
    return pastGiftsAccessible || level >= openedLevel;
  }
  bool IsGiftClaimed(std::int32_t level) const;
  bool IsLuckyWheelClaimed(std::int32_t level) const;
  void SetGiftClaimed(std::int32_t level);
  void SetLuckyWheelClaimed(std::int32_t level);

  /// Draws the gift of a gift level from the row of the greatest `Min` strictly below it. False (and a zero gift) when
  /// the level offers no gift now, or the table has no usable row or gift for it (that one is logged as an error).
  bool TryGetGift(std::int32_t level, Gift& gift) const;
  /// The drawing step alone, on a given table; `draw(n)` picks a whole number in [0, n).
  bool TryDrawGift(const tessarel::MapGifts& table, std::int32_t level, Gift& gift,
                   const std::function<int(int)>& draw) const;

  /// The parsed table, read on first use; an empty one when the text does not parse.
  const tessarel::MapGifts& MapGifts() const;

  /// The preference keys of a level's claims: the gift key pads the level to four digits, the wheel key does not.
  static std::string GiftClaimKey(std::int32_t level);
  static std::string LuckyWheelClaimKey(std::int32_t level);
  /// The level shape of the two rewards, whatever the claims and the progress.
  static bool IsGiftLevel(std::int32_t level);
  static bool IsLuckyWheelLevel(std::int32_t level);

  static void Describe(Type<MapGiftsConfig>& type);

 private:
  mutable std::optional<tessarel::MapGifts> mapGifts_;
};

}  // namespace tessarel
