/*
 * Connects the game's analytics to the Adjust SDK. OnInitialize copies the service config into an
 * SDK config, attaches the callbacks, starts the SDK and then follows the push token, the pause
 * state and the network. The sending methods put their work inside WhenInitialized, check the
 * input there, look up a token where one is needed and hand the event to the SDK. In the other
 * direction, SDK callbacks are queued to the main thread, where attribution goes to the member,
 * the game's delegate and the Admost bridge. A load hook registers the config with Sorvane
 * beforehand.
 */
#include "services/analytics/adjust_analytics_service.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/main_thread_dispatcher.h"
#include "core/services/pause_state_manager.h"
#include "core/store/cofferly.h"
#include "device/notifications/tavik.h"
#include "engine/storage/preferences.h"
#include "sdk/admost.h"
#include "services/bridges/sdk_bridges.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

namespace {

// Created on first use and shared by the code that reads or writes the kept "AdjustID". It is
// separate from sdk::Store(), the purchasing library.
Cofferly& Store() {
  static std::unique_ptr<Cofferly> store =
      Cofferly::Preferences(AppStorage::preferences(), "AdjustAnalyticsService", nullptr, true);
  return *store;
}

/// One SDK attribution record, read through the back end's interface.
class AttributionInfo final : public IAttributionInfo {
 public:
  // Owns its copy of the record, so the object stays valid after the SDK callback that delivered
  // it has returned.
  explicit AttributionInfo(sdk::AdjustAttribution record) : r_(std::move(record)) {}
  std::string adid() const override { return r_.adid; }
  std::string network() const override { return r_.network; }
  std::string adgroup() const override { return r_.adgroup; }
  std::string campaign() const override { return r_.campaign; }
  std::string creative() const override { return r_.creative; }
  std::string clickLabel() const override { return r_.clickLabel; }
  std::string trackerName() const override { return r_.trackerName; }
  std::string trackerToken() const override { return r_.trackerToken; }
  std::string costType() const override { return r_.costType; }
  // Stays optional, so an unknown cost can be told from a cost of zero.
  std::optional<double> costAmount() const override { return r_.costAmount; }
  std::string costCurrency() const override { return r_.costCurrency; }
  std::string fbInstallReferrer() const override { return r_.fbInstallReferrer; }

 private:
  sdk::AdjustAttribution r_;
};

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes outside ASCII can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Matches by substring and ignores case, and the first hit in list order wins: "AppLovin MAX"
// contains "applovin" and gives "applovin_max_sdk". An unknown source gives empty text, which
// SendAdRevenue rejects.
std::string AdRevenueSource(const std::string& sdkSource) {
  const std::string source = Lower(sdkSource);
  for (const auto& [part, name] :
       {std::pair{"applovin", "applovin_max_sdk"}, std::pair{"admost", "admost_sdk"}, std::pair{"mopub", "mopub"},
        std::pair{"admob", "admob_sdk"}, std::pair{"ironsource", "ironsource_sdk"}}) {
    if (source.find(part) != std::string::npos) return name;
  }
  return {};
}

// Each filled field brings its own leading line break, so the result can be appended directly to a
// headline; if the fields are all empty, the headline stands alone.
std::string ResultLines(const sdk::AdjustEventResult& result) {
  std::string lines;
  const auto add = [&](const char* label, const std::string& value) {
    if (!value.empty()) lines += std::string("\n") + label + value;
  };
  add("Message: ", result.message);
  add("Timestamp: ", result.timestamp);
  add("Adid: ", result.adid);
  add("EventToken: ", result.eventToken);
  add("CallbackId: ", result.callbackId);
  add("JsonResponse: ", result.jsonResponse);
  return lines;
}

// Default becomes empty text, so no strategy is named to the SDK; the others travel as their enum
// name in lower case, which makes renaming an enumerator change what is sent.
std::string UrlStrategyName(AdjustUrlStrategy strategy) {
  return strategy == AdjustUrlStrategy::Default ? std::string() : Lower(EnumName(strategy));
}

}  // namespace

