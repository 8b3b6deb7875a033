/*
 * Puts one store back end behind static calls. Requests go down to it once the module is ready and
 * the device is online, and its events come back through listeners attached here. A delivered
 * purchase reaches the inventory grant first and the analytics listener later, and both take their
 * catalogue data and switches from the same configuration. The back end has to be registered
 * before the module starts, and it is started only after the inventory reports in. Two load hooks
 * at the end prepare the configuration before the first scene and may start the module after it.
 */
#include "commerce/purchasing/merkan.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/startup/start_up_steps.h"
#include "core/config/remote_setting.h"
#include "core/runtime/load_hooks.h"
#include "core/services/internet_connection_manager.h"
#include "profile/inventory/pellory.h"
#include "services/analytics/quillon.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

namespace {

bool Online() { return InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable; }

// Works on its own copy of the text. The lambda takes unsigned char because std::tolower is
// undefined for a negative char other than EOF.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Keeps the order and the exact text of the tags that are not blank: {"subs_from_menu", " ", ""}
// gives {"subs_from_menu"}. A request without tags gives an empty list, so callers need not test
// the optional.
std::vector<std::string> UsableTags(const std::optional<std::vector<std::string>>& tags) {
  std::vector<std::string> usable;
  if (!tags) return usable;
  for (const auto& tag : *tags)
    if (tag.find_first_not_of(" \t\r\n") != std::string::npos) usable.push_back(tag);
  return usable;
}

// Without a loaded configuration callers get the defaults: an empty catalogue, Admost and Firebase
// reporting on, Adjust reporting off. The fallback is static, so the returned reference stays
// valid after the call.
const MerkanConfig& Settings() {
  static const MerkanConfig fallback;
  const MerkanConfig* config = Merkan::Config();
  return config ? *config : fallback;
}

}  // namespace

void SimulationConfig::Describe(Record<SimulationConfig>& record) {
  record.Field("enabled", &SimulationConfig::enabled)
      .Field("store", &SimulationConfig::store)
      .Field("initMode", &SimulationConfig::initMode)
      .Field("restoreMode", &SimulationConfig::restoreMode)
      .Field("purchaseMode", &SimulationConfig::purchaseMode)
      .Field("operationDelay", &SimulationConfig::operationDelay)
      .Field("failReason", &SimulationConfig::failReason);
}

void MerkanConfig::Describe(Type<MerkanConfig>& type) {
  type.Base<ModuleConfig>();
  RemoteField(type, "Enabled", &MerkanConfig::enabled, {"inAppEnabled", true});
  RemoteField(type, "LogFlags", &MerkanConfig::logFlags, {"inAppPurchaseLogs", true});
  RemoteField(type, "UseProductIdForNonOverriddenStores", &MerkanConfig::UseProductIdForNonOverriddenStores,
              {"useProductIdForNonOverriddenStores", true});
  RemoteField(type, "SendIapAnalyticsToAdjust", &MerkanConfig::SendIapAnalyticsToAdjust,
              {"sendIapAnalyticsToAdjust", true});
  RemoteField(type, "SendIapAnalyticsToAdmost", &MerkanConfig::SendIapAnalyticsToAdmost,
              {"sendIapAnalyticsToAdmost", true});
  RemoteField(type, "SendIapAnalyticsToFirebase", &MerkanConfig::SendIapAnalyticsToFirebase,
              {"sendIapAnalyticsToFirebase", true});
  RemoteField(type, "SendDeferredEvents", &MerkanConfig::SendDeferredEvents, {"sendDeferredEvents", false});
  // The catalogue and the simulation settings are plain fields, unlike the switches above, which
  // are each given a remote key.
  type.Field("products", &MerkanConfig::products);
  type.Field("simulationConfig", &MerkanConfig::simulationConfig);
}

