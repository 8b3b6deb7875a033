// The platform's purchasing library: products registered per store, a start-up that lists them with the store's
// texts and prices, purchases that end in a delivery, a failure or a deferral, restores, and deliveries the store
// makes on its own (renewals, purchases that were paid but not finished).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/enum_names.h"

namespace tessarel::sdk {

enum class StoreKind {
  NotSpecified,
  GooglePlay,
  AppleAppStore,
  MacAppStore,
  AmazonAppStore,
  DistributionPortal,
  WinRT,
  Fake
};
enum class StoreProductType { Consumable, NonConsumable, Subscription };
/// The values and names are the game's purchase-failure reasons.
enum class StoreFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};
enum class StoreInitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

/// A product as the game registers it: its generic id, its kind and the ids that replace it at particular stores.
struct ProductDefinition {
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
  std::map<StoreKind, std::string> storeIds;
};

/// A product as the store knows it, with the store's texts and the last transaction's receipt.
struct StoreProduct {
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
  std::string title;
  std::string description;
  double price = 0;
  std::string isoCurrencyCode;
  std::string priceText;
  bool availableToPurchase = false;
  /// Set on a delivered product: never blank.
  std::string receipt;
  std::string transactionId;
};

enum class ProcessResult { Complete, Pending };

/// What the library tells the game. Every call comes on the main thread, on a later frame than the request.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
  virtual void OnInitializeFailed(StoreInitializationFailure reason, const std::optional<std::string>& message) = 0;
  /// A delivery: the user's purchase, a restored one, a renewal or one the store had not seen finished. A product
  /// answered Pending is delivered again at the next start.
  virtual ProcessResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, StoreFailureReason reason) = 0;
  /// The payment is pending; the product is delivered later.
  virtual void OnPurchaseDeferred(const StoreProduct& product) = 0;
};

class PurchasingLibrary {
 public:
  virtual ~PurchasingLibrary() = default;
  virtual StoreKind ConfiguredStore() const = 0;
  virtual void Initialize(StoreListener& listener, const std::vector<ProductDefinition>& products) = 0;
  /// The store product of a generic id, once initialised.
  virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
  virtual void InitiatePurchase(const std::string& id) = 0;
  /// Re-delivers owned non-consumables and subscriptions, then calls `done(success, message)`.
  virtual void RestoreTransactions(std::function<void(bool success, const std::string& message)> done) = 0;
  /// The store's own code of the last purchase error; 0 when it gave none (the purchase may still arrive).
  virtual int LastStoreErrorCode() const = 0;
  virtual std::string StoreErrorName(int code) const = 0;
};

/// The one in use: the local test store unless one was set.
PurchasingLibrary& Store();
void SetStore(PurchasingLibrary* library);

}  // namespace tessarel::sdk

TESSAREL_ENUM_NAMES(tessarel::sdk::StoreInitializationFailure,
                    {tessarel::sdk::StoreInitializationFailure::PurchasingUnavailable, "PurchasingUnavailable"},
                    {tessarel::sdk::StoreInitializationFailure::NoProductsAvailable, "NoProductsAvailable"},
                    {tessarel::sdk::StoreInitializationFailure::AppNotKnown, "AppNotKnown"});