// Each RemoteField ties a member to its field name and its remote key. The two names can differ,
// as with androidAppToken and adjustAndroidToken, so renaming one does not rename the other.
void AdjustAnalyticsServiceConfig::Describe(Type<AdjustAnalyticsServiceConfig>& type) {
  using C = AdjustAnalyticsServiceConfig;
  RemoteField(type, "androidAppToken", &C::androidAppToken, {"adjustAndroidToken", true});
  RemoteField(type, "iosAppToken", &C::iosAppToken, {"adjustIosToken", true});
  // Decides whether a deferred deeplink is also tracked as an event here; launchDeferredDeeplink
  // is a separate switch that is passed to the SDK.
  RemoteField(type, "deeplink", &C::deeplink, {"adjustDeeplink", true});
  RemoteField(type, "iapPriceRevenueFactor", &C::iapPriceRevenueFactor, {"iapPriceRevenueFactor", true});
  // Three spellings belong to this setting: AdjustLogLevel for the field, logLevel for the member
  // and adjustLogLevel for the remote key.
  RemoteField(type, "AdjustLogLevel", &C::logLevel, {"adjustLogLevel", true});
  // Has no remote key, unlike its neighbours, so the choice between production and sandbox comes
  // from the config's own data.
  type.Field("Environment", &C::Environment);
  RemoteField(type, "eventBuffering", &C::eventBuffering, {"adjustEventBuffering", true});
  RemoteField(type, "sendInBackground", &C::sendInBackground, {"adjustSendInBackground", true});
  RemoteField(type, "launchDeferredDeeplink", &C::launchDeferredDeeplink, {"adjustLaunchDeferredDeeplink", true});
  RemoteField(type, "needsCost", &C::needsCost, {"adjustNeedsCost", true});
  RemoteField(type, "coppaCompliant", &C::coppaCompliant, {"adjustCoppaCompliant", true});
  RemoteField(type, "linkMe", &C::linkMe, {"adjustLinkMe", true});
  RemoteField(type, "defaultTracker", &C::defaultTracker, {"adjustDefaultTracker", true});
  RemoteField(type, "urlStrategy", &C::urlStrategy, {"adjustUrlStrategy", true});
  RemoteField(type, "startDelay", &C::startDelay, {"adjustStartDelay", true});
  RemoteField(type, "secretId", &C::secretId, {"adjustSecretId", true});
  RemoteField(type, "info1", &C::info1, {"adjustInfo1", true});
  RemoteField(type, "info2", &C::info2, {"adjustInfo2", true});
  RemoteField(type, "info3", &C::info3, {"adjustInfo3", true});
  RemoteField(type, "info4", &C::info4, {"adjustInfo4", true});
  RemoteField(type, "preinstallTracking", &C::preinstallTracking, {"adjustPreinstallTracking", true});
  RemoteField(type, "preinstallFilePath", &C::preinstallFilePath, {"adjustPreinstallFilePath", true});
  RemoteField(type, "playStoreKidsApp", &C::playStoreKidsApp, {"adjustPlayStoreKidsApp", true});
  RemoteField(type, "iadInfoReading", &C::iadInfoReading, {"adjustIadInfoReading", true});
  RemoteField(type, "adServicesInfoReading", &C::adServicesInfoReading, {"adjustAdServicesInfoReading", true});
  RemoteField(type, "idfaInfoReading", &C::idfaInfoReading, {"adjustIdfaInfoReading", true});
  RemoteField(type, "skAdNetworkHandling", &C::skAdNetworkHandling, {"adjustSkAdNetworkHandling", true});
}

// Can give null, and the callers handle it: OnInitialize fails, a purchase uses the factor 0.85, a
// deeplink sends no event and InjectAdjust registers nothing.
AdjustAnalyticsServiceConfig* AdjustAnalyticsService::ServiceConfig() {
  return XwUtility::LoadConfig<AdjustAnalyticsServiceConfig>();
}

// The kept id takes precedence over the SDK's, so a different SDK id does not show here until
// SetAdjustID has stored it.
std::string AdjustAnalyticsService::AdjustID() {
  if (auto stored = Store().Get<std::string>("AdjustID", ""); !stored.empty()) return stored;
  return sdk::Adjust::Get().GetAdid();
}

void AdjustAnalyticsService::SetAdjustID(const std::string& id) { Store().Set<std::string>("AdjustID", id); }

