/*
 * Start-up waits for the game services, describes the catalogue to the store library and passes
 * itself as the listener; the library then answers through the listener methods. A purchase
 * request sets the busy flag, the user-action flag and the requested id, and these three decide
 * how a later delivery or failure is reported. A request ends either in ProcessPurchase or in
 * EndRequestWithFailure, which clear that state. A failure without a store code goes through a
 * timed check first, which a matching delivery cancels.
 */
#include "commerce/purchasing/store_iap_service.h"

#include <fmt/format.h>

#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "core/services/global_events_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "engine/scene/scene.h"
#include "services/bridges/sdk_bridges.h"

namespace tessarel {

namespace {

// Falls back to a default-built configuration, so reading settings needs no null check. Code that
// changes products asks Merkan::Config() itself and must handle null.
const MerkanConfig& Settings() {
  static const MerkanConfig fallback;
  const MerkanConfig* config = Merkan::Config();
  return config ? *config : fallback;
}

// Store() also uses this mapping backwards by trying each IapStore in turn, so two stores should
// not share one kind. A store without a case here becomes NotSpecified.
sdk::StoreKind KindOf(IapStore store) {
  switch (store) {
    case IapStore::GooglePlay:
      return sdk::StoreKind::GooglePlay;
    case IapStore::AppleAppStore:
      return sdk::StoreKind::AppleAppStore;
    case IapStore::MacAppStore:
      return sdk::StoreKind::MacAppStore;
    case IapStore::AmazonAppStore:
      return sdk::StoreKind::AmazonAppStore;
    case IapStore::DistributionPortal:
      return sdk::StoreKind::DistributionPortal;
    case IapStore::WinRT:
      return sdk::StoreKind::WinRT;
    case IapStore::Mock:
      return sdk::StoreKind::Fake;
  }
  return sdk::StoreKind::NotSpecified;
}

// Consumable leaves the switch by break and shares the last return with any value that has no
// case.
sdk::StoreProductType TypeOf(ProductType type) {
  switch (type) {
    case ProductType::Subscription:
      return sdk::StoreProductType::Subscription;
    case ProductType::NonConsumable:
      return sdk::StoreProductType::NonConsumable;
    case ProductType::Consumable:
      break;
  }
  return sdk::StoreProductType::Consumable;
}

}  // namespace

IapStore StoreIapService::Store() const {
  const sdk::StoreKind kind = sdk::Store().ConfiguredStore();
  // Finds the store whose mapped kind equals the library's: a configured Fake matches Mock,
  // because KindOf(Mock) is Fake.
  for (const auto& [store, name] : EnumNames<IapStore>::List())
    if (KindOf(store) == kind) return store;
  // Indexed by the numeric value of the kind, so the order of these names must follow
  // sdk::StoreKind. They serve only the error text.
  const char* names[] = {"NotSpecified",   "GooglePlay",         "AppleAppStore", "MacAppStore",
                         "AmazonAppStore", "DistributionPortal", "WinRT",         "Fake"};
  throw std::invalid_argument(fmt::format("Store {} is not supported!", names[static_cast<int>(kind)]));
}

void StoreIapService::OnInitialize(SetResult setResult) {
  initEvent_ = std::move(setResult);
  // The result of the game services is ignored: the store starts whether they succeeded or not.
  // The hop through the dispatcher brings StartLibrary to the main thread, where this class has to
  // run.
  XwGameServicesBridge::Instance().WhenReady(
      [this](InitializationResult) { MainThreadDispatcher::Enqueue([this] { StartLibrary(); }); });
}

// Builds one definition per catalogue product: its own id, its type and the ids it has in
// particular stores. The answer comes back through OnInitialized or OnInitializeFailed.
void StoreIapService::StartLibrary() {
  std::vector<sdk::ProductDefinition> definitions;
  for (const auto& product : Settings().Products()) {
    sdk::ProductDefinition definition{product.Id(), TypeOf(product.Type()), {}};
    for (const auto& [store, name] : EnumNames<IapStore>::List()) {
      const std::string storeId = product.GetStoreSpecificId(store);
      // An id that is empty or holds only blanks, such as two spaces, means the product has no
      // special id for that store, so no entry is made for it.
      if (storeId.find_first_not_of(" \t\r\n") == std::string::npos) continue;
      definition.storeIds[KindOf(store)] = storeId;
    }
    definitions.push_back(std::move(definition));
  }
  sdk::Store().Initialize(*this, definitions);
}

// Copies texts and prices first and reports success last, so whoever waits for readiness already
// finds the store's metadata in the catalogue.
void StoreIapService::OnInitialized(const std::vector<sdk::StoreProduct>& products) {
  MerkanConfig* config = Merkan::Config();
  for (const auto& product : products) {
    IapProduct* entry = nullptr;
    if (config) {
      // Goes through the configuration's own list rather than GetProduct, because SetMetadata
      // needs an entry that can be changed.
      for (auto& candidate : config->products)
        if (candidate.Id() == product.id) entry = &candidate;
    }
    if (!entry) {
      logger().Warning("Product \"" + product.id + "\" is defined in app store, but not in game. Is this intentional?");
      continue;
    }
    entry->SetMetadata(Metadata(product.title, product.description, static_cast<float>(product.price),
                                product.isoCurrencyCode, product.priceText));
  }
  if (initEvent_) initEvent_(InitializationResult::Initialized);
}

void StoreIapService::OnInitializeFailed(sdk::StoreInitializationFailure reason,
                                         const std::optional<std::string>& message) {
  if (message)
    logger().Error(
        fmt::format("Failed to initialize StoreIapService. Reason: {}; Message: {}", EnumName(reason), *message));
  else
    logger().Error(fmt::format("Failed to initialize StoreIapService: {}", EnumName(reason)));
  if (initEvent_) initEvent_(InitializationResult::FailedToInitialize);
}

void StoreIapService::RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) {
  // A request made while another is in flight is dropped without any event, so a caller cannot
  // count on an answer to every call.
  if (isBusy_) return;
  // All request state is set before the busy event and before the store is called, since either
  // may lead straight back into this object.
  isBusy_ = true;
  isUserAction_ = true;
  requestedId_ = productId;
  purchaseTags_ = tags;
  busyStateChanged_.Raise(true);
  const IapProduct* entry = GetProduct(productId);
  if (!entry || productId.empty()) {
    // Nothing the store could sell: the request ends at once, as a failure the player hears of.
    EndRequestWithFailure(entry, PurchaseFailReason::ProductUnavailable);
    return;
  }
  sdk::Store().InitiatePurchase(productId);
}

