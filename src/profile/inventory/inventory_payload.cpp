/*
 * Turns the inventory's entries into a store record holding a list of records, and back, with
 * their order kept. Encode and Decode agree only through the field names "items", "itemId" and
 * "quantity", so a name changed in one must change in the other, or stored inventories no longer
 * load.
 */
#include "profile/inventory/inventory_payload.h"

#include "engine/text/format.h"

namespace tessarel {

namespace {
constexpr const char* kPayloadType = "Tessarel.InventoryPayload";
constexpr const char* kEntryType = "Tessarel.InventoryEntry";
}  // namespace

std::string InventoryEntry::ToString() const { return Format("item: {0}; quantity: {1}", itemId, quantity); }

StoreValue StoreCodec<InventoryPayload>::Encode(const InventoryPayload& payload) {
  auto list = std::make_shared<StoreList>();
  list->reserve(payload.items.size());
  for (const auto& entry : payload.items) {
    list->push_back(MakeStoreRecord(kEntryType, {{"itemId", entry.itemId}, {"quantity", entry.quantity}}));
  }
  return MakeStoreRecord(kPayloadType, {{"items", StoreValue(std::shared_ptr<const StoreList>(std::move(list)))}});
}

InventoryPayload StoreCodec<InventoryPayload>::Decode(const StoreValue& value) {
  InventoryPayload payload;
  const StoreValue& items = value.AsRecord().Field("items");
  if (items.IsNull()) return payload;
  for (const auto& item : items.AsList()) {
    const StoreRecord& record = item.AsRecord();
    // A null id becomes an empty string; the quantity has no such default.
    const StoreValue& id = record.Field("itemId");
    payload.items.push_back(
        {id.IsNull() ? std::string() : id.As<std::string>(), record.Field("quantity").As<std::int32_t>()});
  }
  return payload;
}

}  // namespace tessarel
