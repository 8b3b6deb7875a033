// The attribution back end over the attribution SDK: it starts the SDK with its configuration, sends custom events,
// ad revenue, eCPM and purchase revenue, follows pause and reachability, and keeps the install's attribution id.
#pragma once

#include <memory>
#include <string>

#include "core/modules/service.h"
#include "core/reactive/subscription.h"
#include "engine/scene/enum_names.h"
#include "sdk/adjust.h"
#include "services/analytics/quillon.h"

namespace tessarel {

// Levels rise in severity from 1, so 0 names no level, and Suppress sits above the rest. The fixed
// 32-bit base keeps the numbers stable in size. A member added here needs its entry in the name
// table below as well, or its text form is missing there.
enum class AdjustLogLevel : std::int32_t {
  Verbose = 1,
  Debug = 2,
  Info = 3,
  Warn = 4,
  Error = 5,
  Assert = 6,
  Suppress = 7
};
enum class AdjustEnvironment : std::int32_t { Sandbox = 0, Production = 1 };
enum class AdjustUrlStrategy : std::int32_t {
  Default = 0,
  DataResidencyEU = 1,
  DataResidencyTK = 2,
  DataResidencyUS = 3,
  India = 4,
  China = 5
};

}  // namespace tessarel

// These tables stand at global scope, between the two namespace blocks, which is why each member
// is written with its full qualification. Each pairs an enumerator with exactly its own spelling,
// so renaming a member means changing both halves.
TESSAREL_ENUM_NAMES(tessarel::AdjustLogLevel, {tessarel::AdjustLogLevel::Verbose, "Verbose"},
                    {tessarel::AdjustLogLevel::Debug, "Debug"}, {tessarel::AdjustLogLevel::Info, "Info"},
                    {tessarel::AdjustLogLevel::Warn, "Warn"}, {tessarel::AdjustLogLevel::Error, "Error"},
                    {tessarel::AdjustLogLevel::Assert, "Assert"}, {tessarel::AdjustLogLevel::Suppress, "Suppress"});
TESSAREL_ENUM_NAMES(tessarel::AdjustEnvironment, {tessarel::AdjustEnvironment::Sandbox, "Sandbox"},
                    {tessarel::AdjustEnvironment::Production, "Production"});
TESSAREL_ENUM_NAMES(tessarel::AdjustUrlStrategy, {tessarel::AdjustUrlStrategy::Default, "Default"},
                    {tessarel::AdjustUrlStrategy::DataResidencyEU, "DataResidencyEU"},
                    {tessarel::AdjustUrlStrategy::DataResidencyTK, "DataResidencyTK"},
                    {tessarel::AdjustUrlStrategy::DataResidencyUS, "DataResidencyUS"},
                    {tessarel::AdjustUrlStrategy::India, "India"}, {tessarel::AdjustUrlStrategy::China, "China"});

namespace tessarel {

/// "config/AdjustAnalyticsServiceConfig.yaml". Its remote keys take their authored values as defaults. The app
/// tokens and the app secret ship as placeholders; real ones come from deployment configuration (remote values).
class AdjustAnalyticsServiceConfig final : public Object {
 public:
  std::string androidAppToken;
  std::string iosAppToken;
  bool deeplink = false;
  float iapPriceRevenueFactor = 0.85f;
  AdjustLogLevel logLevel = AdjustLogLevel::Suppress;
  // A config object that nobody fills in says Production, so a test set-up has to ask for Sandbox
  // explicitly.
  AdjustEnvironment Environment = AdjustEnvironment::Production;
  bool eventBuffering = false;
  bool sendInBackground = false;
  bool launchDeferredDeeplink = true;
  bool needsCost = false;
  bool coppaCompliant = false;
  bool linkMe = false;
  std::string defaultTracker;
  AdjustUrlStrategy urlStrategy = AdjustUrlStrategy::Default;
  double startDelay = 0;
  std::int64_t secretId = 0, info1 = 0, info2 = 0, info3 = 0, info4 = 0;
  bool preinstallTracking = false;
  std::string preinstallFilePath;
  bool playStoreKidsApp = false;
  bool iadInfoReading = true, adServicesInfoReading = true, idfaInfoReading = true, skAdNetworkHandling = true;

  // Returns a reference into this object. Copy the text if it must outlive the config or a later
  // change to androidAppToken.
  const std::string& AppToken() const { return androidAppToken; }
  static void Describe(Type<AdjustAnalyticsServiceConfig>& type);
};

class AdjustAnalyticsService final : public Service<AdjustAnalyticsService, Quillon>, public IAdjustAnalyticsService {
 public:
  // The StartUp:: qualifier matters in these forwards: it switches off virtual dispatch and
  // reaches the base's start-up state. An unqualified Initialize() would call this override again
  // and recurse without end.
  void Initialize() override { StartUp::Initialize(); }
  bool Ready() const override { return StartUp::Ready(); }
  void WhenReady(std::function<void(InitializationResult)> callback) override { StartUp::WhenReady(callback); }
  std::string ServiceName() const override { return "AdjustAnalyticsService"; }

  /// The install's attribution id: the stored one, else the SDK's current one (empty before it has one).
  static std::string AdjustID();
  // Static like AdjustID(), which FirebaseAnalyticsService::SetUserId() reads without an instance
  // and skips when it is empty.
  static void SetAdjustID(const std::string& id);

  void SendCustom(const std::string& eventName, const OptionalParameters& parameters) override;
  // The fourth text is the placement here, while IFirebaseAnalyticsService::SendAdImpression takes
  // the ad format in that position. Both are plain strings, so the compiler does not catch
  // arguments copied from one call to the other.
  void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                     const std::string& placement, const std::string& sdkSource, const std::string& currency) override;
  void SendAdRevenue(const std::string& source, const std::string& payload) override;
  void SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) override;
  void SendInAppPurchaseRevenueEvent(const std::string& eventName, double price, const std::string& currency) override;
  // The transaction id comes between the event name and the price, not at the end, and its
  // presence is what selects this overload.
  void SendInAppPurchaseRevenueEvent(const std::string& eventName, const std::string& transactionId, double price,
                                     const std::string& currency) override;
  void UpdateConversion(std::int32_t conversionValue) override;
  std::shared_ptr<const IAttributionInfo> GetAttribution() override;
  void SetAttributionChangeCallback(AttributionChangedDelegate callback) override;
  /// A deep link to report (a deferred one, when the configuration's `deeplink` is on).
  void OnDeeplink(const std::string& url);

  static AdjustAnalyticsServiceConfig* ServiceConfig();

 protected:
  // Hands the module this object by reference and with its concrete type, so the object has to
  // live as long as the module uses it.
  void RegisterToModule() override { Quillon::RegisterService(*this); }
  void OnInitialize(SetResult setResult) override;

 private:
  void AttachCallbacks(sdk::AdjustConfig& config);
  void OnReachabilityChanged(NetworkReachability reachability);
  void OnAttributionChanged(std::shared_ptr<const IAttributionInfo> attribution);

  // Starts as the shared empty attribution instead of a null pointer, so its members can be called
  // before the SDK has reported anything. Keep it non-null when assigning.
  std::shared_ptr<const IAttributionInfo> attributionInfo_ = NullAttribution::Instance();
  // Empty until a caller sets one. Calling an empty std::function throws std::bad_function_call,
  // so test it before use.
  AttributionChangedDelegate attributionChangedDelegate_;
  Subscription pauseSubscription_;
};

}  // namespace tessarel