void StoreIapService::RequestRestore() {
  if (isBusy_) return;
  isBusy_ = true;
  // A restore has no tags of its own; without this, deliveries it brings would carry those of an
  // earlier purchase.
  purchaseTags_.reset();
  busyStateChanged_.Raise(true);
  // One completion for the restore, so its result is raised once.
  sdk::Store().RestoreTransactions([this](bool success, const std::string& message) {
    isBusy_ = false;
    if (success) {
      restoreSuccess_.Raise();
    } else {
      logger().Error("Restore failed: " + message);
      restoreFailed_.Raise();
    }
    busyStateChanged_.Raise(false);
  });
}

// Handles every delivery, asked for or not. If the player requested product A and B arrives,
// isRequested is false: the busy flag, the requested id and a running check stay as they are until
// A is answered.
sdk::ProcessResult StoreIapService::ProcessPurchase(const sdk::StoreProduct& product) {
  const bool isRequested = isUserAction_ && product.id == requestedId_;
  // The awaited purchase arrived within the grace period, so the check must be stopped; otherwise
  // it would report a failure after the goods were granted.
  if (isRequested && interruptedPurchaseCheckRoutine_) {
    interruptedPurchaseCheckRoutine_->Stop();
    interruptedPurchaseCheckRoutine_.reset();
  }
  if (isRequested) busyStateChanged_.Raise(false);
  bool isRenewal = false;
  // AddSubscription returning false marks the delivery as a renewal. Other product types are never
  // renewals.
  if (product.type == sdk::StoreProductType::Subscription)
    isRenewal = !SubscriptionsContainer::AddSubscription(product.id);
  PurchaseInfo info{product.receipt, purchaseTags_, GetProduct(product.id)};
  purchased_.Raise(info, isRequested, isRenewal);
  // The store forgets the transaction once it is answered: what was granted must be on disk before that, so that a
  // kill on this very frame cannot lose what was paid for.
  GlobalEventsManager::Save().Raise();
  // Cleared only after the listeners have run, so a purchase requested from inside a purchased_
  // handler of this delivery is still dropped as busy.
  if (isRequested) {
    isBusy_ = false;
    isUserAction_ = false;
    requestedId_.clear();
  }
  return sdk::ProcessResult::Complete;
}

