// The store back end of the purchase module: sells the catalogue through the platform's purchasing library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commerce/purchasing/merkan.h"
#include "commerce/purchasing/purchasing_events.h"
#include "core/modules/service.h"
#include "engine/scene/routine.h"
#include "sdk/store.h"

namespace tessarel {

/// Registers the catalogue with the library under per-store ids, copies the store's texts and prices into it, keeps
/// one request in flight at a time, turns the library's answers into the module's events, marks subscription renewals,
/// and gives an interrupted purchase 5 s to arrive before it is reported failed. Only the product the player asked
/// for counts as the player's: another delivery during the request (a renewal, an unfinished purchase) is delivered
/// as the store's own and leaves the request waiting. Main thread only.
class StoreIapService final : public Service<StoreIapService, Merkan>,
                              public PurchasingServiceEvents,
                              public sdk::StoreListener {
 public:
  bool IsReady() const override { return Ready(); }
  IapStore Store() const override;
  void Initialize() override { StartUp::Initialize(); }
  void WhenReady(std::function<void(InitializationResult)> callback) override {
    StartUp::WhenReady(std::move(callback));
  }
  void RequestRestore() override;
  void RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) override;
  std::vector<const IapProduct*> GetProducts(const std::function<bool(const IapProduct&)>& filter) override;
  const IapProduct* GetProduct(const std::string& productId) override;
  std::string TypeName() const override { return "StoreIapService"; }

  void OnInitialized(const std::vector<sdk::StoreProduct>& products) override;
  void OnInitializeFailed(sdk::StoreInitializationFailure reason, const std::optional<std::string>& message) override;
  sdk::ProcessResult ProcessPurchase(const sdk::StoreProduct& product) override;
  void OnPurchaseFailed(const sdk::StoreProduct& product, sdk::StoreFailureReason reason) override;
  void OnPurchaseDeferred(const sdk::StoreProduct& product) override;

  bool IsBusy() const { return isBusy_; }

 protected:
  friend class LazyInstance<StoreIapService>;
  friend class tessarel::Service<StoreIapService, Merkan>;
  StoreIapService() = default;
  void RegisterToModule() override { Merkan::RegisterService(*this); }
  void OnInitialize(SetResult setResult) override;

 private:
  void StartLibrary();
  void EndRequestWithFailure(const IapProduct* entry, PurchaseFailReason reason);
  Routine InterruptedPurchaseCheck(const IapProduct* entry, PurchaseFailReason reason);

  SetResult initEvent_;
  bool isBusy_ = false;
  bool isUserAction_ = false;
  /// The product the player asked for in the request in flight.
  std::string requestedId_;
  std::optional<std::vector<std::string>> purchaseTags_;
  std::optional<RoutineHandle> interruptedPurchaseCheckRoutine_;
};

}  // namespace tessarel
