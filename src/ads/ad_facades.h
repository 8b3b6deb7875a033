// The facades through which the game uses each ad format: the ad module's policy around the registered service's ad
// of that format. A facade owns no ad; it looks the service's ad up on every call and adds the gates of readiness and
// no-ads, the retry of failed loads with a growing delay, cooldowns, hiding the banner under full-screen ads, the
// rewarded callbacks, reloading after a close, and passing the records to the reporting utility.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_contracts.h"

namespace tessarel {

class GarvikConfig;
class Logger;

/// What tells one facade from another; the messages are built from `name` ("Interstitial is disabled").
struct FacadeRow {
  const char* name;
  const char* retryName;
  std::vector<std::int32_t> GarvikConfig::*ecpmThresholds;
  std::vector<std::int32_t> GarvikConfig::*cumulativeThresholds;
  std::vector<std::string> GarvikConfig::*customEvents;
  bool needsNoAdsOff = true;
};

/// The shared part of every facade: gates, state reads, loading with retries and the relay of the service ad's events
/// and records. `TInterface` is the format's contract, `TEvents` its event bundle.
template <class TInterface, class TEvents>
class AdFacade : public TInterface, public IAdLoadRetryHandler {
 public:
  TEvents& Events() override { return events_; }

  /// The module is ready, a service with an enabled ad of this format is registered and, for the formats that no-ads
  /// removes, the player does not own it.
  bool Enabled() const override;
  bool IsLoaded() const override;
  bool IsLoading() const override;
  bool IsShowing() const override;
  AdRecord Data() const override;
  AdRevenueRecord RevenueData() const override;
  AdErrorRecord ErrorData() const override;

  /// Wires the facade to the service's ad, once, when it is enabled then; a facade disabled at this moment stays
  /// unwired for the run.
  void Initialize() override;
  void Load() override;
  std::string ToString() const override { return row_.retryName; }

  int RetryAttempt() const override { return retryAttempt_; }
  void SetRetryAttempt(int attempt) override { retryAttempt_ = attempt; }

  /// 2 to the power of min(attempt, 6) seconds.
  static double RetryDelay(int attempt);

 protected:
  explicit AdFacade(FacadeRow row) : row_(row) {}

  /// The service's ad of this format, looked up anew; null without a service or ad.
  virtual TInterface* ServiceAd() const = 0;
  /// The format's own handlers, after the shared ones.
  virtual void WireMore(TInterface& ad) = 0;
  virtual void AfterLoaded() {}
  virtual void AfterShown() {}

  /// Logs "<name> is disabled" at Info and answers true when the facade is disabled.
  bool Disabled() const;
  std::string Message(std::string_view what) const { return std::string(row_.name) + " " + std::string(what); }
  static Logger& Log();
  static GarvikConfig& Config();

  TEvents events_;
  FacadeRow row_;

 private:
  void OnFailedToLoad();
  void OnLoaded();
  void OnLoadedStatusChanged() { events_.LoadedStatusChanged.Raise(); }
  void OnShown();
  void OnClicked() { events_.Clicked.Raise(); }
  void OnAdData(AdRecord record);
  void OnRevenue(AdRecord record, AdRevenueRecord revenue);
  void OnError(AdRecord record, AdErrorRecord error);

  int retryAttempt_ = 0;
};

/// The full-screen formats: interstitial, rewarded video and app-open ad.
class FullScreenFacade : public AdFacade<IAdFullScreen, FullScreenEvents> {
 public:
  /// The banner was showing when this ad appeared, so it comes back on close.
  bool WillHideBannerOnShown() const { return willHideBannerOnShown_; }

 protected:
  using AdFacade::AdFacade;
  void WireMore(IAdFullScreen& ad) override;
  virtual void OnClosed(bool watched) = 0;
  virtual void OnFailedToShow() = 0;
  /// Hides the banner while the ad covers the screen (interstitial and rewarded video).
  void AfterShown() override;
  void ShowBannerAgain();
  /// Loads again after a close when `flag` is set, with the Debug line `line`.
  void ReloadAfterClose(bool flag, const char* line);

