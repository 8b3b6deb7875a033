// The records that the purchase module, its store back ends and the game share: catalogue entries with their store
// texts and rewards, delivered purchases, the back-end contract, and the list of delivered subscriptions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/levels/keyed_map_field.h"
#include "core/modules/initialization_result.h"
#include "core/runtime/multicast.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/fields.h"
#include "profile/inventory/item.h"

namespace tessarel {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class IapStore : std::int32_t {
  GooglePlay = 0,
  AppleAppStore = 1,
  MacAppStore = 2,
  AmazonAppStore = 3,
  DistributionPortal = 4,
  WinRT = 5,
  Mock = 6,
};
enum class PurchaseFailReason : std::int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

/// A product's store texts: placeholders in the catalogue until the store replaces them with its own.
class Metadata {
 public:
  Metadata() = default;
  Metadata(std::string title, std::string description, float price, std::string isoCurrencyCode,
           std::string localizedPriceString)
      : title(std::move(title)),
        description(std::move(description)),
        price(price),
        isoCurrencyCode(std::move(isoCurrencyCode)),
        localizedPriceString(std::move(localizedPriceString)) {}

  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
  float Price() const { return price; }
  const std::string& IsoCurrencyCode() const { return isoCurrencyCode; }
  const std::string& LocalizedPriceString() const { return localizedPriceString; }
  /// A title passes when it is not blank and longer than 2 characters.
  static bool IsValidTitle(const std::string& title);

  static void Describe(Record<Metadata>& record);

  std::string title;
  std::string description;
  float price = 0;
  std::string isoCurrencyCode;
  std::string localizedPriceString;
};

/// What a purchase grants besides the product's own item. A give-and-forget reward is granted only on a purchase the
/// player made in this run, never on a restore or a re-delivery, and never topped up later.
struct PurchaseReward {
  bool giveAndForget = false;
  /// The inventory item's id.
  std::string item;
  std::int32_t quantity = 0;

  static void Describe(Record<PurchaseReward>& record);
};

/// One sellable product of the catalogue. Lookups find it by `id` (exact, case-sensitive).
class IapProduct {
 public:
  static void Describe(Record<IapProduct>& record);

  const std::string& Id() const { return id; }
  ProductType Type() const { return type; }
  /// The inventory item whose possession means owning the product: set with SetIapItem, else the catalogue item
  /// named like the product; null when the inventory has none.
  const Item* IapItem() const;
  const std::vector<PurchaseReward>& Rewards() const { return rewards; }
  const Metadata& GetMetadata() const { return metadata; }
  void SetMetadata(Metadata value) { metadata = std::move(value); }
  void SetIapItem(Item item) { iapItem_ = std::move(item); }
  /// The override for `store` when there is one (even an empty one); else `id` when the configuration's
  /// UseProductIdForNonOverriddenStores is on; else "".
  std::string GetStoreSpecificId(IapStore store) const;

  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<IapStore, std::string> storeSpecificIds;
  std::vector<PurchaseReward> rewards;
  Metadata metadata;

 private:
  std::optional<Item> iapItem_;
};

/// A delivered purchase, handed to every purchase listener.
struct PurchaseInfo {
  /// The store's receipt; empty from the simulated back end.
  std::string receipt;
  /// The tags of the purchase request taken up last; none after a restore request.
  std::optional<std::vector<std::string>> purchaseTags;
  const IapProduct* purchasedProduct = nullptr;
};

using BusyStateDelegate = Callback<bool>;
/// (info, notifyUser: the player asked for it in this run, isRenewal: a listed subscription delivered again).
using PurchaseSuccessDelegate = Callback<const PurchaseInfo&, bool, bool>;
/// (product, reason, notifyUser). The product may be absent when the request named none.
using PurchaseFailDelegate = Callback<const IapProduct*, PurchaseFailReason, bool>;
using RestoreDelegate = Callback<>;

/// A store back end of the purchase module. It raises BusyStateChanged(true) when it takes up a request and (false)
/// when the request ends; Purchased once for every delivered purchase; Failed once for a failed one; RestoreSuccess or
/// RestoreFailed once at the end of a restore. Listeners run in the order they were added.
class IPurchasingService : public IAsyncInitialize {
 public:
  virtual Multicast<bool>& BusyStateChanged() = 0;
  virtual Multicast<const PurchaseInfo&, bool, bool>& Purchased() = 0;
  virtual Multicast<const IapProduct*, PurchaseFailReason, bool>& Failed() = 0;
  virtual Multicast<>& RestoreSuccess() = 0;
  virtual Multicast<>& RestoreFailed() = 0;
  virtual bool IsReady() const = 0;
  virtual IapStore Store() const = 0;
  virtual void Initialize() = 0;
  virtual void RequestRestore() = 0;
  virtual void RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) = 0;
  virtual std::vector<const IapProduct*> GetProducts(const std::function<bool(const IapProduct&)>& filter) = 0;
  virtual const IapProduct* GetProduct(const std::string& productId) = 0;
  /// The concrete back end's name, for the module's debug page.
  virtual std::string TypeName() const { return "IPurchasingService"; }

 protected:
  ~IPurchasingService() = default;
};

/// The subscription products delivered so far, kept in the preferences under "merkanSubscriptions" as
/// {"activeSubscriptions":[...]}. Main thread only.
class SubscriptionsContainer {
 public:
  static constexpr std::string_view Key = "merkanSubscriptions";
  /// False, writing nothing, when `id` is listed already; otherwise appends it and writes the list.
  static bool AddSubscription(const std::string& id);
  /// Removes the first `id`, writes the list (also when nothing was removed) and says whether it was listed.
  static bool RemoveSubscription(const std::string& id);
  /// The listed ids, last added first.
  static std::vector<std::string> ActiveSubscriptions();
  /// Forgets the list in memory (tests, a wiped preferences store).
  static void Reset();
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::ProductType, {tessarel::ProductType::Consumable, "Consumable"},
                    {tessarel::ProductType::NonConsumable, "NonConsumable"},
                    {tessarel::ProductType::Subscription, "Subscription"});
TESSAREL_ENUM_NAMES(tessarel::IapStore, {tessarel::IapStore::GooglePlay, "GooglePlay"},
                    {tessarel::IapStore::AppleAppStore, "AppleAppStore"},
                    {tessarel::IapStore::MacAppStore, "MacAppStore"},
                    {tessarel::IapStore::AmazonAppStore, "AmazonAppStore"},
                    {tessarel::IapStore::DistributionPortal, "DistributionPortal"},
                    {tessarel::IapStore::WinRT, "WinRT"}, {tessarel::IapStore::Mock, "Mock"});
TESSAREL_ENUM_NAMES(tessarel::PurchaseFailReason,
                    {tessarel::PurchaseFailReason::PurchasingUnavailable, "PurchasingUnavailable"},
                    {tessarel::PurchaseFailReason::ExistingPurchasePending, "ExistingPurchasePending"},
                    {tessarel::PurchaseFailReason::ProductUnavailable, "ProductUnavailable"},
                    {tessarel::PurchaseFailReason::SignatureInvalid, "SignatureInvalid"},
                    {tessarel::PurchaseFailReason::UserCancelled, "UserCancelled"},
                    {tessarel::PurchaseFailReason::PaymentDeclined, "PaymentDeclined"},
                    {tessarel::PurchaseFailReason::DuplicateTransaction, "DuplicateTransaction"},
                    {tessarel::PurchaseFailReason::Unknown, "Unknown"});
