// Garvik: the ad module. It holds the one registered mediation service, starts it once remote values and the
// inventory have answered, and offers the five formats to the game as facades. Around them it keeps what outlives one
// ad: no-ads ownership, the tester flag, and in its own enciphered store the show cooldowns, the first-session flag and
// the installation's cumulative ad revenue.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "ads/ad_facades.h"
#include "ads/garvik_config.h"
#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "core/services/network_reachability.h"
#include "core/store/cofferly.h"

namespace tessarel {

class Garvik;

/// The ad module's debug page: the module rows, the service's readiness, no-ads, and every format's rows.
class GarvikDebugger final : public ModuleDebugger<GarvikDebugger, Garvik, GarvikConfig> {
 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override;
};

/// Main thread only, except IsTesterDevice, which the advertising-id answer sets where it arrives.
class Garvik final : public Module<Garvik, GarvikConfig, GarvikDebugger> {
 public:
  static BannerAd& Banner();
  static InterstitialAd& Interstitial();
  static RewardedVideoAd& RewardedVideo();
  static AppOpenAd& AppOpen();
  static MrecAd& Mrec();

  /// The registered service; null until one registers. The first registration is kept.
  static IMediationService* Service();
  static void RegisterService(IMediationService& service);
  /// Opens the service's own debugging screen; nothing without a service.
  static void OpenDebugMenu();

  static bool NoAds();
  static bool IsTesterDevice() { return testerDevice_.load(); }
  /// No save event has happened yet on this installation.
  static bool FirstSession();
  /// US dollars over the installation; the reporting utility is its only writer.
  static double CumulativeRevenue();
  static void SetCumulativeRevenue(double revenue);

  /// The module's store "Garvik", made on first use. Written to the preferences only on the global save event.
  static Cofferly& Store();

  static constexpr const char* InterstitialNextShowTimeKey = "InterstitialAdNextShowTime";
  static constexpr const char* AppOpenNextShowTimeKey = "AppOpenAdNextShowTime";

  /// Load-time hook: the debug page, the configuration's remote values, and the start when it starts itself.
  static void Inject();

 protected:
  friend class LazyInstance<Garvik>;
  Garvik() = default;
  void OnInitialize(SetResult setResult) override;

 private:
  void AfterPrerequisites();
  void CheckTesterDevice();
  void StartService();
  void OnServiceResult(InitializationResult result);
  void InitializeFacades();
  void AutoLoad();

  void OnItemAdded(const std::string& itemId, std::int32_t quantity);
  void OnItemRemoved(const std::string& itemId, std::int32_t quantity);
  void OnReachabilityChanged(NetworkReachability reachability);
  void OnSave();
  void OnRewardedClosed(bool watched);

  SetResult setResult_;
  static inline IMediationService* service_ = nullptr;
  static inline bool noAds_ = false;
  static inline std::atomic<bool> testerDevice_{false};
  static inline std::unique_ptr<Cofferly> store_;
};

}  // namespace tessarel
