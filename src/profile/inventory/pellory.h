// Pellory: the inventory of counted items (currencies, hint and skip stocks, spins, bought entitlements).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "core/runtime/multicast.h"
#include "core/store/cofferly.h"
#include "profile/inventory/inventory_payload.h"
#include "profile/inventory/item.h"
#include "profile/inventory/pellory_config.h"

namespace tessarel {

/// Where the inventory keeps its store.
class IPelloryDataStore {
 public:
  virtual ~IPelloryDataStore() = default;
  virtual std::unique_ptr<Cofferly> GetCofferly(CofferlyErrorHandler onError) = 0;
};

/// The game's store: "pellory" in the preferences (AppStorage), saving on every change when the configuration's
/// AutoSave is on.
class DefaultDataStore final : public IPelloryDataStore {
 public:
  std::unique_ptr<Cofferly> GetCofferly(CofferlyErrorHandler onError) override;
};

class Pellory;

/// The inventory's debug page: the standard rows, then, once the module has a result, one read-only row per owned
/// entry (the item id and its quantity) and the button "RefreshOptionalContainer".
class PelloryDebugger final : public ModuleDebugger<PelloryDebugger, Pellory, PelloryConfig> {
 protected:
  void InitializeOptionalParameters() override;
};

/// The inventory module. Its map of owned entries keeps the order in which entries were first made; an entry is never
/// taken out (a stock used up stays at 0 and is saved so). Before the module has started successfully the queries
/// answer as if empty and the changes do nothing. Entries of items that are not in the catalogue are neither made nor
/// loaded. Quantities saturate at the limits of a 32-bit integer instead of wrapping. Every change raises its event
/// synchronously and saves (with AutoSave) or waits for the global save event. Main thread only; handlers may be
/// added and removed from any thread.
class Pellory final : public Module<Pellory, PelloryConfig, PelloryDebugger> {
 public:
  static constexpr const char* DefaultCofferlyID = "pellory";
  static constexpr const char* InventoryKey = "inventory";
  /// A key of the same store that the inventory leaves alone.
  static constexpr const char* SlotsKey = "inventorySlots";

  using InventoryEvent = Multicast<const std::string&, std::int32_t>;
  /// (item id, quantity): for an existing entry the requested amount, for a new entry the amount entered.
  static InventoryEvent& ItemAdded();
  /// (item id, old - new quantity).
  static InventoryEvent& ItemRemoved();

  using StartUp::Initialize;
  /// Uses `dataStore` for the store and starts the module.
  void Initialize(std::shared_ptr<IPelloryDataStore> dataStore);

  static bool HasItem(std::string_view itemId);
  static std::int32_t GetOwnedQuantity(std::string_view itemId);
  static bool IsMaxCapacity(std::string_view itemId);
  /// Reaches `quantity` by removing or adding the difference; nothing when equal.
  static void SetOwnedQuantity(std::string_view itemId, std::int32_t quantity);
  /// With a maximum the entry is kept between 0 and it; without one it is not clamped. Negative amounts pass.
  static void AddItem(std::string_view itemId, std::int32_t quantity);
  /// Removes |quantity|, never below 0. Needs an entry.
  static void RemoveItem(std::string_view itemId, std::int32_t quantity);
  /// The owned entries in the map's order, zeros included; empty when not ready.
  static std::vector<std::pair<std::string, ItemEntry>> GetEntries();
  /// Writes the inventory under "inventory"; nothing when not ready.
  static void Save();

  /// The open store (null before the start-up).
  Cofferly* Store() const { return store_.get(); }

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  friend class LazyInstance<Pellory>;
  Pellory() = default;

  ItemEntry* FindEntry(std::string_view itemId);
  void Add(const Item& item, std::int32_t quantity);
  void Remove(ItemEntry& entry, const std::string& itemId, std::int32_t quantity);
  void LoadEntries(const InventoryPayload& payload);
  InventoryPayload ReadPayload();
  void OnError(CofferlyError error);
  void SaveIfAuto();

  std::shared_ptr<IPelloryDataStore> dataStore_ = std::make_shared<DefaultDataStore>();
  std::unique_ptr<Cofferly> store_;
  std::vector<std::pair<std::string, ItemEntry>> inventory_;
};

/// The catalogue as the rest of the game reads it.
class ItemDatabase {
 public:
  /// The catalogue's items in authored order; empty without a configuration.
  static const std::vector<Item>& GetItems();
  /// The items `predicate` accepts; all of them for an empty predicate.
  static std::vector<Item> Filter(const std::function<bool(const Item&)>& predicate = {});
  /// The item with `id`, or null.
  static const Item* Find(std::string_view id);
};

}  // namespace tessarel
