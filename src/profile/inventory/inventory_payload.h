// The stored form of the inventory: the value under "inventory" in the store "pellory".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/store/store_value.h"

namespace tessarel {

struct InventoryEntry {
  std::string itemId;
  std::int32_t quantity = 0;
  /// "item: <id>; quantity: <quantity>".
  std::string ToString() const;
  bool operator==(const InventoryEntry&) const = default;
};

/// The owned entries in the inventory's order, zeros included.
struct InventoryPayload {
  std::vector<InventoryEntry> items;
  bool operator==(const InventoryPayload&) const = default;
};

/// A record "Tessarel.InventoryPayload" with a list "items" of records "Tessarel.InventoryEntry" {"itemId" text,
/// "quantity" Int32}.
template <>
struct StoreCodec<InventoryPayload> {
  static StoreValue Encode(const InventoryPayload& payload);
  /// Throws StoreKindError for a value of another shape.
  static InventoryPayload Decode(const StoreValue& value);
};

}  // namespace tessarel