void AdjustAnalyticsService::OnInitialize(SetResult setResult) {
  const AdjustAnalyticsServiceConfig* settings = ServiceConfig();
  // Without an Android token nothing is started or subscribed, and the failure is reported through
  // setResult before returning.
  if (!settings || settings->androidAppToken.empty()) {
    logger().Error("App Token is invalid.");
    setResult(InitializationResult::FailedToInitialize);
    return;
  }
  sdk::AdjustConfig config;
  config.appToken = settings->androidAppToken;
  // Any environment other than Production is sent as sandbox.
  config.environment = settings->Environment == AdjustEnvironment::Production ? "production" : "sandbox";
  // The enum's number is passed as it is, so its values have to agree with the levels the SDK
  // config expects.
  config.logLevel = static_cast<int>(settings->logLevel);
  config.sendInBackground = settings->sendInBackground;
  config.eventBuffering = settings->eventBuffering;
  config.launchDeferredDeeplink = settings->launchDeferredDeeplink;
  config.defaultTracker = settings->defaultTracker;
  config.urlStrategy = UrlStrategyName(settings->urlStrategy);
  config.secretId = settings->secretId;
  config.info1 = settings->info1;
  config.info2 = settings->info2;
  config.info3 = settings->info3;
  config.info4 = settings->info4;
  config.delayStart = settings->startDelay;
  config.needsCost = settings->needsCost;
  config.preinstallTracking = settings->preinstallTracking;
  config.preinstallFilePath = settings->preinstallFilePath;
  config.allowIadInfoReading = settings->iadInfoReading;
  config.allowAdServicesInfoReading = settings->adServicesInfoReading;
  config.allowIdfaReading = settings->idfaInfoReading;
  config.coppaCompliant = settings->coppaCompliant;
  config.playStoreKidsApp = settings->playStoreKidsApp;
  config.linkMe = settings->linkMe;
  // The SDK's flag has the opposite sense: skAdNetworkHandling set to true gives false here.
  config.deactivateSkAdNetworkHandling = !settings->skAdNetworkHandling;
  // The config is a local variable, so the callbacks must be in it by the time Start receives it.
  AttachCallbacks(config);
  sdk::Adjust::Get().Start(config);

  // The push token for uninstall tracking, once the notification module is up; the token itself stays out of the log.
  Tavik::Instance().WhenInitialized([this] {
    const std::string& token = Tavik::DeviceToken();
    if (token.empty()) return;
    sdk::Adjust::Get().SetDeviceToken(token);
    MainThreadDispatcher::Enqueue([this] { logger().Debug("SendTokenForUninstallTrack"); });
  });

  // Compared with the kept id, not with AdjustID(): that falls back to the SDK's own, which always matches, and the id
  // would never be kept for the next start.
  if (const std::string adid = sdk::Adjust::Get().GetAdid();
      !adid.empty() && adid != Store().Get<std::string>("AdjustID", ""))
    SetAdjustID(adid);
  // Logged after the comparison above, so it shows the updated id. With "a" kept and "b" from the
  // SDK, "b" is stored and logged; with nothing from the SDK, "a" stays.
  logger().Debug("User id: " + AdjustID());

  pauseSubscription_ = PauseStateManager::Paused().Subscribe([](bool init, bool paused) {
    // A call flagged init does not report a change, so it is dropped and the SDK gets no OnResume
    // without an earlier pause.
    if (init) return;
    if (paused) {
      sdk::Adjust::Get().OnPause();
    } else {
      sdk::Adjust::Get().OnResume();
    }
  });
  // The subscription covers later changes, and the check after it covers a start without a
  // network. Subscribing first leaves no gap between the two.
  InternetConnectionManager::NetworkReachabilityChanged().Add({this, &AdjustAnalyticsService::OnReachabilityChanged});
  if (InternetConnectionManager::NetworkReachability() == NetworkReachability::NotReachable)
    sdk::Adjust::Get().SetOfflineMode(true);
  // Reported last, when the SDK is running and the subscriptions are in place.
  setResult(InitializationResult::Initialized);
}

// The callbacks and the tasks they queue hold a plain this pointer, so the service must outlive
// them.
void AdjustAnalyticsService::AttachCallbacks(sdk::AdjustConfig& config) {
  // The SDK calls back on its own thread: each whole callback runs on the main thread.
  config.log = [this](const std::string& line) {
    // Captures the line by value, because the SDK's reference may be gone when the queued task
    // runs. The other callbacks copy their arguments for the same reason.
    MainThreadDispatcher::Enqueue([this, line] { logger().Debug(line); });
  };
  config.eventSuccess = [this](const sdk::AdjustEventResult& result) {
    MainThreadDispatcher::Enqueue(
        [this, result] { logger().Debug("Event tracked successfully!" + ResultLines(result)); });
  };
  config.eventFailure = [this](const sdk::AdjustEventResult& result) {
    MainThreadDispatcher::Enqueue([this, result] {
      // WillRetry is written for both values, whereas ResultLines leaves out empty fields.
      logger().Debug("Event tracking failed!" + ResultLines(result) +
                     "\nWillRetry: " + (result.willRetry ? "True" : "False"));
    });
  };
  config.deferredDeeplink = [this](const std::string& url) {
    MainThreadDispatcher::Enqueue([this, url] {
      if (url.empty()) return;
      const AdjustAnalyticsServiceConfig* settings = ServiceConfig();
      // The config is read when the link arrives, not at start-up. The switch controls just the
      // event; the URL is logged either way.
      if (settings && settings->deeplink) OnDeeplink(url);
      logger().Debug("Deeplink URL: " + url);
    });
  };
  config.attributionChanged = [this](const sdk::AdjustAttribution& record) {
    MainThreadDispatcher::Enqueue([this, record] { OnAttributionChanged(std::make_shared<AttributionInfo>(record)); });
  };
}