// Shortens the reward lists in place; a product that loses all its rewards stays in the catalogue
// and can still grant its own item.
void MerkanConfig::TrimProducts() {
  for (auto& product : products)
    std::erase_if(product.rewards, [](const PurchaseReward& reward) { return reward.item.empty(); });
}

void MerkanDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  const std::int32_t m = kStandardPriority;
  // The readiness row appears only if a back end is registered when the page is built. Its getter
  // looks the service up again on each call instead of keeping the pointer.
  if (IPurchasingService* service = Merkan::Service())
    AddRequiredView<bool>(
        service->TypeName(), [] { return Merkan::Service() && Merkan::Service()->IsReady(); }, {}, m + 5);
  AddRequiredButton(
      "TryRestore", [] { Merkan::TryRestore(); }, m + 6);
}

void MerkanDebugger::InitializeOptionalParameters() {
  for (const auto& product : Settings().Products()) {
    const std::string& id = product.Id();
    // The ownership view keeps this pointer into the catalogue, so the product list must not be
    // resized while the row is in use. The buy button captures its own copy of the id.
    const IapProduct* entry = &product;
    AddOptionalView<bool>(
        id, [entry] { return Merkan::IsPurchased(entry); }, {}, 0);
    AddOptionalButton(
        id, [id] { Merkan::TryPurchase(id, {}); }, 0);
  }
  AddOptionalButton(
      "RefreshOptionalContainer", [this] { RefreshOptionalContainer(); }, 0);
}

// Stores the address without taking ownership, so the back end must outlive every use of the
// module.
void Merkan::RegisterService(IPurchasingService& service) {
  if (!service_) service_ = &service;
}

Multicast<bool>* Merkan::BusyStateChanged() { return service_ ? &service_->BusyStateChanged() : nullptr; }
Multicast<const IapProduct*, PurchaseFailReason, bool>* Merkan::Failed() {
  return service_ ? &service_->Failed() : nullptr;
}
Multicast<>* Merkan::RestoreSuccess() { return service_ ? &service_->RestoreSuccess() : nullptr; }
Multicast<>* Merkan::RestoreFailed() { return service_ ? &service_->RestoreFailed() : nullptr; }

// Called from both AddPurchased and OnInitialize, whichever comes first. The flag keeps the grant
// to one registration; a second would hand out each purchase twice. With no back end the flag
// stays false, so a later call can still attach.
void Merkan::AttachGrant() {
  if (grantAttached_ || !service_) return;
  service_->Purchased().Add(PurchaseSuccessDelegate(&Merkan::AddPurchasedItemsToPellory));
  grantAttached_ = true;
}

// A listener added before a back end is registered is dropped, not queued.
void Merkan::AddPurchased(const PurchaseSuccessDelegate& listener) {
  if (!service_) return;
  AttachGrant();
  service_->Purchased().Add(listener);
}

void Merkan::RemovePurchased(const PurchaseSuccessDelegate& listener) {
  if (service_) service_->Purchased().Remove(listener);
}

// Reports failure at once when there is no back end. Otherwise the module's result is whatever the
// back end reports, after two waits: first the inventory, then the back end itself.
void Merkan::OnInitialize(SetResult setResult) {
  setResult_ = std::move(setResult);
  if (!service_) {
    setResult_(InitializationResult::FailedToInitialize);
    logger().Error("No Merkan Service present in release mode! Please import a merkan service");
    return;
  }
  // The listeners go on before the back end is started, so purchases and failures it raises while
  // starting are not missed.
  service_->Failed().Add(
      Callback<const IapProduct*, PurchaseFailReason, bool>(&Merkan::SendInAppPurchaseFailureAnalytics));
  AttachGrant();
  service_->Purchased().Add(PurchaseSuccessDelegate(&Merkan::SendInAppPurchaseAnalytics));
  Pellory& inventory = Pellory::Instance();
  if (!inventory.Ready())
    logger().Warning("Pellory is required for Merkan. Will continue after Pellory initialization");
  // The grant reads and fills the inventory, so the back end must not deliver anything before the
  // inventory is there. The inventory's own result is not looked at: the back end is started
  // whichever one arrives.
  inventory.WhenReady([this](InitializationResult) {
    service_->Initialize();
    service_->WhenReady([this](InitializationResult result) {
      logger().Info("Service Initialized");
      setResult_(result);
    });
  });
}

