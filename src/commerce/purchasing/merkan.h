// The purchase module: fronts one store back end, grants what a delivered purchase buys into the inventory, and
// reports purchases and failures to analytics.
#pragma once

#include <string>
#include <vector>

#include "commerce/purchasing/purchase_records.h"
#include "core/modules/module.h"
#include "core/modules/module_debugger.h"

namespace tessarel {

enum class SimulationMode : std::int32_t { Ok = 0, Fail = 1, OkDelayed = 2, FailDelayed = 3 };

/// The simulated back end's outcomes.
struct SimulationConfig {
  bool enabled = false;
  IapStore store = IapStore::Mock;
  SimulationMode initMode = SimulationMode::Ok;
  SimulationMode restoreMode = SimulationMode::Ok;
  SimulationMode purchaseMode = SimulationMode::Ok;
  float operationDelay = 1;
  PurchaseFailReason failReason = PurchaseFailReason::UserCancelled;

  static void Describe(Record<SimulationConfig>& record);
};

/// "config/MerkanConfig.yaml": the catalogue and the analytics switches. Always needs the network.
class MerkanConfig final : public ModuleConfig {
 public:
  static void Describe(Type<MerkanConfig>& type);

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return true; }
  const std::vector<IapProduct>& Products() const { return products; }

  /// Drops rewards without an item.
  void TrimProducts();

  bool enabled = true;
  tessarel::LogFlags logFlags = LogFlags::Error;
  bool UseProductIdForNonOverriddenStores = false;
  bool SendIapAnalyticsToAdjust = false;
  bool SendIapAnalyticsToAdmost = true;
  bool SendIapAnalyticsToFirebase = true;
  bool SendDeferredEvents = false;
  std::vector<IapProduct> products;
  SimulationConfig simulationConfig;
};

class Merkan;

/// The module's debug page: the back end's readiness and a restore button, then each product's ownership with a button
/// that buys it.
class MerkanDebugger final : public ModuleDebugger<MerkanDebugger, Merkan, MerkanConfig> {
 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override;
};

/// Main thread only. Requests are refused (false, with an error line) until the module has started with Initialized
/// and whenever the device is offline.
class Merkan final : public Module<Merkan, MerkanConfig, MerkanDebugger> {
 public:
  /// The first back end to register is kept; later ones are ignored.
  static void RegisterService(IPurchasingService& service);
  static IPurchasingService* Service() { return service_; }

  /// The back end's events. Adding a Purchased listener first attaches the grant, so the grant runs before every other
  /// listener. Null without a back end.
  static Multicast<bool>* BusyStateChanged();
  static void AddPurchased(const PurchaseSuccessDelegate& listener);
  static void RemovePurchased(const PurchaseSuccessDelegate& listener);
  static Multicast<const IapProduct*, PurchaseFailReason, bool>* Failed();
  static Multicast<>* RestoreSuccess();
  static Multicast<>* RestoreFailed();

  static bool TryPurchase(const std::string& productId, const std::vector<std::string>& tags = {});
  static bool TryRestore();
  static std::vector<const IapProduct*> GetProducts(const std::function<bool(const IapProduct&)>& filter = {});
  static const IapProduct* GetProduct(const std::string& productId);
  static bool IsPurchased(const IapProduct* product);
  static bool ValidateService(const std::string& sender);

  static void AddPurchasedItemsToPellory(const PurchaseInfo& info, bool isUserAction, bool isRenewal);
  static void SendInAppPurchaseAnalytics(const PurchaseInfo& info, bool notifyUser, bool isRenewal);
  static void SendInAppPurchaseFailureAnalytics(const IapProduct* product, PurchaseFailReason failReason,
                                                bool notifyUser);

 protected:
  friend class LazyInstance<Merkan>;
  Merkan() = default;
  void OnInitialize(SetResult setResult) override;

 private:
  static void AttachGrant();
  static inline IPurchasingService* service_ = nullptr;
  static inline bool grantAttached_ = false;
  SetResult setResult_;
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::SimulationMode, {tessarel::SimulationMode::Ok, "Ok"},
                    {tessarel::SimulationMode::Fail, "Fail"}, {tessarel::SimulationMode::OkDelayed, "OkDelayed"},
                    {tessarel::SimulationMode::FailDelayed, "FailDelayed"});
