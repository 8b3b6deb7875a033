// The ad module's configuration asset "Config/GarvikConfig" (config/GarvikConfig.yaml). Its values are live: remote
// values and the game's ads integration write into it while the game runs, and every reader reads a field when it needs
// it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/modules/module_config.h"

namespace tessarel {

class GarvikConfig final : public ModuleConfig {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  /// The ad module always needs the network to start.
  bool InternetRequired() const override { return true; }

  /// The id of the item whose ownership switches ads off; none when no item is configured.
  const std::optional<std::string>& NoAdsItem() const { return noAdsItem; }

  bool enabled = true;
  tessarel::LogFlags logFlags = tessarel::LogFlags::Error;
  std::optional<std::string> noAdsItem;
  bool AutoLoadBannerAfterInit = true;
  bool AutoShowBannerAfterLoad = true;
  std::vector<std::int32_t> BannerEcpmEventThresholds{100, 500, 1000};
  std::vector<std::int32_t> BannerCumulativeRevenueEventThresholds{50, 100, 200};
  std::vector<std::string> CustomBannerRevenueEventsToFirebase;
  bool AutoLoadInterstitialAfterInit = true;
  bool AutoLoadInterstitialAfterClose = true;
  std::int32_t FirstInterstitialShowCap = 0;
  std::int32_t RewardedVideoInterstitialCap = 0;
  std::int32_t InterstitialShowCap = 0;
  std::vector<std::int32_t> InterstitialEcpmEventThresholds{100, 500, 1000};
  std::vector<std::int32_t> InterstitialCumulativeRevenueEventThresholds{50, 100, 200};
  std::vector<std::string> CustomInterstitialRevenueEventsToFirebase{"ad_revenue_total"};
  bool AutoLoadRewardedVideoAfterInit = true;
  bool AutoLoadRewardedVideoAfterClose = true;
  std::vector<std::int32_t> RewardedVideoEcpmEventThresholds{100, 500, 1000};
  std::vector<std::int32_t> RewardedVideoCumulativeRevenueEventThresholds{50, 100, 200};
  std::vector<std::string> CustomRewardedVideoRevenueEventsToFirebase{"ad_revenue_total"};
  bool AutoLoadAppOpenAfterInit = false;
  bool AutoLoadAppOpenAfterClose = true;
  std::int32_t FirstAppOpenShowCap = 0;
  std::int32_t AppOpenShowCap = 0;
  std::vector<std::int32_t> AppOpenEcpmEventThresholds{100, 500, 1000};
  std::vector<std::int32_t> AppOpenCumulativeRevenueEventThresholds{50, 100, 200};
  std::vector<std::string> CustomAppOpenRevenueEventsToFirebase{"ad_revenue_total"};
  bool AutoLoadMrecAfterInit = true;
  std::vector<std::int32_t> MrecEcpmEventThresholds{100, 500, 1000};
  std::vector<std::int32_t> MrecCumulativeRevenueEventThresholds{50, 100, 200};
  std::vector<std::string> CustomMrecRevenueEventsToFirebase;
  bool CumulativeEcpmEvents = true;
  std::int32_t MaxEcpmThreshold = 2500;
  bool SendEcpmEventsToAdjust = true;
  bool SendAdRevenueEventsToAdjust = false;
  bool SendCumulativeRevenueEventsToAdjust = true;
  bool SendEcpmEventsToFirebase = true;
  bool SendAdRevenueEventsToFirebase = true;
  bool SendCumulativeRevenueEventsToFirebase = true;
  bool OpenMediationDebuggerOnTestDevices = false;
  std::optional<std::vector<std::string>> TestDeviceIds;

  /// Authoring checks; nothing calls them while the game runs.
  enum class Severity { Warning, Error };
  struct Check {
    bool valid = true;
    std::string message;
    Severity severity = Severity::Warning;
  };
  static Check ValidateNoAds(const std::optional<std::string>& item);
  static Check ValidateEcpmEvents(const std::vector<std::int32_t>* thresholds);
  static Check ValidateCumulativeRevenueEvents(const std::vector<std::int32_t>* thresholds);

  static void Describe(Type<GarvikConfig>& type);
};

}  // namespace tessarel