// The gate for both requests; the sender's name only prefixes the error line. Readiness also
// stands in for a null check on the back end, since a module without one ends its start with
// FailedToInitialize and is never ready.
bool Merkan::ValidateService(const std::string& sender) {
  if (!Instance().Ready()) {
    Instance().logger().Error(sender + ": Attempted to use module before initialization. This might crash the app...");
    return false;
  }
  if (!Online()) {
    Instance().logger().Error(sender + ": There is no internet connection, can't complete the process...");
    return false;
  }
  return true;
}

// True means only that the request was handed over. The outcome arrives later through the
// Purchased or Failed event.
bool Merkan::TryPurchase(const std::string& productId, const std::vector<std::string>& tags) {
  if (!ValidateService("TryPurchase")) return false;
  service_->RequestPurchase(productId, tags);
  return true;
}

// As with a purchase, true is not the outcome: restored products come through Purchased, and the
// end of the restore through RestoreSuccess or RestoreFailed.
bool Merkan::TryRestore() {
  if (!ValidateService("TryRestore")) return false;
  service_->RequestRestore();
  return true;
}

// An empty result can mean not ready, offline or no match; only the first two write an error line
// here. An empty filter is passed on to the back end as it is.
std::vector<const IapProduct*> Merkan::GetProducts(const std::function<bool(const IapProduct&)>& filter) {
  if (!Instance().Ready()) {
    Instance().logger().Error(
        "Attempted to use module before initialization. This might crash the app... Returning NULL");
    return {};
  }
  if (!Online()) {
    Instance().logger().Error("There is no internet connection, can't get products. Returning NULL");
    return {};
  }
  return service_->GetProducts(filter);
}

const IapProduct* Merkan::GetProduct(const std::string& productId) {
  if (!Instance().Ready()) {
    Instance().logger().Error(
        "Attempted to use module before initialization. This might crash the app... Returning NULL");
    return nullptr;
  }
  if (!Online()) {
    Instance().logger().Error("There is no internet connection, can't get product. Returning NULL");
    return nullptr;
  }
  return service_->GetProduct(productId);
}

// Ownership is read from the inventory, not from the store, so this needs neither a network nor a
// started module.
bool Merkan::IsPurchased(const IapProduct* product) {
  if (!product) {
    Instance().logger().Error("product is null, returning false");
    return false;
  }
  const Item* item = product->IapItem();
  if (!item) {
    Instance().logger().Error(product->Id() + " has null IapItem, returning false");
    return false;
  }
  return Pellory::HasItem(item->Id());
}