  bool hidesBanner_ = true;

 private:
  bool willHideBannerOnShown_ = false;
};

/// What a cooldown of a full-screen format needs: its store key and the configuration that moves it.
struct CooldownRow {
  const char* storeKey;
  std::int32_t GarvikConfig::*showCap;
  std::int32_t GarvikConfig::*firstSessionCap;
  bool GarvikConfig::*autoLoadAfterClose;
  const char* capMessage;
  const char* reloadLine;
  /// A further configured length that may set this cooldown (the interstitial's after a rewarded video); may be null.
  std::int32_t GarvikConfig::*otherCap = nullptr;
};

/// A full-screen format with a show cooldown kept in the module's store (interstitial and app-open ad).
class CappedFullScreenFacade : public FullScreenFacade, public IAdCapHandler {
 public:
  Multicast<>& Capped() override { return capped_; }
  bool IsCapped() const override { return Cooldown() > 0; }
  /// Never more than the longest configured length that may set the cooldown: a time stored before the device's
  /// clock was moved back (or stored under a longer length since lowered) waits no longer than that from now.
  double Cooldown() const override;
  DateTime NextShowTime() const override;
  void SetNextShowTime(DateTime time) override;

  void Initialize() override;
  void Show(const std::optional<std::string>& adTag) override;

 protected:
  CappedFullScreenFacade(FacadeRow row, CooldownRow cooldown, bool enforcesCooldown);
  void OnClosed(bool watched) override;
  void OnFailedToShow() override;

 private:
  void LogNextShowTime();
  DateTime NextShowTime(DateTime now) const;

  CooldownRow cooldown_;
  bool enforcesCooldown_;
  Multicast<> capped_;
};

class InterstitialAd final : public CappedFullScreenFacade {
 public:
  InterstitialAd();

 protected:
  IAdFullScreen* ServiceAd() const override;
};

/// Shown by nothing in the game; its cooldown is tracked but its Show does not consult it.
class AppOpenAd final : public CappedFullScreenFacade {
 public:
  AppOpenAd();

 protected:
  IAdFullScreen* ServiceAd() const override;
};

/// The rewarded video: no no-ads gate, no checks in Show, no cooldown, and one pair of outcome callbacks for the
/// whole program.
class RewardedVideoAd final : public FullScreenFacade {
 public:
  RewardedVideoAd();

  /// Keeps the callbacks (replacing earlier ones) and asks the service to show, checking nothing.
  void Show(std::function<void()> onSuccess, std::function<void()> onFail, const std::optional<std::string>& adTag);
  void Show(const std::optional<std::string>& adTag) override { Show({}, {}, adTag); }

  static inline std::function<void()> OnWatched;
  static inline std::function<void()> OnAborted;

 protected:
  IAdFullScreen* ServiceAd() const override;
  void OnClosed(bool watched) override;
  void OnFailedToShow() override;

 private:
  static void ClearCallbacks();
};

/// The partial-screen formats: banner and MREC.
class PartialScreenFacade : public AdFacade<IAdPartialScreen, PartialScreenEvents> {
 public:
  bool IsDestroyed() const override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  /// Works whether or not the format is enabled, so no-ads can still remove the banner.
  void Destroy() override;

 protected:
  using AdFacade::AdFacade;
  void WireMore(IAdPartialScreen& ad) override;

 private:
  void OnHidden() { events_.Hidden.Raise(); }
  void OnDestroyed() { events_.Destroyed.Raise(); }
};

/// The banner shows itself after each load while AutoShowBannerAfterLoad is set.
class BannerAd final : public PartialScreenFacade {
 public:
  BannerAd();

 protected:
  IAdPartialScreen* ServiceAd() const override;
  void AfterLoaded() override;
};

class MrecAd final : public PartialScreenFacade {
 public:
  MrecAd();

 protected:
  IAdPartialScreen* ServiceAd() const override;
};

}  // namespace tessarel
