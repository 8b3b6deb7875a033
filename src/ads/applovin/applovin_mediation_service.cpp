/*
 * Brings the mediation back end up in stages, each started by the answer to the one before. Inject
 * registers the configuration and the service, OnInitialize prepares the SDK and waits for
 * consent, and the SDK's own callback then creates and initialises the ads. The callback handed to
 * OnInitialize is kept in setResult_, because the outcome is known only at that last stage. The
 * order matters: handler, key and logging are set before InitializeSdk, and the result is reported
 * after the ads exist.
 */
#include "ads/applovin/applovin_mediation_service.h"

#include "ads/ad_text.h"
#include "ads/applovin/applovin_view_ads.h"
#include "ads/applovin/business_ads.h"
#include "ads/applovin/unit_full_screen_ads.h"
#include "core/config/config_assets.h"
#include "core/runtime/load_hooks.h"
#include "core/services/main_thread_dispatcher.h"
#include "sdk/applovin.h"
#include "services/analytics/adjust_analytics_service.h"
#include "services/consent/data_usage_consent_manager.h"
#include "services/remote_config/sorvane.h"

namespace tessarel {

// App-open and MREC ads exist from construction, so their accessors return an object before the
// SDK has started. Banner, interstitial and rewarded accessors return null until
// OnSdkInitializedEvent has built them.
ApplovinMediationService::ApplovinMediationService()
    : appOpen_(std::make_unique<applovin::AppOpenAd>()), mrec_(std::make_unique<applovin::MrecAd>()) {}

// May return null when the asset cannot be loaded; callers that need to tell a missing asset from
// an empty one use this rather than Config().
const ApplovinMediationServiceConfig* ApplovinMediationService::ServiceConfig() {
  return XwUtility::LoadConfig<ApplovinMediationServiceConfig>();
}

const ApplovinMediationServiceConfig& ApplovinMediationService::Config() {
  // Static, so the returned reference stays valid after the call even when there is no asset.
  static const ApplovinMediationServiceConfig defaults;
  const ApplovinMediationServiceConfig* config = Instance().ServiceConfig();
  return config ? *config : defaults;
}

std::string ApplovinMediationService::SDKVersion() const { return sdk::Applovin::Get().Version(); }

void ApplovinMediationService::OpenDebugMenu() { sdk::Applovin::Get().ShowMediationDebugger(); }

void ApplovinMediationService::Inject() {
  // The configuration is registered before the service. Without an asset this step is skipped and
  // the service still registers; its start then fails on the missing configuration.
  if (auto* config = XwUtility::LoadConfig<ApplovinMediationServiceConfig>()) Sorvane::RegisterConfig(config);
  Instance().RegisterToModule();
}

void ApplovinMediationService::OnInitialize(SetResult setResult) {
  // Stored because success is reported from a later callback, long after this method has returned.
  setResult_ = std::move(setResult);
  const ApplovinMediationServiceConfig* config = ServiceConfig();
  if (!config || config->_maxSdkKey.empty()) {
    logger().Error("Application ID is invalid!");
    setResult_(InitializationResult::FailedToInitialize);
    return;
  }
  // The handler is attached before InitializeSdk can run, so the one callback cannot be missed.
  sdk::Applovin& applovin = sdk::Applovin::Get();
  // The callback comes once; it is not queued on the main thread, and the stand-in delivers it there.
  applovin.OnSdkInitialized([this](const sdk::MediationSdkConfiguration& c) { OnSdkInitializedEvent(c); });
  applovin.SetVerboseLogging(config->VerboseLogging);
  applovin.SetSdkKey(config->_maxSdkKey);
  // Runs independently of the consent wait, so the user id may be set before or after
  // InitializeSdk.
  AdjustAnalyticsService::Instance().WhenInitialized([this] {
    const std::string id = AdjustAnalyticsService::AdjustID();
    if (!Config().SetAdjustIdAsUserId || id.empty()) return;
    logger().Debug("MaxSdk user id set to: " + id);
    sdk::Applovin::Get().SetUserId(id);
  });
  // Only a warning: the start is not abandoned, and the wait below picks it up when consent is
  // ready.
  if (!DataUsageConsentManager::Instance().Ready())
    logger().Warning(
        "DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
        "DataUsageConsentManager initialization");
  // The result passed in is ignored, so the SDK starts even if the consent manager failed. The
  // settings are read again inside, so the values of that moment count.
  DataUsageConsentManager::Instance().WhenReady([this](InitializationResult) {
    if (Config().AmazonAdapterEnabled) InitializeAmazon();
    sdk::Applovin::Get().InitializeSdk();
  });
}

void ApplovinMediationService::InitializeAmazon() {
  const ApplovinMediationServiceConfig& config = Config();
  logger().Debug("Initializing Amazon Adapter...");
  sdk::Amazon& amazon = sdk::Amazon::Get();
  amazon.Initialize(config.AmazonAppId());
  const GarvikConfig* garvik = Garvik::Config();
  // Needs all three: a tester device, a Garvik configuration and its debugger switch. The null
  // test comes before the switch is read.
  amazon.EnableTesting(Garvik::IsTesterDevice() && garvik && garvik->OpenMediationDebuggerOnTestDevices);
  amazon.EnableLogging(config.AmazonVerboseLogs);
  amazon.UseGeoLocation(config.AmazonCanUseGeoLocation);
  amazon.SetMraidPolicy(static_cast<sdk::Amazon::MraidPolicy>(config.AmazonMraidPolicy));
  amazon.SetAdNetwork("MAX");
  amazon.SetMraidSupportedVersions(config.AmazonMraidSupportedVersions);
}

void ApplovinMediationService::OnSdkInitializedEvent(const sdk::MediationSdkConfiguration& configuration) {
  const ApplovinMediationServiceConfig& config = Config();
  sdk::Applovin& applovin = sdk::Applovin::Get();
  logger().Debug("Initialized: {0}", AdText::Flag(configuration.isSuccessfullyInitialized));
  logger().Debug("Consent Status: {0}", configuration.consentDialogState);
  logger().Debug("Country Code: " + configuration.countryCode);
  // The privacy and sound settings go in before any ad is initialised below.
  applovin.SetIsAgeRestrictedUser(config.IsChildApp());
  applovin.SetMuted(config.MuteAudio);
  applovin.SetCreativeDebuggerEnabled(Garvik::IsTesterDevice());
  const GarvikConfig* garvik = Garvik::Config();
  if (Garvik::IsTesterDevice() && garvik && garvik->OpenMediationDebuggerOnTestDevices) OpenDebugMenu();
  // Any response other than Yes is sent as no consent, including one that has not been given.
  applovin.SetHasUserConsent(DataUsageConsentManager::UserConsent() == DataUsageConsent::UserResponse::Yes);
  // Built even when the SDK reports failure, so after this callback all five accessors return an
  // object.
  banner_ = std::make_unique<applovin::BusinessBannerAd>();
  interstitial_ = std::make_unique<applovin::BusinessInterstitialAd>();
  rewarded_ = std::make_unique<applovin::BusinessRewardedVideoAd>();
  banner_->Initialize();
  interstitial_->Initialize();
  rewarded_->Initialize();
  appOpen_->Initialize();
  mrec_->Initialize();
  // Kept last, so code waiting for the result finds the ads built and listening.
  setResult_(configuration.isSuccessfullyInitialized ? InitializationResult::Initialized
                                                     : InitializationResult::FailedToInitialize);
}

namespace {

void InjectApplovinMediationService() { ApplovinMediationService::Inject(); }

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, InjectApplovinMediationService);

}  // namespace tessarel