void AdjustAnalyticsService::OnAttributionChanged(std::shared_ptr<const IAttributionInfo> attribution) {
  attributionInfo_ = attribution;
  if (attributionChangedDelegate_) attributionChangedDelegate_(attribution);
  // The pointer is moved only after the member and the delegate have received it. The closure then
  // keeps the record alive until the bridge runs it.
  XwAdmostBridge::Instance().WhenInitialized([this, attribution = std::move(attribution)] {
    logger().Debug("Setting adjust ad id to admost. Adjust Ad Id: " + attribution->adid());
    sdk::Admost::Get().SetAdjustUserId(attribution->adid());
  });
}

void AdjustAnalyticsService::OnReachabilityChanged(NetworkReachability reachability) {
  sdk::Adjust::Get().SetOfflineMode(reachability == NetworkReachability::NotReachable);
}

void AdjustAnalyticsService::SendCustom(const std::string& eventName, const OptionalParameters& parameters) {
  // The closure copies the name and the parameters, since it may run after the caller's arguments
  // are gone.
  WhenInitialized(
      [this, eventName, parameters] {
        if (eventName.empty()) {
          logger().Error("eventName is invalid!");
          return;
        }
        // The initialiser is positional: token, callback parameters, amount, currency, transaction
        // id. A custom event fills the token here and the parameters below.
        sdk::AdjustEvent event{*QuillonUtility::GetToken<IAdjustAnalyticsService>(eventName), {}, {}, {}, {}};
        std::string listing;
        if (parameters) {
          for (const auto& [key, value] : *parameters) {
            // A missing value travels as empty text.
            event.callbackParameters.emplace_back(key, AnalyticsText(value));
            listing += key + ": " + AnalyticsText(value) + "\n";
          }
        }
        logger().Debug("Send custom event: {0} ({1})", eventName, event.token);
        if (parameters) logger().Debug("Parameters:\n" + listing);
        sdk::Adjust::Get().TrackEvent(event);
      },
      "SendCustom");
}

void AdjustAnalyticsService::SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                                           const std::string& placement, const std::string& sdkSource,
                                           const std::string& currency) {
  WhenInitialized(
      [=, this] {
        // From here on the mapped name is used, not the caller's text: "AdMob" is sent as
        // "admob_sdk".
        const std::string source = AdRevenueSource(sdkSource);
        // Zero is rejected as well as negative amounts. This check comes first, so a call with a
        // bad amount and an unknown source logs the amount alone.
        if (revenue <= 0) {
          logger().Error("Revenue value is invalid.");
          return;
        }
        if (source.empty()) {
          logger().Error("source is invalid!");
          return;
        }
        sdk::Adjust::Get().TrackAdRevenue(
            sdk::AdjustAdRevenue{source, revenue, currency, networkName, adUnitId, placement});
        logger().Debug("Send ad revenue event: {0} ({1}): {2} {3}; {4}; {5}", source, networkName, revenue, currency,
                       adUnitId, placement);
      },
      "SendAdRevenue");
}

// Here the source is a key for the token lookup and does not go through AdRevenueSource; the
// payload is passed on unread.
void AdjustAnalyticsService::SendAdRevenue(const std::string& source, const std::string& payload) {
  WhenInitialized(
      [=, this] {
        if (source.empty()) {
          logger().Error("source is invalid!");
          return;
        }
        if (payload.empty()) {
          logger().Error("payload is invalid!");
          return;
        }
        const std::string looked = *QuillonUtility::GetToken<IAdjustAnalyticsService>(source);
        sdk::Adjust::Get().TrackAdRevenue(looked, payload);
        logger().Debug("Send ad revenue event: {0} ({1})", source, looked);
      },
      "SendAdRevenue");
}

