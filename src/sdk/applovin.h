// The ad mediation SDK and its pre-bid companion, as far as the ad subsystem uses them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessarel::sdk {

/// The five kinds of ad the mediation SDK serves, each keyed by its ad-unit text.
enum class AdKind { Banner, Mrec, Interstitial, Rewarded, AppOpen };

/// What the SDK tells about one loaded or shown ad.
struct AdInfo {
  std::string adUnit;
  std::string formatLabel;  // "BANNER", "INTER", "REWARDED", "APPOPEN", "MREC"
  std::string networkName;
  std::string networkPlacement;
  std::string placement;  // empty until set by the game
  std::string creativeId;
  double revenue = 0;  // US dollars per impression
  std::int64_t waterfallLatencyMs = 0;

  std::string ToString() const;
};

/// A failed load or display. The no-fill code is 204.
struct AdError {
  static constexpr int kNoFill = 204;
  int code = 0;
  std::string message;

  std::string ToString() const;
};

struct AdReward {
  std::string label;
  int amount = 0;

  std::string ToString() const;
};

/// One callback of an ad: which one, for which unit, and what it carries (the unused parts stay empty).
struct AdCallback {
  enum class Kind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    RevenuePaid,
    Hidden,
    Expanded,
    Collapsed,
    RewardReceived
  };
  Kind kind = Kind::Loaded;
  std::string adUnit;
  AdInfo info;
  AdError error;
  AdReward reward;
};

/// What the initialised callback delivers.
struct MediationSdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string consentDialogState;  // "Unknown", "Applies", "DoesNotApply"
  std::string countryCode;
};

/// What the SDK draws at this moment: the full-screen ad that is up, and the banners and MRECs that are visible and
/// filled. The SDK draws over every screen of the game and takes all input while a full-screen ad is up.
struct AdScreen {
  struct View {
    AdKind kind = AdKind::Banner;
    std::string unit;
    std::string network;
  };
  struct FullScreen {
    AdKind kind = AdKind::Interstitial;
    std::string unit;
    std::string network;
    double elapsed = 0;  // seconds since it appeared
    double length = 0;   // seconds until it ends by itself (the rewarded countdown)
    bool canClose = false;
  };
  std::optional<FullScreen> fullScreen;
  std::vector<View> views;
};

/// The opaque answer of a bid, handed back to the mediation SDK under a unit's local extra parameter.
using NativeObject = std::shared_ptr<const void>;

/// The mediation SDK. Settings may be made before or after the start. Creating a banner or an MREC starts its loading
/// and its automatic refresh. Callbacks may arrive on any thread (the stand-in delivers them on the main thread, on a
/// later frame, never inside the call that caused them); callers move them to the main thread before touching state.
/// The initialised callback is the exception: it is handled where it arrives.
class Applovin {
 public:
  virtual ~Applovin() = default;
  static Applovin& Get();

  using Listener = std::function<void(const AdCallback&)>;
  using ListenerId = std::int64_t;

  // Start and settings.
  virtual void OnSdkInitialized(std::function<void(const MediationSdkConfiguration&)> callback) = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void InitializeSdk() = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void ShowMediationDebugger() = 0;
  virtual std::string Version() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::string CountryCode() const = 0;

  /// Every callback of `kind`, for every unit, in subscription order.
  virtual ListenerId Subscribe(AdKind kind, Listener listener) = 0;
  virtual void Unsubscribe(AdKind kind, ListenerId id) = 0;

  // Banner and MREC.
  virtual void CreateView(AdKind kind, const std::string& unit) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
  virtual void SetViewCustomData(AdKind kind, const std::string& unit, const std::string& data) = 0;
  virtual void SetViewPlacement(AdKind kind, const std::string& unit, const std::string& placement) = 0;
  virtual void ShowView(AdKind kind, const std::string& unit) = 0;
  virtual void HideView(AdKind kind, const std::string& unit) = 0;
  virtual void DestroyView(AdKind kind, const std::string& unit) = 0;

  // Interstitial, rewarded and app-open.
  virtual void Load(AdKind kind, const std::string& unit) = 0;
  virtual bool IsReady(AdKind kind, const std::string& unit) const = 0;
  virtual void Show(AdKind kind, const std::string& unit, const std::optional<std::string>& placement,
                    const std::string& customData) = 0;

  /// Any thread.
  virtual void SetLocalExtraParameter(AdKind kind, const std::string& unit, const std::string& key,
                                      NativeObject value) = 0;

  virtual AdScreen OnScreen() const = 0;
  /// The viewer's close button on the full-screen ad; a rewarded video closed before its countdown ends pays nothing.
  virtual void CloseFullScreen() = 0;
};

/// One bid request of the pre-bid SDK. Its handlers may run on any thread; each request answers once.
class BidRequest {
 public:
  virtual ~BidRequest() = default;
  virtual void Load(std::function<void(NativeObject response)> onSuccess,
                    std::function<void(NativeObject error)> onFailure) = 0;
  /// Cancels an answer still pending (banner requests).
  virtual void StopFetching() = 0;
};

/// The pre-bid SDK.
class Amazon {
 public:
  virtual ~Amazon() = default;
  static Amazon& Get();

  enum class MraidPolicy { AutoDetect = 0, MoPub = 1, Dfp = 2, Custom = 3, None = 4 };

  virtual void Initialize(const std::string& appKey) = 0;
  virtual void EnableTesting(bool enabled) = 0;
  virtual void EnableLogging(bool enabled) = 0;
  virtual void UseGeoLocation(bool enabled) = 0;
  virtual void SetMraidPolicy(MraidPolicy policy) = 0;
  virtual void SetAdNetwork(const std::string& network) = 0;
  virtual void SetMraidSupportedVersions(const std::vector<std::string>& versions) = 0;

  virtual std::shared_ptr<BidRequest> NewBannerRequest(int width, int height, const std::string& slot) = 0;
  virtual std::shared_ptr<BidRequest> NewVideoRequest(int width, int height, const std::string& slot) = 0;
};

/// The device as the engine reports it to ad networks.
std::string DeviceModel();
std::string OperatingSystemText();

}  // namespace tessarel::sdk

namespace tessarel::sdk {

/// The device's advertising id, answered later (empty when the device gives none); any thread may receive it.
void FetchAdvertisingId(std::function<void(std::string)> answer);

}  // namespace tessarel::sdk
