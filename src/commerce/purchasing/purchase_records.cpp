/*
 * Resolves a catalogue product to its inventory item and store id, and keeps the list of delivered
 * subscriptions. The list is read from the preferences on first use and then served from one copy
 * in memory. Changes are made to that copy and written back whole, so code that alters the stored
 * text directly must call Reset to have it read again.
 */
#include "commerce/purchasing/purchase_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "commerce/purchasing/merkan.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"
#include "profile/inventory/pellory.h"

namespace tessarel {

// The length is in bytes and includes blanks: "Gem" passes with 3, "VI" fails with 2.
bool Metadata::IsValidTitle(const std::string& title) {
  return title.find_first_not_of(" \t\r\n") != std::string::npos && title.size() > 2;
}

void Metadata::Describe(Record<Metadata>& record) {
  record.Field("title", &Metadata::title)
      .Field("description", &Metadata::description)
      .Field("price", &Metadata::price)
      .Field("isoCurrencyCode", &Metadata::isoCurrencyCode)
      .Field("localizedPriceString", &Metadata::localizedPriceString);
}

void PurchaseReward::Describe(Record<PurchaseReward>& record) {
  record.Field("giveAndForget", &PurchaseReward::giveAndForget)
      .Field("item", &PurchaseReward::item)
      .Field("quantity", &PurchaseReward::quantity);
}

void IapProduct::Describe(Record<IapProduct>& record) {
  record.Field("id", &IapProduct::id)
      .Field("type", &IapProduct::type)
      .Field("storeSpecificIds", &IapProduct::storeSpecificIds)
      .Field("rewards", &IapProduct::rewards)
      .Field("metadata", &IapProduct::metadata);
}

// An item set by SetIapItem lives inside this product, so the returned pointer must not outlive
// it.
const Item* IapProduct::IapItem() const {
  if (iapItem_) return &*iapItem_;
  return ItemDatabase::Find(id);
}

std::string IapProduct::GetStoreSpecificId(IapStore store) const {
  if (const auto found = storeSpecificIds.find(store); found != storeSpecificIds.end()) return found->second;
  // A missing configuration acts like the switch being off and gives an empty id.
  const MerkanConfig* config = Merkan::Config();
  return config && config->UseProductIdForNonOverriddenStores ? id : std::string();
}

namespace {

struct SubscriptionsPayload {
  std::optional<std::vector<std::string>> activeSubscriptions;
};

// Empty until the first use and again after Reset, which is what makes Loaded read the
// preferences.
std::optional<SubscriptionsPayload>& Payload() {
  static std::optional<SubscriptionsPayload> payload;
  return payload;
}

// The returned payload always holds a list, so callers dereference it unchecked. If storage is not
// attached at the first use, the empty list stays in memory and the stored one is not read until
// Reset.
SubscriptionsPayload& Loaded() {
  auto& payload = Payload();
  if (!payload || !payload->activeSubscriptions) {
    // Set before parsing, so text that throws still leaves a payload to fill below.
    payload = SubscriptionsPayload{};
    const std::string text = AppStorage::IsAttached()
                                 ? AppStorage::preferences().GetText(SubscriptionsContainer::Key).value_or("{}")
                                 : std::string("{}");
    try {
      const auto json = nlohmann::json::parse(text);
      if (json.contains("activeSubscriptions"))
        payload->activeSubscriptions = json["activeSubscriptions"].get<std::vector<std::string>>();
    } catch (const std::exception&) {
      // An unreadable list counts as empty; the next write replaces it.
    }
    if (!payload->activeSubscriptions) payload->activeSubscriptions.emplace();
  }
  return *payload;
}

// Without storage the change lives in memory only. The flush pushes it out at once instead of
// leaving it pending.
void Write() {
  if (!AppStorage::IsAttached()) return;
  const nlohmann::json json{{"activeSubscriptions", *Loaded().activeSubscriptions}};
  AppStorage::preferences().SetText(SubscriptionsContainer::Key, json.dump());
  AppStorage::preferences().Flush();
}

}  // namespace

bool SubscriptionsContainer::AddSubscription(const std::string& id) {
  // A reference to the shared copy, so Write sees the change.
  auto& list = *Loaded().activeSubscriptions;
  if (std::find(list.begin(), list.end(), id) != list.end()) return false;
  list.push_back(id);
  Write();
  return true;
}

bool SubscriptionsContainer::RemoveSubscription(const std::string& id) {
  auto& list = *Loaded().activeSubscriptions;
  const auto found = std::find(list.begin(), list.end(), id);
  const bool listed = found != list.end();
  if (listed) list.erase(found);
  Write();
  return listed;
}

// Returns a reversed copy: "a" added before "b" gives {"b", "a"}.
std::vector<std::string> SubscriptionsContainer::ActiveSubscriptions() {
  const auto& list = *Loaded().activeSubscriptions;
  return {list.rbegin(), list.rend()};
}

// Leaves the stored text alone; the next use loads it again.
void SubscriptionsContainer::Reset() { Payload().reset(); }

}  // namespace tessarel
