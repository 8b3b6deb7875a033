// The app analytics back end over the app platform's analytics. It tries every send at once and holds a send only
// when the SDK refuses it, until its own successful start.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/modules/service.h"
#include "services/analytics/quillon.h"

namespace tessarel {

/// A standard parameter of an event, added before the extra ones.
struct StandardParameter {
  std::string_view name;
  std::variant<std::int64_t, double, std::string> value;
};

class FirebaseAnalyticsService final : public Service<FirebaseAnalyticsService, Quillon>,
                                       public IFirebaseAnalyticsService {
 public:
  void Initialize() override { StartUp::Initialize(); }
  bool Ready() const override { return StartUp::Ready(); }
  void WhenReady(std::function<void(InitializationResult)> callback) override { StartUp::WhenReady(callback); }
  std::string ServiceName() const override { return "FirebaseAnalyticsService"; }

  void SendCustom(const std::string& eventName, const OptionalParameters& parameters) override;
  void SendAppOpen(const OptionalParameters& extra) override;
  void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                        const std::string& adFormat, const std::string& sdkSource, const std::string& currency,
                        const OptionalParameters& extra) override;
  void SendCustomInAppPurchase(const std::string& token, const std::string& itemId, const std::string& currencyCode,
                               float price, const OptionalParameters& extra) override;
  void SendEarnVirtualCurrency(const std::string& currency, std::int64_t amount,
                               const OptionalParameters& extra) override;
  void SendEarnVirtualCurrency(const std::string& currency, double amount, const OptionalParameters& extra) override;
  void SendLevelStart(const std::string& levelName, const OptionalParameters& extra) override;
  void SendLevelEnd(const std::string& levelName, bool success, const OptionalParameters& extra) override;
  void SendLevelUp(std::int64_t level, const OptionalParameters& extra) override;
  void SendLevelUp(std::int64_t level, const std::string& character, const OptionalParameters& extra) override;
  void SendScreenView(const std::string& screenClass, const std::string& screenName,
                      const OptionalParameters& extra) override;
  void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, std::int64_t amount,
                                const OptionalParameters& extra) override;
  void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, double amount,
                                const OptionalParameters& extra) override;
  void SendTutorialBegin(const OptionalParameters& extra) override;
  void SendTutorialEnd(const OptionalParameters& extra) override;

 protected:
  void RegisterToModule() override { Quillon::RegisterService(*this); }
  void OnInitialize(SetResult setResult) override;

 private:
  void OnBridgeReady(InitializationResult bridge);
  void OnTimeout();
  void SetUserId();
  /// Runs `send` now; when the SDK refuses, holds it for the successful start (label and operation name for the lines).
  void Try(const std::string& label, const std::string& operation, std::function<void()> send);
  /// Logs the event with the standard parameters given and converts `extra` behind them.
  void LogWith(const std::string& operation, const std::string& name, std::vector<StandardParameter> standard,
               const OptionalParameters& extra, bool oneArgumentWithoutExtra);

  SetResult resultCallback_;
};

}  // namespace tessarel
