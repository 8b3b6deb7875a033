// The purchase analytics back end over the ad mediation SDK's purchase tracking. It holds every call until the SDK's
// bridge has started within the shared start-up time-out; it sends no custom events.
#pragma once

#include "core/modules/service.h"
#include "services/analytics/quillon.h"

namespace tessarel {

class AdmostAnalyticsService final : public Service<AdmostAnalyticsService, Quillon>, public IAdmostAnalyticsService {
 public:
  void Initialize() override { StartUp::Initialize(); }
  bool Ready() const override { return StartUp::Ready(); }
  void WhenReady(std::function<void(InitializationResult)> callback) override { StartUp::WhenReady(callback); }
  std::string ServiceName() const override { return "AdmostAnalyticsService"; }

  void SendIapEvent(const std::vector<std::string>& tags, const std::string& identifier, const std::string& receipt,
                    const std::string& isoCurrencyCode, float localPrice) override;
  void SendCustom(const std::string& eventName, const OptionalParameters& parameters) override;

  /// The price as the SDK's decimal: the float to its nearest value of 7 significant digits ("4.99").
  static std::string DecimalPrice(float price);

 protected:
  void RegisterToModule() override { Quillon::RegisterService(*this); }
  void OnInitialize(SetResult setResult) override;

 private:
  void OnTimeout();
  SetResult resultCallback_;
};

}  // namespace tessarel
