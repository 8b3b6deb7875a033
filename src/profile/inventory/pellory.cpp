/*
 * Keeps the item counts in memory and mirrors them to a store. Start-up opens the store, reads the
 * payload and fills the entry list with the items the catalogue knows. From then on the static
 * calls go to the single instance, and a change updates the entry, raises its event and then
 * saves. Without AutoSave that last step does nothing, and the global save event, subscribed to at
 * start-up, writes instead.
 */
#include "profile/inventory/pellory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "core/services/global_events_manager.h"
#include "engine/storage/preferences.h"

namespace tessarel {

namespace {

// Callers compute in 64 bits first, so 2147483647 + 5 arrives here intact and comes back as
// 2147483647.
std::int32_t Saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

const char* ErrorName(CofferlyError error) {
  return error == CofferlyError::CorruptedFile ? "CorruptedFile" : "Unknown";
}

}  // namespace

std::unique_ptr<Cofferly> DefaultDataStore::GetCofferly(CofferlyErrorHandler onError) {
  const PelloryConfig* config = Pellory::Config();
  // A missing configuration counts as AutoSave on.
  return Cofferly::Preferences(AppStorage::preferences(), Pellory::DefaultCofferlyID, std::move(onError),
                               config == nullptr || config->AutoSave);
}

void PelloryDebugger::InitializeOptionalParameters() {
  for (const auto& [id, entry] : Pellory::GetEntries()) {
    // The id is captured by value because the list being walked is a temporary copy; the quantity
    // is looked up anew at each call.
    AddOptionalView<std::int32_t>(
        id, [id = id] { return Pellory::GetOwnedQuantity(id); }, {}, 0);
  }
  AddOptionalButton(
      "RefreshOptionalContainer", [this] { RefreshOptionalContainer(); }, 0);
}

Pellory::InventoryEvent& Pellory::ItemAdded() {
  static InventoryEvent event;
  return event;
}

Pellory::InventoryEvent& Pellory::ItemRemoved() {
  static InventoryEvent event;
  return event;
}

void Pellory::Initialize(std::shared_ptr<IPelloryDataStore> dataStore) {
  // Null keeps the present data store.
  if (dataStore) dataStore_ = std::move(dataStore);
  Initialize();
}

void Pellory::OnInitialize(SetResult setResult) {
  store_ = dataStore_->GetCofferly([this](CofferlyError error) { OnError(error); });
  // Emptied first, so that loading starts from the stored entries alone.
  inventory_.clear();
  LoadEntries(ReadPayload());
  if (!Config()->AutoSave) GlobalEventsManager::Save().Subscribe([] { Pellory::Save(); });
  // Comes before the refresh, whose rows are built from GetEntries, which is empty until the
  // module is ready.
  setResult(InitializationResult::Initialized);
  // A page described before the start shows the entries now.
  debugger().RefreshOptionalContainer();
}

InventoryPayload Pellory::ReadPayload() {
  try {
    return store_->Get<InventoryPayload>(InventoryKey, InventoryPayload{});
  } catch (const StoreKindError& error) {
    // A value of another shape is as good as none; the next save replaces it.
    logger().Error(std::string("The stored inventory cannot be read: ") + error.what());
    return {};
  }
}

void Pellory::LoadEntries(const InventoryPayload& payload) {
  for (const auto& stored : payload.items) {
    const Item* item = Config()->Find(stored.itemId);
    // Save writes only what is in inventory_, so an entry skipped here is gone from the store
    // after the next save.
    if (item == nullptr) continue;
    logger().Debug("Load inventory entry: {0} - {1}", stored.itemId, stored.quantity);
    // A payload naming an item twice is never written here; the later entry wins and the first place stays.
    if (ItemEntry* existing = FindEntry(stored.itemId)) {
      existing->quantity = stored.quantity;
    } else {
      // The stored quantity is taken as it is, even above the item's maximum.
      inventory_.emplace_back(stored.itemId, ItemEntry{stored.quantity, item});
    }
  }
}

void Pellory::OnError(CofferlyError error) {
  logger().Error(std::string("Error loading pellory cofferly: ") + ErrorName(error));
}

// The pointer goes into the vector, so it holds only until the next entry is added.
ItemEntry* Pellory::FindEntry(std::string_view itemId) {
  const auto it = std::find_if(inventory_.begin(), inventory_.end(), [&](const auto& e) { return e.first == itemId; });
  return it == inventory_.end() ? nullptr : &it->second;
}

bool Pellory::HasItem(std::string_view itemId) { return GetOwnedQuantity(itemId) > 0; }

std::int32_t Pellory::GetOwnedQuantity(std::string_view itemId) {
  Pellory& self = Instance();
  if (!self.Ready()) return 0;
  const ItemEntry* entry = self.FindEntry(itemId);
  return entry ? entry->quantity : 0;
}

bool Pellory::IsMaxCapacity(std::string_view itemId) {
  Pellory& self = Instance();
  if (!self.Ready()) return false;
  const Item* item = Config()->Find(itemId);
  const ItemEntry* entry = self.FindEntry(itemId);
  // False for an item without a maximum or without an entry.
  return item && entry && item->MaxQuantity() > 0 && entry->quantity >= item->MaxQuantity();
}

void Pellory::SetOwnedQuantity(std::string_view itemId, std::int32_t quantity) {
  // Widened because the gap between two 32-bit numbers may not fit in 32 bits. Owning 3, a target
  // of 10 adds 7 and a target of 1 removes 2; a target of -2 removes 5, which stops at 0.
  const std::int64_t difference = std::int64_t{quantity} - GetOwnedQuantity(itemId);
  if (difference < 0) {
    RemoveItem(itemId, Saturate(-difference));
  } else if (difference > 0) {
    AddItem(itemId, Saturate(difference));
  }
}

void Pellory::AddItem(std::string_view itemId, std::int32_t quantity) {
  Pellory& self = Instance();
  if (!self.Ready()) return;
  if (const Item* item = Config()->Find(itemId)) self.Add(*item, quantity);
}

void Pellory::Add(const Item& item, std::int32_t quantity) {
  const std::int32_t max = item.MaxQuantity();
  std::int32_t reported = quantity;
  if (ItemEntry* entry = FindEntry(item.id)) {
    std::int64_t next = std::int64_t{entry->quantity} + quantity;
    // With a maximum of 5 and 4 owned, adding 3 gives 7, cut to 5, while the event still reports
    // 3.
    if (max >= 1) next = std::clamp<std::int64_t>(next, 0, max);
    entry->quantity = Saturate(next);
  } else {
    // A first entry of 8 with a maximum of 5 is stored and reported as 5.
    if (max >= 1) reported = std::min(quantity, max);
    inventory_.emplace_back(item.id, ItemEntry{reported, &item});
  }
  // Handlers run before the save and already see the new quantity.
  ItemAdded().Raise(item.id, reported);
  SaveIfAuto();
}

void Pellory::RemoveItem(std::string_view itemId, std::int32_t quantity) {
  Pellory& self = Instance();
  if (!self.Ready() || Config()->Find(itemId) == nullptr) return;
  if (ItemEntry* entry = self.FindEntry(itemId)) self.Remove(*entry, std::string(itemId), quantity);
}

void Pellory::Remove(ItemEntry& entry, const std::string& itemId, std::int32_t quantity) {
  const std::int32_t old = entry.quantity;
  // The absolute value is taken in 64 bits, since that of -2147483648 does not fit in 32. With 3
  // owned, removing 5 or -5 leaves 0 and reports 3.
  entry.quantity = Saturate(std::max<std::int64_t>(0, std::int64_t{old} - std::llabs(std::int64_t{quantity})));
  // The entry must not be used after this call: a handler that adds an item can move the vector's
  // storage.
  ItemRemoved().Raise(itemId, Saturate(std::int64_t{old} - entry.quantity));
  SaveIfAuto();
}

std::vector<std::pair<std::string, ItemEntry>> Pellory::GetEntries() {
  Pellory& self = Instance();
  if (!self.Ready()) return {};
  return self.inventory_;
}

void Pellory::SaveIfAuto() {
  if (Config()->AutoSave) Save();
}

void Pellory::Save() {
  Pellory& self = Instance();
  if (!self.Ready() || !self.store_) return;
  InventoryPayload payload;
  payload.items.reserve(self.inventory_.size());
  for (const auto& [id, entry] : self.inventory_) payload.items.push_back({id, entry.quantity});
  self.store_->Set(InventoryKey, payload);
  // With AutoSave on, Set alone is relied on to save; otherwise the store has to be told.
  if (!Config()->AutoSave) self.store_->Save();
}

const std::vector<Item>& ItemDatabase::GetItems() {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<Item> none;
  const PelloryConfig* config = Pellory::Config();
  return config ? config->itemDatabase : none;
}

std::vector<Item> ItemDatabase::Filter(const std::function<bool(const Item&)>& predicate) {
  std::vector<Item> found;
  for (const Item& item : GetItems())
    if (!predicate || predicate(item)) found.push_back(item);
  // These are copies; Find gives the address of the catalogue's own item.
  return found;
}

const Item* ItemDatabase::Find(std::string_view id) {
  const PelloryConfig* config = Pellory::Config();
  return config ? config->Find(id) : nullptr;
}

TESSAREL_LOAD_HOOK(BeforeFirstScene, Pellory::LoadHook);

}  // namespace tessarel
