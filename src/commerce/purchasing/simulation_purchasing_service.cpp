/*
 * Each request follows one pattern: read the simulation settings, raise the busy event, then start
 * a routine that waits and raises the outcome. Mode and fail reason are copied when the request is
 * made, so a later change of the configuration does not alter an answer already on its way.
 * Lookups walk the configured catalogue and hand out pointers to its entries.
 */
#include "commerce/purchasing/simulation_purchasing_service.h"

#include <algorithm>

#include "core/runtime/game_runtime.h"
#include "engine/scene/scene.h"

namespace tessarel {

namespace {

// Without a configuration the default-built settings apply, so callers need no null check.
const SimulationConfig& Simulation() {
  static const SimulationConfig fallback;
  const MerkanConfig* config = Merkan::Config();
  return config ? config->simulationConfig : fallback;
}

const std::vector<IapProduct>& Catalogue() {
  static const std::vector<IapProduct> none;
  const MerkanConfig* config = Merkan::Config();
  return config ? config->Products() : none;
}

bool Succeeds(SimulationMode mode) { return mode == SimulationMode::Ok || mode == SimulationMode::OkDelayed; }

}  // namespace

IapStore SimulationPurchasingService::Store() const { return Simulation().store; }

// With an operation delay of 4, OkDelayed waits 4 s and Ok waits 1 s; with 0.3, OkDelayed also
// waits 1 s.
double SimulationPurchasingService::WaitOf(SimulationMode mode, float operationDelay) {
  const bool delayed = mode == SimulationMode::OkDelayed || mode == SimulationMode::FailDelayed;
  return delayed ? std::max(1.0, static_cast<double>(operationDelay)) : 1.0;
}

// Both parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
Routine SimulationPurchasingService::Answer(double seconds, std::function<void()> answer) {
  co_await RealSeconds(seconds);
  answer();
}

void SimulationPurchasingService::OnInitialize(SetResult setResult) {
  setResult_ = std::move(setResult);
  const SimulationConfig& simulation = Simulation();
  const InitializationResult result =
      Succeeds(simulation.initMode) ? InitializationResult::Initialized : InitializationResult::FailedToInitialize;
  GameRuntime::scene().routines().Start(
      Answer(WaitOf(simulation.initMode, simulation.operationDelay), [this, result] { setResult_(result); }));
}

void SimulationPurchasingService::RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) {
  // An id outside the catalogue gives a null entry, which still reaches the listeners of either
  // outcome.
  const IapProduct* entry = GetProduct(productId);
  busyStateChanged_.Raise(true);
  const SimulationConfig& simulation = Simulation();
  const SimulationMode mode = simulation.purchaseMode;
  const PurchaseFailReason reason = simulation.failReason;
  GameRuntime::scene().routines().Start(
      Answer(WaitOf(mode, simulation.operationDelay), [this, entry, tags, mode, reason] {
        // Busy ends before the outcome is raised, the same order as in the store back end.
        busyStateChanged_.Raise(false);
        if (Succeeds(mode)) {
          purchased_.Raise(PurchaseInfo{std::string(), tags, entry}, true, false);
        } else {
          failed_.Raise(entry, reason, true);
        }
      }));
}

void SimulationPurchasingService::RequestRestore() {
  busyStateChanged_.Raise(true);
  const SimulationConfig& simulation = Simulation();
  const SimulationMode mode = simulation.restoreMode;
  GameRuntime::scene().routines().Start(Answer(WaitOf(mode, simulation.operationDelay), [this, mode] {
    busyStateChanged_.Raise(false);
    if (Succeeds(mode)) {
      restoreSuccess_.Raise();
    } else {
      restoreFailed_.Raise();
    }
  }));
}

std::vector<const IapProduct*> SimulationPurchasingService::GetProducts(
    const std::function<bool(const IapProduct&)>& filter) {
  std::vector<const IapProduct*> products;
  // An empty filter accepts the whole catalogue; the result keeps the catalogue's order.
  for (const auto& product : Catalogue())
    if (!filter || filter(product)) products.push_back(&product);
  return products;
}

const IapProduct* SimulationPurchasingService::GetProduct(const std::string& productId) {
  for (const auto& product : Catalogue())
    if (product.Id() == productId) return &product;
  return nullptr;
}

}  // namespace tessarel