// Takes one of three paths: a renewal grants nothing, a lasting product already owned is topped
// up, and anything else gets its own item and its rewards.
void Merkan::AddPurchasedItemsToPellory(const PurchaseInfo& info, bool isUserAction, bool isRenewal) {
  if (isRenewal) return;
  const IapProduct* product = info.purchasedProduct;
  if (!product) {
    Instance().logger().Error("A delivered purchase names no product of the catalogue; nothing is granted.");
    return;
  }
  const Item* item = product->IapItem();
  // Consumables never take the top-up path, so each delivery of one grants in full again.
  const bool lasting = product->Type() == ProductType::NonConsumable || product->Type() == ProductType::Subscription;
  if (lasting && item && Pellory::HasItem(item->Id())) {
    // Owned already: top the plain rewards of every owned lasting product up to what they grant together.
    std::vector<std::pair<std::string, std::int32_t>> sums;
    // Sums over the whole catalogue, not just the delivered product, because several owned
    // products may reward the same item. Comparing each product alone with the inventory would
    // count the same units more than once.
    for (const auto& entry : Settings().Products()) {
      const bool entryLasting = entry.Type() == ProductType::NonConsumable || entry.Type() == ProductType::Subscription;
      if (!entryLasting || !Pellory::HasItem(entry.Id())) continue;
      for (const auto& reward : entry.Rewards()) {
        // Left out of the sums, so a give-and-forget reward is never handed out again by a top-up.
        if (reward.giveAndForget) continue;
        auto found = std::find_if(sums.begin(), sums.end(), [&](const auto& sum) { return sum.first == reward.item; });
        if (found == sums.end())
          sums.emplace_back(reward.item, reward.quantity);
        else
          found->second += reward.quantity;
      }
    }
    for (const auto& [itemId, sum] : sums) {
      // If two owned products grant 3 and 2 of an item, the sum is 5: a player holding 4 gets 1
      // more, and one holding 7 gives -2 and loses nothing.
      const std::int32_t missing = sum - Pellory::GetOwnedQuantity(itemId);
      if (missing > 0) Pellory::AddItem(itemId, missing);
    }
    return;
  }
  // Holding this item is what makes the next delivery of a lasting product take the top-up path
  // above.
  if (item)
    Pellory::AddItem(item->Id(), 1);
  else
    Instance().logger().Error(product->Id() + " has null IapItem; its rewards are still given");
  for (const auto& reward : product->Rewards()) {
    if (reward.item.empty()) {
      Instance().logger().Error("Reward item is invalid for this product: " + product->Id());
      continue;
    }
    // Plain rewards are given on every delivery that gets here, give-and-forget ones only when the
    // player asked. A restore of a product with 1 plain item and 50 give-and-forget coins
    // therefore adds just the 1 item.
    if (!reward.giveAndForget || isUserAction) {
      Instance().logger().Debug("Added iap reward: {0} - {1} (give And Forget? {2})", reward.item, reward.quantity,
                                reward.giveAndForget ? "True" : "False");
      Pellory::AddItem(reward.item, reward.quantity);
    } else {
      Instance().logger().Warning("Can't add " + reward.item +
                                  " to the pellory because it's a give and forget reward and this is not a user "
                                  "action.");
    }
  }
}

// Every delivery is logged, but only a purchase the player asked for is reported. Each analytics
// service then needs both its switch on and an implementation registered.
void Merkan::SendInAppPurchaseAnalytics(const PurchaseInfo& info, bool notifyUser, bool) {
  const std::vector<std::string> tags = UsableTags(info.purchaseTags);
  std::string joined;
  for (const auto& tag : tags) joined += (joined.empty() ? "" : ", ") + tag;
  const IapProduct* product = info.purchasedProduct;
  const std::string productId = product ? product->Id() : std::string();
  // The receipt is a purchase token: the line says one was there, never what it is.
  Instance().logger().Debug(fmt::format("Purchase analytics:\nReceipt: {}\nPurchase Tags: {}\nPurchased Product: {}",
                                        info.receipt.empty() ? "" : "(withheld)", joined.empty() ? "N/A" : joined,
                                        productId));
  // Restored and re-delivered purchases stop here, so their price is not counted as revenue again.
  if (!notifyUser || !product) return;
  const MerkanConfig& config = Settings();
  const Metadata& metadata = product->GetMetadata();
  if (config.SendIapAnalyticsToAdmost) {
    if (auto* admost = Quillon::Service<IAdmostAnalyticsService>()) {
      // The store decides which product id is sent. That id is empty when the product has no
      // override for the store and UseProductIdForNonOverriddenStores is off.
      const IapStore store = service_ ? service_->Store() : IapStore::GooglePlay;
      admost->SendIapEvent(tags, product->GetStoreSpecificId(store), info.receipt, metadata.IsoCurrencyCode(),
                           metadata.Price());
    }
  }
  if (config.SendIapAnalyticsToAdjust) {
    if (auto* adjust = Quillon::Service<IAdjustAnalyticsService>()) {
      // One purchase raises two revenue events, a common total and one named after the product. A
      // price of 4.99 appears in both, so the two must not be added together.
      adjust->SendInAppPurchaseRevenueEvent("iap_total", static_cast<double>(metadata.Price()),
                                            metadata.IsoCurrencyCode());
      adjust->SendInAppPurchaseRevenueEvent(QuillonUtility::GetIapEventName(productId),
                                            static_cast<double>(metadata.Price()), metadata.IsoCurrencyCode());
    }
  }
  if (config.SendIapAnalyticsToFirebase) {
    if (auto* firebase = Quillon::Service<IFirebaseAnalyticsService>())
      firebase->SendCustomInAppPurchase(QuillonUtility::GetIapEventName(productId), productId,
                                        metadata.IsoCurrencyCode(), metadata.Price(), std::nullopt);
  }
}

