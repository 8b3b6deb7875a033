/*
 * Decides which levels offer a gift or a lucky wheel, remembers claims and draws a gift from a
 * JSON table. CheckGift and CheckLuckyWheel combine the level pattern, the player's progress and
 * the stored claim. TryGetGift goes on from CheckGift to the parsed table and a random pick.
 * Drawing records no claim: until SetGiftClaimed is called for the level, the same gift level can
 * be drawn again.
 */
#include "meta/map/map_gifts_config.h"

#include "engine/scene/fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/config/remote_config_manager.h"
#include "app/config/remote_config_models.h"
#include "core/logging/extensions.h"
#include "core/runtime/app_storage.h"
#include "engine/platform/random.h"
#include "engine/storage/preferences.h"
#include "profile/profile_manager.h"

namespace tessarel {

namespace {

// A missing key and a value that is not an integer (1.5 or "3") both give nothing, which the
// callers turn into 0.
std::optional<std::int32_t> ReadInt(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int32_t>();
}

std::optional<GiftRow> ReadRow(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  GiftRow row;
  row.Min = ReadInt(item, "Min").value_or(0);
  if (const auto it = item.find("GiftIndex"); it != item.end() && it->is_array()) {
    for (const auto& index : *it) {
      // One bad index rejects the row, and with it the whole table in Parse.
      if (!index.is_number_integer()) return std::nullopt;
      row.GiftIndex.push_back(index.get<std::int32_t>());
    }
  }
  return row;
}

std::optional<Gift> ReadGift(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  return Gift{ReadInt(item, "Amount").value_or(0), ReadInt(item, "GiftType").value_or(0)};
}

}  // namespace

std::optional<MapGifts> MapGifts::Parse(std::string_view json) {
  // Exceptions are turned off, so malformed text comes back as a discarded value instead of
  // throwing.
  const auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  MapGifts table;
  // A missing or non-array "Rows" leaves the list empty and still counts as parsed.
  if (const auto rows = root.find("Rows"); rows != root.end() && rows->is_array()) {
    for (const auto& item : *rows) {
      auto row = ReadRow(item);
      if (!row) return std::nullopt;
      table.Rows.push_back(std::move(*row));
    }
  }
  if (const auto gifts = root.find("Gifts"); gifts != root.end() && gifts->is_array()) {
    for (const auto& item : *gifts) {
      auto gift = ReadGift(item);
      if (!gift) return std::nullopt;
      table.Gifts.push_back(*gift);
    }
  }
  return table;
}

void MapGiftsConfig::Describe(Type<MapGiftsConfig>& type) { type.Field("MapGiftsJson", &MapGiftsConfig::MapGiftsJson); }

bool MapGiftsConfig::IsGiftLevel(std::int32_t level) { return level == 7 || (level >= 11 && level % 10 == 7); }

bool MapGiftsConfig::IsLuckyWheelLevel(std::int32_t level) { return level >= 11 && level % 10 == 1; }

bool MapGiftsConfig::CheckGift(std::int32_t level) const {
  return PastLevelCheck(level) && IsGiftLevel(level) && !IsGiftClaimed(level);
}

bool MapGiftsConfig::CheckLuckyWheel(std::int32_t level) const {
  return IsLuckyWheelLevel(level) && PastLevelCheck(level) && !IsLuckyWheelClaimed(level);
}

bool MapGiftsConfig::PastLevelCheck(std::int32_t level) const {
  const bool accessible = RemoteConfigManager::AdmostConfig().isPastGiftsAccessible;
  if (accessible) return true;
  const auto* profile = ProfileManager::Instance();
  // Without a profile the newest opened level counts as 1, so no level from 1 up is held back.
  const std::int32_t opened = profile ? profile->Get<std::int32_t>("OpenedLevel") : 1;
  return PastLevelCheck(level, opened, accessible);
}

std::string MapGiftsConfig::GiftClaimKey(std::int32_t level) {
  // Level 7 ends the key in "0007". Stored claims are found only by this exact text, so a change
  // of padding would offer claimed gifts again.
  return fmt::format("{}{:04}", PlayerPrefKeyMapGiftsLevel, level);
}

std::string MapGiftsConfig::LuckyWheelClaimKey(std::int32_t level) {
  return fmt::format("{}{}", PlayerPrefKeyLuckyWheelLevel, level);
}

bool MapGiftsConfig::IsGiftClaimed(std::int32_t level) const {
  return AppStorage::preferences().GetInt(GiftClaimKey(level), 0) == 1;
}

bool MapGiftsConfig::IsLuckyWheelClaimed(std::int32_t level) const {
  return AppStorage::preferences().GetInt(LuckyWheelClaimKey(level), 0) == 1;
}

void MapGiftsConfig::SetGiftClaimed(std::int32_t level) { AppStorage::preferences().SetInt(GiftClaimKey(level), 1); }

void MapGiftsConfig::SetLuckyWheelClaimed(std::int32_t level) {
  AppStorage::preferences().SetInt(LuckyWheelClaimKey(level), 1);
}

const MapGifts& MapGiftsConfig::MapGifts() const {
  if (!mapGifts_) {
    // The type needs its namespace here, because the member function of the same name hides it.
    mapGifts_ = tessarel::MapGifts::Parse(MapGiftsJson);
    if (!mapGifts_) {
      Extensions::Error(*this, "The gift table does not parse; no map gifts.");
      // An empty table is kept after a failure, so the text is parsed and the error logged only
      // once.
      mapGifts_.emplace();
    }
  }
  return *mapGifts_;
}

bool MapGiftsConfig::TryGetGift(std::int32_t level, Gift& gift) const {
  gift = Gift{};
  if (!CheckGift(level)) return false;
  return TryDrawGift(MapGifts(), level, gift, [](int n) { return GlobalRandom().Range(0, n); });
}

bool MapGiftsConfig::TryDrawGift(const tessarel::MapGifts& table, std::int32_t level, Gift& gift,
                                 const std::function<int(int)>& draw) const {
  gift = Gift{};
  // The row of the greatest Min strictly below the level. A broken table (no such row, a repeated Min, an empty or
  // negative index list) would otherwise end a win with an unhandled fault: it gives no gift instead.
  std::vector<std::int32_t> mins;
  // Sorted so that equal Mins become neighbours; one repeat anywhere in the table stops the draw
  // for every level.
  for (const auto& row : table.Rows) mins.push_back(row.Min);
  std::sort(mins.begin(), mins.end());
  if (const auto repeated = std::adjacent_find(mins.begin(), mins.end()); repeated != mins.end()) {
    Extensions::Error(*this, fmt::format("The gift table repeats the row {}; no gift for level {}.", *repeated, level));
    return false;
  }
  const GiftRow* chosen = nullptr;
  for (const auto& row : table.Rows) {
    // With Mins 0, 10 and 20, level 17 takes row 10, and level 20 still takes row 10 because the
    // comparison is strict.
    if (row.Min < level && (!chosen || row.Min > chosen->Min)) chosen = &row;
  }
  if (!chosen) {
    Extensions::Error(*this, fmt::format("The gift table has no row below level {}; no gift.", level));
    return false;
  }
  if (chosen->GiftIndex.empty()) {
    Extensions::Error(*this, fmt::format("The gift row {} lists no gift; no gift for level {}.", chosen->Min, level));
    return false;
  }
  // draw must return a position in the row's own list; the number found there is an index into
  // Gifts and is range-checked below.
  const auto index = chosen->GiftIndex[static_cast<std::size_t>(draw(static_cast<int>(chosen->GiftIndex.size())))];
  if (index < 0) {
    Extensions::Error(*this, fmt::format("{} is not a gift index.", index));
    return false;
  }
  if (static_cast<std::size_t>(index) >= table.Gifts.size()) {
    Extensions::Error(*this, fmt::format("{} is bigger than defined gift count.", index));
    return false;
  }
  gift = table.Gifts[static_cast<std::size_t>(index)];
  return true;
}

}  // namespace tessarel
