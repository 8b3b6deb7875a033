// The contracts between the ad module, its facades and the mediation services: the format interfaces with their
// events, the cooldown and retry roles, the handler roles that a service offers per format, and the service itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_records.h"
#include "core/modules/initialization_result.h"
#include "core/runtime/multicast.h"
#include "core/time/date_time.h"

namespace tessarel {

/// The events of every format. Handlers run in subscription order from a snapshot taken at the raise; they may
/// subscribe and unsubscribe (themselves or others) while it runs, and raises may nest.
struct AdEvents {
  Multicast<> FailedToLoad;
  Multicast<> Loaded;
  Multicast<> LoadedStatusChanged;
  Multicast<> Shown;
  Multicast<> Clicked;
  Multicast<AdRecord> AdDataObtained;
  Multicast<AdRecord, AdRevenueRecord> RevenueDataObtained;
  Multicast<AdRecord, AdErrorRecord> ErrorDataObtained;
};

struct FullScreenEvents : AdEvents {
  Multicast<> FailedToShow;
  /// True for a rewarded video when the reward was earned; the other full-screen formats pass true.
  Multicast<bool> Closed;
};

struct PartialScreenEvents : AdEvents {
  Multicast<> Hidden;
  Multicast<> Destroyed;
};

/// One ad format. Every operation is called, and every event raised, on the main thread.
class IAd {
 public:
  virtual ~IAd() = default;

  virtual AdEvents& Events() = 0;

  /// The format can be used: for the services here, an ad unit is set.
  virtual bool Enabled() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsLoading() const = 0;
  virtual bool IsShowing() const = 0;
  /// The records of the current or last load; absent before the first.
  virtual AdRecord Data() const = 0;
  virtual AdRevenueRecord RevenueData() const = 0;
  virtual AdErrorRecord ErrorData() const = 0;

  /// Prepares the format (subscribes to the SDK); called once.
  virtual void Initialize() = 0;
  /// Starts loading.
  virtual void Load() = 0;
  /// Shows the loaded ad under `adTag` (absent allowed).
  virtual void Show(const std::optional<std::string>& adTag) = 0;
  /// The text form: the class name.
  virtual std::string ToString() const = 0;
};

class IAdFullScreen : public IAd {
 public:
  FullScreenEvents& Events() override = 0;
};

class IAdPartialScreen : public IAd {
 public:
  PartialScreenEvents& Events() override = 0;
  /// A destroyed ad is off screen and reports not loaded, not loading and not showing.
  virtual bool IsDestroyed() const = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

/// A format with a show cooldown.
class IAdCapHandler {
 public:
  virtual ~IAdCapHandler() = default;
  virtual Multicast<>& Capped() = 0;
  virtual bool IsCapped() const = 0;
  /// Seconds from now until a show is allowed; zero or negative when it is.
  virtual double Cooldown() const = 0;
  virtual DateTime NextShowTime() const = 0;
  virtual void SetNextShowTime(DateTime time) = 0;
};

class IAdLoadRetryHandler {
 public:
  virtual ~IAdLoadRetryHandler() = default;
  /// Consecutive failed loads since the last success.
  virtual int RetryAttempt() const = 0;
  virtual void SetRetryAttempt(int attempt) = 0;
};

/// A service ad that can hold its loading back: while blocked, a requested load is remembered; unblocking performs
/// one load when any was requested.
class IApplovinAd {
 public:
  virtual ~IApplovinAd() = default;
  virtual void BlockLoad() = 0;
  virtual void UnblockLoad() = 0;
};

// The handler roles: a service offers a format by answering its ad (absent until it has built it).
class IAdHandler {
 public:
  virtual ~IAdHandler() = default;
};
class IBannerAdHandler : public virtual IAdHandler {
 public:
  virtual IAdPartialScreen* Banner() = 0;
};
class IInterstitialAdHandler : public virtual IAdHandler {
 public:
  virtual IAdFullScreen* Interstitial() = 0;
};
class IRewardedVideoAdHandler : public virtual IAdHandler {
 public:
  virtual IAdFullScreen* RewardedVideo() = 0;
};
class IAppOpenAdHandler : public virtual IAdHandler {
 public:
  virtual IAdFullScreen* AppOpen() = 0;
};
class IMrecAdHandler : public virtual IAdHandler {
 public:
  virtual IAdPartialScreen* Mrec() = 0;
};

// The per-format configuration roles.
class IAdConfig {
 public:
  virtual ~IAdConfig() = default;
};
class IBannerAdConfig : public virtual IAdConfig {
 public:
  virtual std::string BannerID() const = 0;
};
class IInterstitialAdConfig : public virtual IAdConfig {
 public:
  virtual std::string InterstitialID() const = 0;
};
class IRewardedVideoAdConfig : public virtual IAdConfig {
 public:
  virtual std::string RewardedVideoID() const = 0;
};
class IAppOpenAdConfig : public virtual IAdConfig {
 public:
  virtual std::string AppOpenID() const = 0;
};
class IMrecAdConfig : public virtual IAdConfig {
 public:
  virtual std::string MrecID() const = 0;
};

class IMediationServiceConfig : public virtual IBannerAdConfig,
                                public virtual IInterstitialAdConfig,
                                public virtual IRewardedVideoAdConfig {
 public:
  virtual std::string ApplicationID() const = 0;
  virtual bool IsChildApp() const = 0;
};

/// A mediation back end of the ad module. It starts once (Initialize), reports one result through WhenReady, and
/// offers banner, interstitial and rewarded video; app-open and MREC only when it also takes those handler roles.
class IMediationService : public virtual IBannerAdHandler,
                          public virtual IInterstitialAdHandler,
                          public virtual IRewardedVideoAdHandler {
 public:
  ~IMediationService() override = default;
  /// The start's single result, at once when there is one.
  virtual void WhenReady(std::function<void(InitializationResult)> callback) = 0;
  virtual bool Ready() const = 0;
  virtual std::string SDKVersion() const = 0;
  virtual const IMediationServiceConfig* ServiceConfig() = 0;
  virtual void Initialize() = 0;
  virtual void OpenDebugMenu() = 0;
  /// The concrete type's name, for the module's lines.
  virtual std::string TypeName() const = 0;
};

}  // namespace tessarel