// Always writes the log line, then reports to Adjust and Firebase under the same switches as a
// success; Admost is not told about failures.
void Merkan::SendInAppPurchaseFailureAnalytics(const IapProduct* product, PurchaseFailReason failReason,
                                               bool notifyUser) {
  const std::string productId = product ? product->Id() : std::string();
  Instance().logger().Error(
      fmt::format("Purchase fail analytics:\nProduct: {}\nfail reason: {}", productId, EnumName(failReason)));
  if (!notifyUser || !product) return;
  const Metadata& metadata = product->GetMetadata();
  const AnalyticsParameters parameters{
      {"productId", productId}, {"isoCurrencyCode", metadata.IsoCurrencyCode()}, {"price", metadata.Price()}};
  // The reason becomes a lower-case part of the event name, so UserCancelled is passed as
  // "usercancelled". Renaming an entry in the enum's name table changes the reported event.
  const std::string eventName = QuillonUtility::GetIapEventName(productId, Lower(EnumName(failReason)));
  const MerkanConfig& config = Settings();
  if (config.SendIapAnalyticsToAdjust) {
    if (auto* adjust = Quillon::Service<IAdjustAnalyticsService>()) adjust->SendCustom(eventName, parameters);
  }
  if (config.SendIapAnalyticsToFirebase) {
    if (auto* firebase = Quillon::Service<IFirebaseAnalyticsService>()) firebase->SendCustom(eventName, parameters);
  }
}

namespace {

// Trims the catalogue before the module can be started by the later hook. The Adjust warning is
// decided before the configuration is registered for remote values, so a switch turned on
// afterwards does not bring it up.
void InjectMerkan() {
  StartUpSteps::Enter(ModuleType::Merkan, ModuleStep<Merkan>());
  Merkan::Instance().InitializeDebugger();
  if (MerkanConfig* config = Merkan::Config()) {
    config->TrimProducts();
    if (config->SendIapAnalyticsToAdjust)
      Merkan::Instance().logger().Warning(
          "IAP events flow from Admost to Adjust through SDK-to-SDK interaction automatically. \nEnable this "
          "feature with caution, as it can potentially cause duplicate events. \nContact your Project Manager for "
          "guidance.");
    Sorvane::RegisterConfig(config);
  }
}

// Does nothing without a configuration or with AutoInitialize off; the module then waits for
// someone else to call Initialize.
void AutoStartMerkan() {
  if (const MerkanConfig* config = Merkan::Config(); config && config->AutoInitialize) {
    Merkan::Instance().logger().Info("Auto Initializing");
    Merkan::Instance().Initialize();
  }
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectMerkan);
// A back end must have registered itself by the time this hook runs, because an automatic start
// without one fails at once.
TESSAREL_LOAD_HOOK(AfterFirstScene, AutoStartMerkan);

}  // namespace tessarel
