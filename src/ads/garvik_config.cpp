/*
 * Registers the fields of the ad configuration under their names and remote keys, and holds the
 * authoring checks for the values a person types into it. The threshold checks share one helper,
 * which turns each threshold into an analytics event name and looks that name up in the event list
 * of Quillon's configuration. Each check returns a Check by value and changes no configuration, so
 * the checks can run in any order. Describe pairs each string with a member pointer, which makes
 * the strings, not the C++ names, the link to outside data.
 */
#include "ads/garvik_config.h"

#include "core/config/remote_setting.h"
#include "services/analytics/quillon.h"

namespace tessarel {

namespace {

// The caller picks the kind of event by passing the function that builds its name from a
// threshold; label only fills the warning text. The list is a pointer so that an absent list can
// be checked too, and it is tested before anything reads it.
GarvikConfig::Check ValidateEvents(const std::vector<std::int32_t>* thresholds, std::string (*eventName)(std::int32_t),
                                   const std::string& label) {
  // Null and empty give the same result. It is a warning because an ad type without thresholds
  // sends no such events, whereas a threshold whose event is not registered is an error.
  if (!thresholds || thresholds->empty())
    return {false, "The list is empty. Thus, " + label + " events will not be sent for this ad type.",
            GarvikConfig::Severity::Warning};
  std::string missing;
  // The loop goes through the whole list instead of stopping at the first gap, so one run names
  // each missing event. A threshold listed twice is reported twice.
  for (const std::int32_t threshold : *thresholds) {
    const std::string name = eventName(threshold);
    // Without a Quillon configuration no name can be found, so each threshold's event is reported
    // as missing.
    if (Quillon::Config() && Quillon::Config()->events.Find(name)) continue;
    // The line break goes before each name but the first, so two missing names A and B read "A\nB"
    // with no trailing break.
    missing += (missing.empty() ? "" : "\n") + name;
  }
  // A default Check is already valid with an empty message, so an empty value means success.
  if (missing.empty()) return {};
  return {false, "These events are missing in Quillon.Events:\n" + missing, GarvikConfig::Severity::Error};
}

}  // namespace

// An empty id counts as no item, since it could not name one. Both cases give the same error.
GarvikConfig::Check GarvikConfig::ValidateNoAds(const std::optional<std::string>& item) {
  if (!item || item->empty()) return {false, "NoAds Item is null.", Severity::Error};
  return {};
}

GarvikConfig::Check GarvikConfig::ValidateEcpmEvents(const std::vector<std::int32_t>* thresholds) {
  return ValidateEvents(thresholds, &QuillonUtility::GetECPMEventName, "eCPM");
}

// Crossing a cumulative threshold uses two event names, one for the revenue and one for the count,
// so both must be registered. Both checks run even if the first one fails, so the author sees the
// two results together.
GarvikConfig::Check GarvikConfig::ValidateCumulativeRevenueEvents(const std::vector<std::int32_t>* thresholds) {
  const Check revenue =
      ValidateEvents(thresholds, &QuillonUtility::GetCumulativeRevenueEventName, "Cumulative Revenue");
  const Check count =
      ValidateEvents(thresholds, &QuillonUtility::GetCumulativeRevenueCountEventName, "Cumulative Revenue Count");
  // If both checks fail, the severity of the count check wins. That cannot hide an error: both
  // receive the same list, so a null or empty list gives two warnings, and with a filled list a
  // failure is an error in either check.
  Severity severity = Severity::Warning;
  if (!revenue.valid) severity = revenue.severity;
  if (!count.valid) severity = count.severity;
  // The two messages are joined even when they are empty, so a passing result still carries two
  // line breaks. Test valid, not the message, to learn the outcome.
  return {revenue.valid && count.valid, revenue.message + "\n\n" + count.message, severity};
}

// Each row ties a field name and a remote key to a member. The two strings need not match: Enabled
// is read from "adsEnabled" and TestDeviceIds from "adsTestDevices". Changing a key here cuts the
// field off from values already published under the old key.
void GarvikConfig::Describe(Type<GarvikConfig>& type) {
  using C = GarvikConfig;
  const RemoteSetting json{.ParserType = RemoteParser::JSON};
  // For plain booleans, numbers and flags: only the key is set, and the rest of RemoteSetting
  // keeps its defaults.
  const auto key = [](const char* name) { return RemoteSetting{name}; };
  // For list fields, whose remote value is one JSON text. The members are set by position, so the
  // false only fills the place between the key and the parser type.
  const auto jsonKey = [&](const char* name) { return RemoteSetting{name, false, json.ParserType}; };
  type.Base<ModuleConfig>();
  RemoteField(type, "Enabled", &C::enabled, key("adsEnabled"));
  RemoteField(type, "LogFlags", &C::logFlags, key("adsLogFlags"));
  // This field is registered without a remote key, unlike the others here.
  type.Field("NoAdsItem", &C::noAdsItem);
  RemoteField(type, "AutoLoadBannerAfterInit", &C::AutoLoadBannerAfterInit, key("autoLoadBannerAfterInit"));
  RemoteField(type, "AutoShowBannerAfterLoad", &C::AutoShowBannerAfterLoad, key("autoShowBannerAfterLoad"));
  RemoteField(type, "BannerEcpmEventThresholds", &C::BannerEcpmEventThresholds, jsonKey("bannerEcpmEventThresholds"));
  RemoteField(type, "BannerCumulativeRevenueEventThresholds", &C::BannerCumulativeRevenueEventThresholds,
              jsonKey("bannerCumulativeRevenueEventThresholds"));
  RemoteField(type, "CustomBannerRevenueEventsToFirebase", &C::CustomBannerRevenueEventsToFirebase,
              jsonKey("customBannerRevenueEventsToFirebase"));
  RemoteField(type, "AutoLoadInterstitialAfterInit", &C::AutoLoadInterstitialAfterInit,
              key("autoLoadInterstitialAfterInit"));
  RemoteField(type, "AutoLoadInterstitialAfterClose", &C::AutoLoadInterstitialAfterClose,
              key("autoLoadInterstitialAfterClose"));
  RemoteField(type, "FirstInterstitialShowCap", &C::FirstInterstitialShowCap, key("firstInterstitialShowCap"));
  RemoteField(type, "RewardedVideoInterstitialCap", &C::RewardedVideoInterstitialCap,
              key("rewardedVideoInterstitialCap"));
  RemoteField(type, "InterstitialShowCap", &C::InterstitialShowCap, key("interstitialShowCap"));
  RemoteField(type, "InterstitialEcpmEventThresholds", &C::InterstitialEcpmEventThresholds,
              jsonKey("interstitialEcpmEventThresholds"));
  RemoteField(type, "InterstitialCumulativeRevenueEventThresholds", &C::InterstitialCumulativeRevenueEventThresholds,
              jsonKey("interstitialCumulativeRevenueEventThresholds"));
  RemoteField(type, "CustomInterstitialRevenueEventsToFirebase", &C::CustomInterstitialRevenueEventsToFirebase,
              jsonKey("customInterstitialRevenueEventsToFirebase"));
  RemoteField(type, "AutoLoadRewardedVideoAfterInit", &C::AutoLoadRewardedVideoAfterInit,
              key("autoLoadRewardedVideoAfterInit"));
  RemoteField(type, "AutoLoadRewardedVideoAfterClose", &C::AutoLoadRewardedVideoAfterClose,
              key("autoLoadRewardedVideoAfterClose"));
  // This key has never had the word Event in it.
  RemoteField(type, "RewardedVideoEcpmEventThresholds", &C::RewardedVideoEcpmEventThresholds,
              jsonKey("rewardedVideoEcpmThresholds"));
  RemoteField(type, "RewardedVideoCumulativeRevenueEventThresholds", &C::RewardedVideoCumulativeRevenueEventThresholds,
              jsonKey("rewardedVideoCumulativeRevenueEventThresholds"));
  RemoteField(type, "CustomRewardedVideoRevenueEventsToFirebase", &C::CustomRewardedVideoRevenueEventsToFirebase,
              jsonKey("customRewardedVideoRevenueEventsToFirebase"));
  RemoteField(type, "AutoLoadAppOpenAfterInit", &C::AutoLoadAppOpenAfterInit, key("autoLoadAppOpenAfterInit"));
  RemoteField(type, "AutoLoadAppOpenAfterClose", &C::AutoLoadAppOpenAfterClose, key("autoLoadAppOpenAfterClose"));
  RemoteField(type, "FirstAppOpenShowCap", &C::FirstAppOpenShowCap, key("firstAppOpenShowCap"));
  RemoteField(type, "AppOpenShowCap", &C::AppOpenShowCap, key("appOpenShowCap"));
  RemoteField(type, "AppOpenEcpmEventThresholds", &C::AppOpenEcpmEventThresholds,
              jsonKey("appOpenEcpmEventThresholds"));
  RemoteField(type, "AppOpenCumulativeRevenueEventThresholds", &C::AppOpenCumulativeRevenueEventThresholds,
              jsonKey("appOpenCumulativeRevenueEventThresholds"));
  RemoteField(type, "CustomAppOpenRevenueEventsToFirebase", &C::CustomAppOpenRevenueEventsToFirebase,
              jsonKey("customAppOpenRevenueEventsToFirebase"));
  RemoteField(type, "AutoLoadMrecAfterInit", &C::AutoLoadMrecAfterInit, key("autoLoadMrecAfterInit"));
  RemoteField(type, "MrecEcpmEventThresholds", &C::MrecEcpmEventThresholds, jsonKey("mrecEcpmEventThresholds"));
  RemoteField(type, "MrecCumulativeRevenueEventThresholds", &C::MrecCumulativeRevenueEventThresholds,
              jsonKey("mrecCumulativeRevenueEventThresholds"));
  RemoteField(type, "CustomMrecRevenueEventsToFirebase", &C::CustomMrecRevenueEventsToFirebase,
              jsonKey("customMrecRevenueEventsToFirebase"));
  // From here on the settings belong to no single ad format; they steer the sending of revenue
  // events for all of them, and the last two concern test devices.
  RemoteField(type, "CumulativeEcpmEvents", &C::CumulativeEcpmEvents, key("cumulativeEcpmEvents"));
  RemoteField(type, "MaxEcpmThreshold", &C::MaxEcpmThreshold, key("maxEcpmThreshold"));
  RemoteField(type, "SendEcpmEventsToAdjust", &C::SendEcpmEventsToAdjust, key("sendEcpmEventsToAdjust"));
  RemoteField(type, "SendAdRevenueEventsToAdjust", &C::SendAdRevenueEventsToAdjust, key("sendAdRevenueEventsToAdjust"));
  RemoteField(type, "SendCumulativeRevenueEventsToAdjust", &C::SendCumulativeRevenueEventsToAdjust,
              key("sendCumulativeRevenueEventsToAdjust"));
  RemoteField(type, "SendEcpmEventsToFirebase", &C::SendEcpmEventsToFirebase, key("sendEcpmEventsToFirebase"));
  RemoteField(type, "SendAdRevenueEventsToFirebase", &C::SendAdRevenueEventsToFirebase,
              key("sendAdRevenueEventsToFirebase"));
  RemoteField(type, "SendCumulativeRevenueEventsToFirebase", &C::SendCumulativeRevenueEventsToFirebase,
              key("sendCumulativeRevenueEventsToFirebase"));
  RemoteField(type, "OpenMediationDebuggerOnTestDevices", &C::OpenMediationDebuggerOnTestDevices,
              key("openMediationDebuggerOnTestDevices"));
  RemoteField(type, "TestDeviceIds", &C::TestDeviceIds, jsonKey("adsTestDevices"));
}

}  // namespace tessarel
