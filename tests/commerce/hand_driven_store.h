// A purchase back end for tests: it keeps the requests it is given, and the test raises its answers by hand. Also the
// shipped configuration files that purchase tests start from.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commerce/purchasing/merkan.h"
#include "fixtures_folder.h"

namespace tessarel::testing {

class HandDrivenStore final : public IPurchasingService {
 public:
  Multicast<bool>& BusyStateChanged() override { return busy; }
  Multicast<const PurchaseInfo&, bool, bool>& Purchased() override { return purchased; }
  Multicast<const IapProduct*, PurchaseFailReason, bool>& Failed() override { return failed; }
  Multicast<>& RestoreSuccess() override { return restoreSuccess; }
  Multicast<>& RestoreFailed() override { return restoreFailed; }
  bool IsReady() const override { return true; }
  IapStore Store() const override { return IapStore::Mock; }
  void Initialize() override {}
  void WhenReady(std::function<void(InitializationResult)> callback) override {
    if (callback) callback(InitializationResult::Initialized);
  }
  void RequestRestore() override { ++restores; }
  void RequestPurchase(const std::string& id, const std::vector<std::string>& tags) override {
    requests.emplace_back(id, tags);
  }
  std::vector<const IapProduct*> GetProducts(const std::function<bool(const IapProduct&)>&) override { return {}; }
  const IapProduct* GetProduct(const std::string& id) override {
    for (const auto& product : Merkan::Config()->Products())
      if (product.Id() == id) return &product;
    return nullptr;
  }

  Multicast<bool> busy;
  Multicast<const PurchaseInfo&, bool, bool> purchased;
  Multicast<const IapProduct*, PurchaseFailReason, bool> failed;
  Multicast<> restoreSuccess;
  Multicast<> restoreFailed;
  /// Each request's product id and tags, in order.
  std::vector<std::pair<std::string, std::vector<std::string>>> requests;
  int restores = 0;
};

/// The one store of a test process.
inline HandDrivenStore& Store() {
  static HandDrivenStore store;
  return store;
}

/// The text of a shipped configuration file (content/config/NAME.yaml).
inline std::string ShippedConfig(const char* name) {
  std::ifstream file(std::filesystem::path(tessarel::testing::FixturesFolder()) / "../../content/config" /
                     (std::string(name) + ".yaml"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace tessarel::testing
