// A back end of the purchase module that sells nothing: it answers start-up, purchases and restores after fixed
// delays with the outcomes of the configuration's simulationConfig, so that screens and grants can be tried without a
// store. Nothing registers it on its own; a build that wants it registers it before the store back end.
#pragma once

#include <string>
#include <vector>

#include "commerce/purchasing/merkan.h"
#include "commerce/purchasing/purchasing_events.h"
#include "core/modules/service.h"
#include "engine/scene/routine.h"

namespace tessarel {

/// Keeps no busy state: every request runs its own timer and several may overlap. Its deliveries are always the
/// player's and never renewals. "Short" is 1 s, "long" is the configured delay but at least 1 s, both of real time.
/// Main thread only.
class SimulationPurchasingService final : public Service<SimulationPurchasingService, Merkan>,
                                          public PurchasingServiceEvents {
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
  std::string TypeName() const override { return "SimulationPurchasingService"; }

  void RegisterToModule() override { Merkan::RegisterService(*this); }

  /// The wait of `mode`: 1 s for the plain modes, the configured delay (at least 1 s) for the delayed ones.
  static double WaitOf(SimulationMode mode, float operationDelay);

 protected:
  friend class LazyInstance<SimulationPurchasingService>;
  SimulationPurchasingService() = default;
  void OnInitialize(SetResult setResult) override;

 private:
  Routine Answer(double seconds, std::function<void()> answer);

  SetResult setResult_;
};

}  // namespace tessarel