void AdjustAnalyticsService::SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) {
  WhenInitialized(
      [=, this] {
        if (eventName.empty()) {
          logger().Error("eventName is invalid!");
          return;
        }
        // The eCPM is sent unchanged as the event's amount: 4.5 travels as 4.5 and is not divided
        // by 1000 into the revenue of one impression.
        sdk::AdjustEvent event{*QuillonUtility::GetToken<IAdjustAnalyticsService>(eventName), {}, ecpm, currency, {}};
        sdk::Adjust::Get().TrackEvent(event);
        logger().Debug("Send ECPM event: {0} ({1})", eventName, event.token);
      },
      "SendECPMEvent");
}

void AdjustAnalyticsService::SendInAppPurchaseRevenueEvent(const std::string& eventName, double price,
                                                           const std::string& currency) {
  // The empty transaction id travels with the event and selects the shorter log line.
  SendInAppPurchaseRevenueEvent(eventName, {}, price, currency);
}

void AdjustAnalyticsService::SendInAppPurchaseRevenueEvent(const std::string& eventName,
                                                           const std::string& transactionId, double price,
                                                           const std::string& currency) {
  WhenInitialized(
      [=, this] {
        if (eventName.empty()) {
          logger().Error("eventName is invalid!");
          return;
        }
        const AdjustAnalyticsServiceConfig* settings = ServiceConfig();
        // The share of the price that is reported as revenue. With 0.85, a price of 10 is sent as
        // about 8.5; the currency is not converted.
        const float factor = settings ? settings->iapPriceRevenueFactor : 0.85f;
        sdk::AdjustEvent event{
            *QuillonUtility::GetToken<IAdjustAnalyticsService>(eventName), {}, price * factor, currency, transactionId};
        sdk::Adjust::Get().TrackEvent(event);
        if (transactionId.empty()) {
          logger().Debug("Send IAP Revenue event: {0} ({1})", eventName, event.token);
        } else {
          logger().Debug("Send IAP Revenue event with transaction: {0} - {1} ({2})", eventName, transactionId,
                         event.token);
        }
      },
      "SendInAppPurchaseRevenueEvent");
}

void AdjustAnalyticsService::UpdateConversion(std::int32_t) {
  // Conversion values reach neither the SDK nor a store on this platform.
  WhenInitialized([] {}, "UpdateConversion");
}

// Asks the SDK on each call and wraps the answer in a new object, so pointers handed out earlier
// keep their old values. Without a record the result is the shared NullAttribution, not a null
// pointer.
std::shared_ptr<const IAttributionInfo> AdjustAnalyticsService::GetAttribution() {
  if (const auto record = sdk::Adjust::Get().GetAttribution()) {
    attributionInfo_ = std::make_shared<AttributionInfo>(*record);
    return attributionInfo_;
  }
  return NullAttribution::Instance();
}

// There is one slot: a new callback replaces the last, and an empty one turns the notice off. An
// attribution that has already arrived is not repeated to it.
void AdjustAnalyticsService::SetAttributionChangeCallback(AttributionChangedDelegate callback) {
  attributionChangedDelegate_ = std::move(callback);
}

void AdjustAnalyticsService::OnDeeplink(const std::string& url) {
  WhenInitialized(
      [url] {
        // "onDeeplink" is the name whose token is looked up; the URL itself travels as the
        // callback parameter "deeplink".
        sdk::AdjustEvent event{
            *QuillonUtility::GetToken<IAdjustAnalyticsService>("onDeeplink"), {{"deeplink", url}}, {}, {}, {}};
        sdk::Adjust::Get().TrackEvent(event);
      },
      "OnDeeplink");
}

// Callers share one instance, created on the first call.
std::shared_ptr<const IAttributionInfo> NullAttribution::Instance() {
  static const auto instance = std::make_shared<NullAttribution>();
  return instance;
}

namespace {

void InjectAdjust() {
  // A missing config skips the registration alone; LoadHook still runs. When there is one, it is
  // registered before the service's hook.
  if (AdjustAnalyticsServiceConfig* config = AdjustAnalyticsService::ServiceConfig()) Sorvane::RegisterConfig(config);
  AdjustAnalyticsService::LoadHook();
}

}  // namespace

// InjectAdjust is reached through this registration and is not called by name elsewhere here, so
// removing the line would drop both of its steps.
TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectAdjust);

}  // namespace tessarel