void StoreIapService::OnPurchaseFailed(const sdk::StoreProduct& product, sdk::StoreFailureReason failure) {
  const int code = sdk::Store().LastStoreErrorCode();
  const std::string codeName = sdk::Store().StoreErrorName(code);
  // Converted by number, so PurchaseFailReason must keep the same values as
  // sdk::StoreFailureReason.
  const auto reason = static_cast<PurchaseFailReason>(static_cast<int>(failure));
  logger().Error(
      fmt::format("Purchase Failed (Code: {}) ({}): {} - {}", codeName, product.id, EnumName(reason), codeName));
  const IapProduct* entry = GetProduct(product.id);
  // A non-zero store code is a definite failure and ends the request at once. The entry may be
  // null here if the product is not in the catalogue.
  if (code != 0) {
    EndRequestWithFailure(entry, reason);
    return;
  }
  // No store code: the payment may still arrive, so give it 5 s before the player hears of a failure.
  sdk::Store().RestoreTransactions({});
  // At most one check runs at a time; a repeated failure starts the 5 s again.
  if (interruptedPurchaseCheckRoutine_) interruptedPurchaseCheckRoutine_->Stop();
  interruptedPurchaseCheckRoutine_ = GameRuntime::scene().routines().Start(InterruptedPurchaseCheck(entry, reason));
}

// Runs to its end only if ProcessPurchase has not stopped it. A purchase that arrives after the 5
// s finds no request in flight and is delivered as not asked for by the player.
Routine StoreIapService::InterruptedPurchaseCheck(const IapProduct* entry, PurchaseFailReason reason) {
  co_await RealSeconds(5);
  // The handle is dropped first, so that later code does not try to stop a routine that has
  // already finished.
  interruptedPurchaseCheckRoutine_.reset();
  EndRequestWithFailure(entry, reason);
}

// The shared end of a failed request, reached from an unknown product, a definite store failure
// and the timed check. The busy event is raised only for a player's request, and listeners learn
// from the last argument whether it was one.
void StoreIapService::EndRequestWithFailure(const IapProduct* entry, PurchaseFailReason reason) {
  isBusy_ = false;
  const bool wasUserAction = isUserAction_;
  if (wasUserAction) busyStateChanged_.Raise(false);
  failed_.Raise(entry, reason, wasUserAction);
  isUserAction_ = false;
  requestedId_.clear();
}

// Writes a log line and nothing else: no event is raised and the request state is not touched.
void StoreIapService::OnPurchaseDeferred(const sdk::StoreProduct& product) {
  if (!Settings().SendDeferredEvents) return;
  logger().Info(fmt::format("Deferred purchase: productId {}, transactionId {}", product.id, product.transactionId));
}

std::vector<const IapProduct*> StoreIapService::GetProducts(const std::function<bool(const IapProduct&)>&) {
  std::vector<const IapProduct*> available;
  for (const auto& product : Settings().Products()) {
    // A product is offered only when the library knows it and marks it as purchasable, so a
    // catalogue entry the store did not return is left out.
    const auto known = sdk::Store().Product(product.Id());
    if (known && known->availableToPurchase) available.push_back(&product);
  }
  return available;
}

// Null for an unknown id; callers here pass that null on to listeners, which must expect it.
const IapProduct* StoreIapService::GetProduct(const std::string& productId) {
  for (const auto& product : Settings().Products())
    if (product.Id() == productId) return &product;
  return nullptr;
}

namespace {
void RegisterStoreIapService() { StoreIapService::LoadHook(); }
}  // namespace

// Hooks the registration in before the first scene, so no other code has to register this back
// end.
TESSAREL_LOAD_HOOK(BeforeFirstScene, RegisterStoreIapService);

}  // namespace tessarel
