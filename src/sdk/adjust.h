// The attribution SDK: start-up with its settings, events, ad revenue, the install's attribution and its callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessarel::sdk {

struct AdjustAttribution {
  std::string adid, network, adgroup, campaign, creative, clickLabel, trackerName, trackerToken, costType;
  std::optional<double> costAmount;
  std::string costCurrency, fbInstallReferrer;
};

struct AdjustEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
  std::optional<double> revenue;
  std::string currency;
  std::string transactionId;
};

struct AdjustAdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network, adUnit, placement;
};

/// What an event-success or event-failure callback carries; absent parts are empty.
struct AdjustEventResult {
  std::string message, timestamp, adid, eventToken, callbackId, jsonResponse;
  bool willRetry = false;
};

/// The start settings. The callbacks run on the SDK's thread in the real SDK; receivers move them to the main thread.
struct AdjustConfig {
  std::string appToken;
  std::string environment = "production";
  int logLevel = 7;
  bool sendInBackground = false, eventBuffering = false, launchDeferredDeeplink = true;
  std::string defaultTracker;
  std::string urlStrategy;
  std::int64_t secretId = 0, info1 = 0, info2 = 0, info3 = 0, info4 = 0;
  double delayStart = 0;
  bool needsCost = false, preinstallTracking = false;
  std::string preinstallFilePath;
  bool allowIadInfoReading = true, allowAdServicesInfoReading = true, allowIdfaReading = true;
  bool coppaCompliant = false, playStoreKidsApp = false, linkMe = false, deactivateSkAdNetworkHandling = false;

  std::function<void(const std::string&)> log;
  std::function<void(const AdjustEventResult&)> eventSuccess;
  std::function<void(const AdjustEventResult&)> eventFailure;
  std::function<void(const std::string& url)> deferredDeeplink;
  std::function<void(const AdjustAttribution&)> attributionChanged;
};

class Adjust {
 public:
  virtual ~Adjust() = default;
  static Adjust& Get();

  virtual void Start(const AdjustConfig& config) = 0;
  virtual void TrackEvent(const AdjustEvent& event) = 0;
  virtual void TrackAdRevenue(const AdjustAdRevenue& revenue) = 0;
  virtual void TrackAdRevenue(const std::string& source, const std::string& payload) = 0;
  /// Empty until the SDK has an id.
  virtual std::string GetAdid() = 0;
  virtual std::optional<AdjustAttribution> GetAttribution() = 0;
  virtual void SetOfflineMode(bool offline) = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
  virtual void SetDeviceToken(const std::string& token) = 0;
  virtual void AppWillOpenUrl(const std::string& url) = 0;
};

}  // namespace tessarel::sdk
