// The mediation service's configuration asset "Config/ApplovinMediationServiceConfig": the SDK key, every ad unit, the
// strategy switches, time-outs and intervals and the pre-bid settings. Only the Android fields and the shared ones are
// read while the game runs; the iOS twins serve the authoring checks.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_contracts.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

// Declared ahead of its definition because PlatformFields names it in member-pointer types, which
// the language allows for an incomplete class.
class ApplovinMediationServiceConfig;

/// One platform's block of fields, as member pointers, so that one description and one set of checks serve both.
struct PlatformFields {
  using C = ApplovinMediationServiceConfig;
  // The text that tells the platforms apart; the remaining entries are member pointers and carry
  // no name of their own.
  const char* prefix;  // "android" or "ios"
  // Read as config.*(platform.bannerUnit). A member pointer holds no object, so one PlatformFields
  // serves every config instance.
  std::string C::*bannerUnit;
  bool C::*fastBanner;
  bool C::*fastBannerTimeoutEnabled;
  float C::*fastBannerTimeout;
  std::string C::*fastBannerUnit;
  bool C::*bannerRevenueOptimization;
  // Points to an optional list, while interstitialUnits and rewardedUnits point to plain vectors.
  // A member pointer's type must match its field exactly, so changing a field's type means
  // changing it here and in both platform twins.
  std::optional<std::vector<std::string>> C::*bannerUnits;
  std::string C::*interstitialUnit;
  bool C::*interstitialOptimization;
  bool C::*firstInterstitialTimeoutEnabled;
  float C::*firstInterstitialTimeout;
  std::vector<std::string> C::*interstitialUnits;
  std::string C::*rewardedUnit;
  bool C::*rewardedOptimization;
  bool C::*firstRewardedTimeoutEnabled;
  float C::*firstRewardedTimeout;
  std::vector<std::string> C::*rewardedUnits;
  std::string C::*appOpenUnit;
  std::string C::*mrecUnit;

  static const PlatformFields& Android();
  static const PlatformFields& Ios();
};

