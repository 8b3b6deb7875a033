/*
 * Builds the game's outward links from the links configuration and hands them to the platform's
 * link service. The policy requests first try an installed popup and fall back to the configured
 * page, while the store link, built from host and package identifier, serves both the store page
 * and the shared text.
 */
#include "device/links/data_consent_manager.h"

#include "core/config/config_assets.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/game_runtime.h"
#include "core/runtime/load_hooks.h"
#include "device/links/links_config.h"
#include "device/localization/localization_manager.h"
#include "engine/scene/scene.h"
#include "sdk/links.h"
#include "sdk/local/local_links.h"
#include "services/game_analytics/analytics_manager.h"

namespace tessarel {

TESSAREL_REGISTER(DataConsentManager);

namespace {

const LinksConfig& Links() {
  static const LinksConfig defaults;
  const LinksConfig* config = XwUtility::LoadConfig<LinksConfig>();
  // Both results outlive the call, so a reference can be returned: either the loaded configuration
  // or the static defaults, which keep the links usable when nothing is loaded.
  return config ? *config : defaults;
}

// The running app's identifier is preferred; the build's constant covers calls made before storage
// is attached.
std::string PackageIdentifier() { return AppStorage::IsAttached() ? AppStorage::app().appId : TESSAREL_APP_ID; }

// The stand-in answers through the game's frames and keeps its record in the data folder.
void AttachLinks() {
  // Attach needs both the scene and the data folder, so nothing is attached unless both exist.
  if (!GameRuntime::IsAttached() || !AppStorage::IsAttached()) return;
  sdk::local::LocalLinks::Instance().Attach(&GameRuntime::scene(), AppStorage::persistentFolder());
}

}  // namespace

TESSAREL_LOAD_HOOK(BeforeFirstScene, AttachLinks);

void LinksConfig::Describe(Type<LinksConfig>& type) {
  type.Field("storeHost", &LinksConfig::storeHost);
  type.Field("socialProfile", &LinksConfig::socialProfile);
  type.Field("adNetworkPrivacyPage", &LinksConfig::adNetworkPrivacyPage);
  type.Field("privacyPolicyPage", &LinksConfig::privacyPolicyPage);
  type.Field("termsPage", &LinksConfig::termsPage);
}

void DataConsentManager::Describe(Type<DataConsentManager>&) {}

void DataConsentManager::SetPolicyPopups(std::function<void()> privacy, std::function<void()> terms) {
  // Each popup is replaced and tested on its own; passing an empty function brings back the page
  // for that policy.
  privacyPopup_ = std::move(privacy);
  termsPopup_ = std::move(terms);
}

void DataConsentManager::OpenPrivacyPolicy() {
  if (privacyPopup_) {
    privacyPopup_();
  } else {
    sdk::Links().OpenUrl(Links().privacyPolicyPage);
  }
}

void DataConsentManager::OpenTermsOfServices() {
  if (termsPopup_) {
    termsPopup_();
  } else {
    sdk::Links().OpenUrl(Links().termsPage);
  }
}

void DataConsentManager::FollowUs() {
  AnalyticsManager::OnFollowUsClick();
  sdk::Links().OpenUrl(Links().socialProfile);
}

void DataConsentManager::Share() {
  AnalyticsManager::OnShareClick();
  sdk::Links().Share(ShareText());
}

std::string DataConsentManager::StoreLink() {
  // The path starts with a slash, so the configured host must not end with one.
  return Links().storeHost + "/store/apps/details?id=" + PackageIdentifier();
}

std::string DataConsentManager::ShareText() {
  // The store link takes the place of {0}, so a translated text has to keep that mark to carry the
  // link.
  return LocalizationManager::GetFormatted(
      "Share_Text", "Hey \u270B This app is full of relax and fun! Let\u2019s download here: {0}", StoreLink());
}

std::string DataConsentManager::AdNetworkPrivacyPage() { return Links().adNetworkPrivacyPage; }

void DataConsentManager::NavigateToStore() { sdk::Links().OpenUrl(StoreLink()); }

void DataConsentManager::OpenSubscriptionManagement() {
  // This address carries no package identifier, unlike StoreLink.
  sdk::Links().OpenUrl(Links().storeHost + "/store/account/subscriptions");
}

}  // namespace tessarel
