/*
 * Starts four outside SDKs, each of them reporting Initialized or FailedToInitialize through the
 * `setResult` handed to its OnInitialize. Load hooks set the bridges going after the first scene.
 * The Facebook and Admost bridges first wait for the consent module, because they pass the stored
 * consent on to their SDK; the Firebase and game services bridges start without that wait. SDK
 * answers that arrive by callback are turned into a log line and a result, for Facebook and Admost
 * in a job queued for the main thread.
 */
#include "services/bridges/sdk_bridges.h"

#include "core/config/config_assets.h"
#include "core/runtime/load_hooks.h"
#include "core/services/main_thread_dispatcher.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "sdk/admost.h"
#include "sdk/facebook.h"
#include "sdk/firebase.h"
#include "sdk/game_services.h"
#include "services/analytics/adjust_analytics_service.h"
#include "services/consent/data_usage_consent_manager.h"

namespace tessarel {

namespace {

/// Once the attribution back end has started, hands its id to `use` when there is one.
void WithAttributionId(std::function<void(const std::string&)> use) {
  AdjustAnalyticsService::Instance().WhenInitialized([use = std::move(use)] {
    if (const std::string id = AdjustAnalyticsService::AdjustID(); !id.empty()) use(id);
  });
}

/// Waits for the consent module's result (any), warning first when it is not there yet.
void AfterConsent(StartUp& bridge, const std::string& name, std::function<void()> then) {
  auto& consent = DataUsageConsentManager::Instance();
  // Only the warning depends on this test; the wait below is the same either way.
  if (!consent.Ready()) {
    bridge.logger().Warning("DataUsageConsentManager is required for " + name +
                            ". Will continue after DataUsageConsentManager initialization");
  }
  // The result is dropped on purpose: after a failed area request the consent module reports
  // FailedToInitialize, yet `then` still runs and reads whatever consent and area are held at that
  // moment.
  consent.WhenReady([then = std::move(then)](InitializationResult) { then(); });
}

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

void XwFirebaseBridge::OnInitialize(SetResult setResult) {
  try {
    // The try block covers what is thrown while the check is being started. A callback that runs
    // after this method has returned is outside it and reports through its own branches.
    sdk::FirebaseApp::Get().CheckAndFixDependencies([this, setResult](sdk::DependencyStatus status) {
      if (status != sdk::DependencyStatus::Available) {
        logger().Error("Firebase app init result: " + EnumName(status));
        setResult(InitializationResult::FailedToInitialize);
        return;
      }
      // Set before the result goes out, so that whoever waits for this bridge can already ask
      // HasFirebaseApp(). It is separate from the result: Initialized can be reported while there
      // is no default instance.
      hasApp_ = sdk::FirebaseApp::Get().HasDefaultInstance();
      logger().Info("Firebase app initialization completed.");
      setResult(InitializationResult::Initialized);
      // Comes after the result, so a late or empty attribution id does not hold back the services
      // waiting for this bridge.
      WithAttributionId([](const std::string& id) { sdk::FirebaseApp::Get().SetCrashlyticsUserId(id); });
    });
  } catch (const std::exception& error) {
    LogException("XwFirebaseBridge", error);
    logger().Error("Couldn't initialized.");
    setResult(InitializationResult::FailedToInitialize);
  }
}

// With a missing config or AutoInitialize off, Initialize is not called from here, so this hook
// leads to no result at all.
void XwFacebookBridge::LoadHook() {
  const FacebookConfig* config = XwUtility::LoadConfig<FacebookConfig>();
  if (!config) {
    Instance().logger().Error("Facebook Config is corrupt!");
    return;
  }
  if (config->AutoInitialize) Instance().Initialize();
}

void XwFacebookBridge::OnInitialize(SetResult setResult) {
  AfterConsent(*this, "XwFacebookBridge", [this, setResult] {
    // Checked again because this step does not rely on LoadHook having run before it.
    if (!XwUtility::LoadConfig<FacebookConfig>()) {
      logger().Error("Facebook Config is corrupt!");
      setResult(InitializationResult::FailedToInitialize);
      return;
    }
    logger().Info("Started initializing Facebook.");
    startTime_ = Clock().unscaledTime;
    auto& facebook = sdk::Facebook::Get();
    // Only Yes counts; No and Unknown both give false. The value is taken once, before Init, so an
    // answer changed while the SDK is starting does not reach this start.
    const bool tracking = DataUsageConsentManager::UserConsent() == DataUsageConsent::UserResponse::Yes;
    if (facebook.IsInitialized()) {
      facebook.ActivateApp();
      facebook.SetAdvertiserTrackingEnabled(tracking);
      Report(setResult, true, {});
      return;
    }
    facebook.Init([this, setResult, tracking] {
      // The SDK answers on its own thread: everything, the log line included, happens on the main thread.
      MainThreadDispatcher::Enqueue([this, setResult, tracking] {
        auto& sdk = sdk::Facebook::Get();
        // The Init callback carries no outcome of its own, so the SDK's state is what tells
        // success from failure.
        if (!sdk.IsInitialized()) {
          Report(setResult, false, "Failed to Initialize the Facebook SDK");
          return;
        }
        logger().Info("Initialized Facebook in {0} seconds.", Clock().unscaledTime - startTime_);
        sdk.ActivateApp();
        sdk.SetAdvertiserTrackingEnabled(tracking);
        Report(setResult, true, {});
      });
    });
  });
}

// Queues its work even when the caller is already on the main thread, so the result arrives in a
// later job than the SDK calls before it. `failure` is read only when `ok` is false.
void XwFacebookBridge::Report(SetResult setResult, bool ok, const std::string& failure) {
  MainThreadDispatcher::Enqueue([this, setResult = std::move(setResult), ok, failure] {
    if (ok) {
      logger().Info("OnInitialized");
    } else {
      logger().Error("OnInitialized: " + failure);
    }
    setResult(ok ? InitializationResult::Initialized : InitializationResult::FailedToInitialize);
  });
}

void XwGameServicesBridge::OnInitialize(SetResult setResult) {
  MainThreadDispatcher::Enqueue([this, setResult] {
    // The try block has to be inside the queued job: by the time the job runs, OnInitialize has
    // returned and could no longer catch anything.
    try {
      sdk::GameServices::Get().Initialize("production", [this, setResult](sdk::Failure failure) {
        const auto state = sdk::GameServices::Get().State();
        // The state decides, not `failure`, which only adds text. State Uninitialized with failure
        // "x" logs "Game services init result: Uninitialized (x)".
        if (state != sdk::GameServicesState::Initialized) {
          logger().Error("Game services init result: " +
                         std::string(state == sdk::GameServicesState::Initializing ? "Initializing" : "Uninitialized") +
                         (failure ? " (" + *failure + ")" : ""));
          setResult(InitializationResult::FailedToInitialize);
          return;
        }
        logger().Info("Game services initialization completed.");
        setResult(InitializationResult::Initialized);
        WithAttributionId([](const std::string& id) { sdk::GameServices::Get().SetExternalUserId(id); });
      });
    } catch (const std::exception& error) {
      LogException("XwGameServicesBridge", error);
      logger().Error("Couldn't initialized.");
      setResult(InitializationResult::FailedToInitialize);
    }
  });
}

void AdmostConfig::Describe(Type<AdmostConfig>& type) {
  type.Field("AutoInitialize", &AdmostConfig::AutoInitialize);
  type.Field("IosAppId", &AdmostConfig::IosAppId);
  type.Field("AndroidAppId", &AdmostConfig::AndroidAppId);
  type.Field("IsHuaweiApp", &AdmostConfig::IsHuaweiApp);
  type.Field("IsApiHttps", &AdmostConfig::IsApiHttps);
}

void XwAdmostBridge::LoadHook() {
  const AdmostConfig* config = XwUtility::LoadConfig<AdmostConfig>();
  if (!config) {
    Instance().logger().Error("Admost Config is corrupt!");
    return;
  }
  if (config->AutoInitialize) Instance().Initialize();
}

void XwAdmostBridge::OnInitialize(SetResult setResult) {
  AfterConsent(*this, "XwAdmostBridge", [this, setResult] {
    const AdmostConfig* config = XwUtility::LoadConfig<AdmostConfig>();
    if (!config) {
      logger().Error("Admost Config is corrupt!");
      setResult(InitializationResult::FailedToInitialize);
      return;
    }
    // This is the id handed to the SDK below, so an empty one ends the start before the SDK is
    // touched.
    if (config->AndroidAppId.empty()) {
      logger().Error("Application ID is invalid!");
      setResult(InitializationResult::FailedToInitialize);
      return;
    }
    sdk::AdmostStartConfig start;
    start.appId = config->AndroidAppId;
    // Read when the SDK starts, so IsChildApp must be set before the consent module reports.
    start.userChild = Flag(IsChildApp);
    start.isHuaweiApp = config->IsHuaweiApp;
    start.isApiHttps = config->IsApiHttps;
    // An EEA player who refused is sent as userConsent "0", subjectToGdpr "1" and subjectToCcpa
    // "0". An Unknown answer also gives userConsent "0".
    start.userConsent = Flag(DataUsageConsentManager::UserConsent() == DataUsageConsent::UserResponse::Yes);
    start.subjectToGdpr = Flag(DataUsageConsentManager::IsGDPRRequired());
    start.subjectToCcpa = Flag(DataUsageConsentManager::IsCCPARequired());
    sdk::Admost::Get().Start(start, [this, setResult](bool ok, std::string error) {
      MainThreadDispatcher::Enqueue([this, setResult, ok, error = std::move(error)] {
        if (ok) {
          logger().Info("OnInitialized");
        } else {
          logger().Error("OnInitialized: " + error);
        }
        setResult(ok ? InitializationResult::Initialized : InitializationResult::FailedToInitialize);
      });
    });
  });
}

namespace {

// This bridge and the game services one declare no LoadHook, so the inherited one runs; the other
// two hide it with their own, which looks at AutoInitialize first.
void InjectFirebase() { XwFirebaseBridge::LoadHook(); }
void InjectFacebook() { XwFacebookBridge::LoadHook(); }
void InjectGameServices() { XwGameServicesBridge::LoadHook(); }
void InjectAdmost() { XwAdmostBridge::LoadHook(); }

}  // namespace

TESSAREL_LOAD_HOOK(AfterFirstScene, InjectFirebase);
TESSAREL_LOAD_HOOK(AfterFirstScene, InjectFacebook);
TESSAREL_LOAD_HOOK(AfterFirstScene, InjectGameServices);
TESSAREL_LOAD_HOOK(AfterFirstScene, InjectAdmost);

}  // namespace tessarel