// Holds the settings as public fields whose initialisers double as the fallback configuration:
// ApplovinMediationService::Config() hands out a default-constructed object when no asset loads.
// Changing an initialiser therefore also changes what the game uses without an asset. The getters
// add no checks of their own; each passes on one field.
class ApplovinMediationServiceConfig final : public Object,
                                             public IMediationServiceConfig,
                                             public IAppOpenAdConfig,
                                             public IMrecAdConfig {
 public:
  // Must not be empty: the service reports FailedToInitialize before it touches the SDK when this
  // key or the whole asset is missing.
  std::string _maxSdkKey;
  // The default banner unit. BannerAd loads this one, and UnitBannerAd asks for a pre-bid only
  // when its own unit equals it.
  std::string _androidBannerAdUnitID;
  bool androidFastBanner = false;
  // Kept apart from the time-out value, so switching the time-out off does not lose the number.
  bool androidFastBannerTimeoutEnabled = true;
  float androidFastBannerTimeout = 5;
  std::string androidFastBannerAdUnitId;
  bool androidBannerRevenueOptimization = false;
  // Unset and empty are different states here, so test for a value before reading the list.
  std::optional<std::vector<std::string>> androidBannerAdUnitIds;
  std::string _androidInterstitialAdUnitID;
  bool _androidInterstitialOptimization = false;
  bool _androidFirstInterstitialTimeoutEnabled = true;
  float _androidFirstInterstitialTimeout = 10;
  std::vector<std::string> _androidInterstitialAdUnitIds;
  std::string _androidRewardedVideoAdUnitID;
  bool _androidRewardedVideoOptimization = false;
  bool _androidFirstRewardedVideoTimeoutEnabled = true;
  float _androidFirstRewardedVideoTimeout = 10;
  std::vector<std::string> _androidRewardedVideoAdUnitIds;
  std::string _androidAppOpenAdUnitID;
  std::string _androidMrecAdUnitID;
  std::string _iosBannerAdUnitID;
  bool iosFastBanner = false;
  bool iosFastBannerTimeoutEnabled = true;
  float iosFastBannerTimeout = 5;
  std::string iosFastBannerAdUnitId;
  bool iosBannerRevenueOptimization = false;
  std::optional<std::vector<std::string>> iosBannerAdUnitIds;
  std::string _iosInterstitialAdUnitID;
  bool _iosInterstitialOptimization = false;
  bool _iosFirstInterstitialTimeoutEnabled = true;
  float _iosFirstInterstitialTimeout = 10;
  std::vector<std::string> _iosInterstitialAdUnitIds;
  std::string _iosRewardedVideoAdUnitID;
  bool _iosRewardedVideoOptimization = false;
  bool _iosFirstRewardedVideoTimeoutEnabled = true;
  float _iosFirstRewardedVideoTimeout = 10;
  std::vector<std::string> _iosRewardedVideoAdUnitIds;
  std::string _iosAppOpenAdUnitID;
  std::string _iosMrecAdUnitID;
  // From here on the fields have no platform twin, apart from the Amazon identifiers, so a change
  // applies to both platforms.
  float bannerInitialPollDelay = 5;
  float bannerRevenuePollInterval = 10;
  float bannerForceSwitchInterval = 20;
  float adForceSwitchInterval = 30;
  // Reaches the SDK as the age-restricted-user flag when its initialisation callback arrives.
  bool _isForChildren = false;
  // Handed to the SDK in the initialisation callback, so a value changed after that is not passed
  // on by the service.
  bool MuteAudio = true;
  bool VerboseLogging = false;
  bool FacebookAdapterAdded = true;
  // Only false has an effect: the banner then gets the extra parameter "adaptive_banner" set to
  // "false". When true, no parameter is sent.
  bool AdaptiveBanner = true;
  // Four components, passed to the SDK in this order. A missing entry counts as 1 and entries past
  // the fourth are ignored, so {0, 0.5} is sent as 0, 0.5, 1, 1.
  std::vector<float> BannerBackgroundColor{1, 1, 1, 1};
  // When true, the Adjust identifier becomes the SDK's user id once Adjust has initialised; an
  // empty identifier is skipped.
  bool SetAdjustIdAsUserId = true;
  // The master switch of pre-bidding. When it is off the pre-bid SDK is not initialised and
  // banners are created without a bid, whatever AmazonBannerEnabled says.
  bool AmazonAdapterEnabled = true;
  // Counts only together with AmazonAdapterEnabled; with either one off, a banner load goes
  // straight to creating the view.
  bool AmazonBannerEnabled = true;
  bool AmazonInterstitialEnabled = true;
  bool AmazonRewardedVideoEnabled = true;
  std::string _amazonIosAppId, _amazonIosBannerId, _amazonIosInterstitialId, _amazonIosRewardedVideoId;
  std::string _amazonAndroidAppId;
  // The pre-bid slot of the banner, separate from the mediation unit: a bid is requested with this
  // id and then attached to the unit from BannerID().
  std::string _amazonAndroidBannerId;
  std::string _amazonAndroidInterstitialId;
  std::string _amazonAndroidRewardedVideoId;
  /// Width and height of the pre-bid requests.
  std::vector<std::int32_t> AmazonBannerSize{320, 50};
  std::vector<std::int32_t> AmazonVideoSize{320, 480};
  bool AmazonVerboseLogs = false;
  bool AmazonCanUseGeoLocation = false;
  // Cast straight to the pre-bid SDK's MraidPolicy enum, so the number has to be one of that
  // enum's values.
  std::int32_t AmazonMraidPolicy = 3;
  std::vector<std::string> AmazonMraidSupportedVersions{"1.0", "2.0", "3.0"};

  // The interface getters return copies, which stay valid whatever later happens to the
  // configuration.
  std::string ApplicationID() const override { return _maxSdkKey; }
  std::string BannerID() const override { return _androidBannerAdUnitID; }
  std::string InterstitialID() const override { return _androidInterstitialAdUnitID; }
  std::string RewardedVideoID() const override { return _androidRewardedVideoAdUnitID; }
  std::string AppOpenID() const override { return _androidAppOpenAdUnitID; }
  std::string MrecID() const override { return _androidMrecAdUnitID; }
  bool IsChildApp() const override { return _isForChildren; }
  // This getter and the other string getters below return references into this object. Copy the
  // text if it must survive a change of the field.
  const std::string& FastBannerId() const { return androidFastBannerAdUnitId; }
  bool UseFastBanner() const { return androidFastBanner; }
  bool FastBannerTimeoutEnabled() const { return androidFastBannerTimeoutEnabled; }
  float FastBannerTimeout() const { return androidFastBannerTimeout; }
  bool UseBannerRevenueOptimization() const { return androidBannerRevenueOptimization; }
  bool UseInterstitialRevenueOptimization() const { return _androidInterstitialOptimization; }
  bool UseFirstInterstitialTimeout() const { return _androidFirstInterstitialTimeoutEnabled; }
  float FirstInterstitialTimeout() const { return _androidFirstInterstitialTimeout; }
  bool UseRewardedVideoRevenueOptimization() const { return _androidRewardedVideoOptimization; }
  bool UseFirstRewardedVideoTimeout() const { return _androidFirstRewardedVideoTimeoutEnabled; }
  float FirstRewardedVideoTimeout() const { return _androidFirstRewardedVideoTimeout; }
  float BannerInitialPollDelay() const { return bannerInitialPollDelay; }
  float BannerRevenuePollInterval() const { return bannerRevenuePollInterval; }
  float BannerForceSwitchInterval() const { return bannerForceSwitchInterval; }
  float AdForceSwitchInterval() const { return adForceSwitchInterval; }
  const std::string& AmazonAppId() const { return _amazonAndroidAppId; }
  const std::string& AmazonBannerId() const { return _amazonAndroidBannerId; }
  const std::string& AmazonInterstitialId() const { return _amazonAndroidInterstitialId; }
  const std::string& AmazonRewardedVideoId() const { return _amazonAndroidRewardedVideoId; }

  /// New lists on every read, without repeats (the first occurrence stays).
  std::vector<std::string> BannerAdUnitIds() const;
  // For example, the units a, b, a come back as a, b. The result is the caller's own list, so
  // changing it leaves the configuration alone.
  std::vector<std::string> InterstitialAdUnitIds() const;
  std::vector<std::string> RewardedVideoAdUnitIds() const;

  /// Authoring checks of one platform's banner units; empty texts when all is well.
  std::string BannerErrorMsg(const PlatformFields& platform) const;
  std::string BannerAdsErrorMsg(const PlatformFields& platform) const;
  // Like the other checks, this takes the platform as an argument, so the iOS fields can be
  // checked on any build.
  bool ValidateFastBannerId(const PlatformFields& platform) const;
  bool ValidateBannerRevenueOptimizationIds(const PlatformFields& platform) const;

  static void Describe(Type<ApplovinMediationServiceConfig>& type);
};

}  // namespace tessarel
