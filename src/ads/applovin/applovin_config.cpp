/*
 * Registers the AppLovin mediation settings under their field names and remote keys, merges ad
 * unit ids into request lists and words the messages for clashing banner ids. PlatformFields holds
 * pointers to members, so the checks and the registration are written once and run for either
 * platform's set of fields. The three list getters read the android members directly. Nothing here
 * changes a setting; the methods only read the configuration they are called on.
 */
#include "ads/applovin/applovin_config.h"

#include <algorithm>

#include "core/config/remote_setting.h"
#include "core/extensions/string_extensions.h"

namespace tessarel {

namespace {

using C = ApplovinMediationServiceConfig;

// Compares ids exactly, so case and blanks count. An id already in the list keeps its earlier
// place.
void AddUnique(std::vector<std::string>& list, const std::string& unit) {
  if (std::find(list.begin(), list.end(), unit) == list.end()) list.push_back(unit);
}

// Order is kept and the first copy wins: {"a", "b", "a"} gives {"a", "b"}. The getters below rely
// on this to decide which position a repeated id ends up in.
std::vector<std::string> Unique(const std::vector<std::string>& units) {
  std::vector<std::string> list;
  for (const auto& unit : units) AddUnique(list, unit);
  return list;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text made only of blanks must leave here: substr would otherwise be given npos as its start
  // and throw.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// An absent list counts as an empty one.
bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& unit) {
  return list && std::find(list->begin(), list->end(), unit) != list->end();
}

}  // namespace

// The entries are matched to the members of PlatformFields by position alone. Two entries of the
// same type that trade places still compile, but every user of the table would then read the wrong
// setting, so a new member needs its entry at the same position here and in Ios().
const PlatformFields& PlatformFields::Android() {
  // Built at the first call and kept for the rest of the run, so callers may hold the reference.
  // The pointers belong to no particular configuration object; each use applies them to one with
  // `->*`.
  static const PlatformFields fields{"android",
                                     &C::_androidBannerAdUnitID,
                                     &C::androidFastBanner,
                                     &C::androidFastBannerTimeoutEnabled,
                                     &C::androidFastBannerTimeout,
                                     &C::androidFastBannerAdUnitId,
                                     &C::androidBannerRevenueOptimization,
                                     &C::androidBannerAdUnitIds,
                                     &C::_androidInterstitialAdUnitID,
                                     &C::_androidInterstitialOptimization,
                                     &C::_androidFirstInterstitialTimeoutEnabled,
                                     &C::_androidFirstInterstitialTimeout,
                                     &C::_androidInterstitialAdUnitIds,
                                     &C::_androidRewardedVideoAdUnitID,
                                     &C::_androidRewardedVideoOptimization,
                                     &C::_androidFirstRewardedVideoTimeoutEnabled,
                                     &C::_androidFirstRewardedVideoTimeout,
                                     &C::_androidRewardedVideoAdUnitIds,
                                     &C::_androidAppOpenAdUnitID,
                                     &C::_androidMrecAdUnitID};
  return fields;
}

// Must list the same settings in the same order as Android(), with the ios members in place of the
// android ones.
const PlatformFields& PlatformFields::Ios() {
  static const PlatformFields fields{"ios",
                                     &C::_iosBannerAdUnitID,
                                     &C::iosFastBanner,
                                     &C::iosFastBannerTimeoutEnabled,
                                     &C::iosFastBannerTimeout,
                                     &C::iosFastBannerAdUnitId,
                                     &C::iosBannerRevenueOptimization,
                                     &C::iosBannerAdUnitIds,
                                     &C::_iosInterstitialAdUnitID,
                                     &C::_iosInterstitialOptimization,
                                     &C::_iosFirstInterstitialTimeoutEnabled,
                                     &C::_iosFirstInterstitialTimeout,
                                     &C::_iosInterstitialAdUnitIds,
                                     &C::_iosRewardedVideoAdUnitID,
                                     &C::_iosRewardedVideoOptimization,
                                     &C::_iosFirstRewardedVideoTimeoutEnabled,
                                     &C::_iosFirstRewardedVideoTimeout,
                                     &C::_iosRewardedVideoAdUnitIds,
                                     &C::_iosAppOpenAdUnitID,
                                     &C::_iosMrecAdUnitID};
  return fields;
}

// Puts the fast banner first, then the listed units, then the default unit: a list of A and B with
// default D and fast banner F gives F, A, B, D. With the fast banner switched off, or its id
// empty, the result is A, B, D.
std::vector<std::string> C::BannerAdUnitIds() const {
  std::vector<std::string> units;
  if (androidBannerAdUnitIds && !androidBannerAdUnitIds->empty()) units = *androidBannerAdUnitIds;
  units.push_back(_androidBannerAdUnitID);
  if (androidFastBanner && !androidFastBannerAdUnitId.empty()) units.insert(units.begin(), androidFastBannerAdUnitId);
  // Repeats are removed last, after the fast banner has gone to the front. If F also stands in the
  // list, its front place is the one that stays; a default unit that is already listed keeps its
  // place in the list.
  return Unique(units);
}

// The listed units come first and the default unit last, unless the list already holds it. The
// optimization switch is not consulted here, so a caller that depends on it has to test it
// separately.
std::vector<std::string> C::InterstitialAdUnitIds() const {
  std::vector<std::string> units = _androidInterstitialAdUnitIds;
  units.push_back(_androidInterstitialAdUnitID);
  return Unique(units);
}

// Same order as for interstitials: {A, B} with default B gives A, B, and with default D gives A,
// B, D.
std::vector<std::string> C::RewardedVideoAdUnitIds() const {
  std::vector<std::string> units = _androidRewardedVideoAdUnitIds;
  units.push_back(_androidRewardedVideoAdUnitID);
  return Unique(units);
}

// Empty text means no clash. Both ids are trimmed before they are compared, so "u1 " and "u1"
// clash, while a blank id on either side never does.
std::string C::BannerErrorMsg(const PlatformFields& platform) const {
  const std::string banner = Trimmed(this->*platform.bannerUnit);
  const std::string fast = Trimmed(this->*platform.fastBannerUnit);
  if (banner.empty() || fast.empty() || banner != fast) return {};
  return "Default banner (" + banner + ") and fast banner (" + fast + ") cannot be the same!";
}

// BannerAdUnitIds adds the default and fast banner units by itself, so this reports either one
// when it is also listed by hand. Empty text means that neither was found.
std::string C::BannerAdsErrorMsg(const PlatformFields& platform) const {
  const auto& list = this->*platform.bannerUnits;
  const std::string banner = Trimmed(this->*platform.bannerUnit);
  const std::string fast = Trimmed(this->*platform.fastBannerUnit);
  // Begins with the bracket that closes the id and ends with its own line breaks, so two findings
  // can be joined into one message.
  const std::string rest =
      ") CANNOT be included in Banner Ad Unit Id list, as it is automatically included by the "
      "system!\n\r\n";
  std::string message;
  if (!banner.empty() && Contains(list, banner)) message += "Banner ad unit (" + banner + rest;
  // Tested independently of the default banner, so one call can report both units.
  if (!fast.empty() && Contains(list, fast)) message += "Fast banner ad unit (" + fast + rest;
  return message;
}

// Tells only whether an id was entered; a clash with the default banner is left to BannerErrorMsg.
bool C::ValidateFastBannerId(const PlatformFields& platform) const { return !(this->*platform.fastBannerUnit).empty(); }

bool C::ValidateBannerRevenueOptimizationIds(const PlatformFields& platform) const {
  const auto& list = this->*platform.bannerUnits;
  // The presence test has to come first, as an absent optional must not be dereferenced.
  return list && !list->empty();
}

namespace {

// Registers one platform's fields, deriving two names for each from the prefix and a shared
// ending. For android, "InterstitialOptimization" becomes the field
// "_androidInterstitialOptimization" and the remote key "androidInterstitialOptimization".
void DescribePlatform(Type<C>& type, const PlatformFields& p) {
  const std::string os = p.prefix;
  const auto key = [&](const char* rest) { return RemoteSetting{os + rest}; };
  // The flag follows the spelling of the member: true where its name starts with an underscore.
  // Remote keys never carry the underscore.
  const auto name = [&](bool underscore, const char* rest) { return (underscore ? "_" : "") + os + rest; };
  // Ad unit ids are registered without a remote key, here and below; the switches and timeouts
  // have one.
  type.Field(name(true, "BannerAdUnitID"), p.bannerUnit);
  RemoteField(type, name(false, "FastBanner"), p.fastBanner, key("FastBanner"));
  RemoteField(type, name(false, "FastBannerTimeoutEnabled"), p.fastBannerTimeoutEnabled,
              key("FastBannerTimeoutEnabled"));
  RemoteField(type, name(false, "FastBannerTimeout"), p.fastBannerTimeout, key("FastBannerTimeout"));
  type.Field(name(false, "FastBannerAdUnitId"), p.fastBannerUnit);
  RemoteField(type, name(false, "BannerRevenueOptimization"), p.bannerRevenueOptimization,
              key("BannerRevenueOptimization"));
  type.Field(name(false, "BannerAdUnitIds"), p.bannerUnits);
  type.Field(name(true, "InterstitialAdUnitID"), p.interstitialUnit);
  RemoteField(type, name(true, "InterstitialOptimization"), p.interstitialOptimization,
              key("InterstitialOptimization"));
  RemoteField(type, name(true, "FirstInterstitialTimeoutEnabled"), p.firstInterstitialTimeoutEnabled,
              key("FirstInterstitialTimeoutEnabled"));
  RemoteField(type, name(true, "FirstInterstitialTimeout"), p.firstInterstitialTimeout,
              key("FirstInterstitialTimeout"));
  type.Field(name(true, "InterstitialAdUnitIds"), p.interstitialUnits);
  type.Field(name(true, "RewardedVideoAdUnitID"), p.rewardedUnit);
  RemoteField(type, name(true, "RewardedVideoOptimization"), p.rewardedOptimization, key("RewardedVideoOptimization"));
  RemoteField(type, name(true, "FirstRewardedVideoTimeoutEnabled"), p.firstRewardedTimeoutEnabled,
              key("FirstRewardedVideoTimeoutEnabled"));
  RemoteField(type, name(true, "FirstRewardedVideoTimeout"), p.firstRewardedTimeout, key("FirstRewardedVideoTimeout"));
  type.Field(name(true, "RewardedVideoAdUnitIds"), p.rewardedUnits);
  type.Field(name(true, "AppOpenAdUnitID"), p.appOpenUnit);
  type.Field(name(true, "MrecAdUnitID"), p.mrecUnit);
}

}  // namespace

// Both platforms are registered whichever one is running, so a configuration carries the android
// and ios values side by side.
void C::Describe(Type<C>& type) {
  type.Field("_maxSdkKey", &C::_maxSdkKey);
  DescribePlatform(type, PlatformFields::Android());
  DescribePlatform(type, PlatformFields::Ios());
  // For these four intervals the remote key equals the field name.
  RemoteField(type, "bannerInitialPollDelay", &C::bannerInitialPollDelay, {"bannerInitialPollDelay"});
  RemoteField(type, "bannerRevenuePollInterval", &C::bannerRevenuePollInterval, {"bannerRevenuePollInterval"});
  RemoteField(type, "bannerForceSwitchInterval", &C::bannerForceSwitchInterval, {"bannerForceSwitchInterval"});
  RemoteField(type, "adForceSwitchInterval", &C::adForceSwitchInterval, {"adForceSwitchInterval"});
  type.Field("_isForChildren", &C::_isForChildren);
  type.Field("MuteAudio", &C::MuteAudio);
  type.Field("VerboseLogging", &C::VerboseLogging);
  type.Field("FacebookAdapterAdded", &C::FacebookAdapterAdded);
  // From here some remote keys differ from the field names, so renaming a member or its field must
  // leave the key text as it is, or remote values under the old key no longer reach the field.
  RemoteField(type, "AdaptiveBanner", &C::AdaptiveBanner, {"adaptiveBannerEnabled"});
  type.Field("BannerBackgroundColor", &C::BannerBackgroundColor);
  RemoteField(type, "SetAdjustIdAsUserId", &C::SetAdjustIdAsUserId, {"setAdjustIdAsApplovinUserId"});
  RemoteField(type, "AmazonAdapterEnabled", &C::AmazonAdapterEnabled, {"applovinAmazonAdapterEnabled"});
  RemoteField(type, "AmazonBannerEnabled", &C::AmazonBannerEnabled, {"applovinAmazonBannerEnabled"});
  RemoteField(type, "AmazonInterstitialEnabled", &C::AmazonInterstitialEnabled, {"applovinAmazonInterstitialEnabled"});
  RemoteField(type, "AmazonRewardedVideoEnabled", &C::AmazonRewardedVideoEnabled,
              {"applovinAmazonRewardedVideoEnabled"});
  // The Amazon ids have the platform in the middle of their names, which the prefix scheme of
  // DescribePlatform cannot produce, so they are written out one by one. Like the other ids, they
  // have no remote key.
  type.Field("_amazonIosAppId", &C::_amazonIosAppId);
  type.Field("_amazonIosBannerId", &C::_amazonIosBannerId);
  type.Field("_amazonIosInterstitialId", &C::_amazonIosInterstitialId);
  type.Field("_amazonIosRewardedVideoId", &C::_amazonIosRewardedVideoId);
  type.Field("_amazonAndroidAppId", &C::_amazonAndroidAppId);
  type.Field("_amazonAndroidBannerId", &C::_amazonAndroidBannerId);
  type.Field("_amazonAndroidInterstitialId", &C::_amazonAndroidInterstitialId);
  type.Field("_amazonAndroidRewardedVideoId", &C::_amazonAndroidRewardedVideoId);
  type.Field("AmazonBannerSize", &C::AmazonBannerSize);
  type.Field("AmazonVideoSize", &C::AmazonVideoSize);
  type.Field("AmazonVerboseLogs", &C::AmazonVerboseLogs);
  type.Field("AmazonCanUseGeoLocation", &C::AmazonCanUseGeoLocation);
  type.Field("AmazonMraidPolicy", &C::AmazonMraidPolicy);
  type.Field("AmazonMraidSupportedVersions", &C::AmazonMraidSupportedVersions);
}

}  // namespace tessarel
