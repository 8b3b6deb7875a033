/*
 * Simulates five ad formats by raising the events a real ad would raise, with outcomes and delays
 * taken from one configuration object. A constant row per format points at the configuration
 * fields that decide it, and two classes turn a row into behaviour: one for ads that take the
 * whole screen, one for ads that stay until hidden or destroyed. Load checks the network, waits
 * the configured delay and then reports success or failure, while Show raises its events inside
 * the call. The service builds one ad per row and answers its own start from the same
 * configuration.
 */
#include "ads/dummy/dummy_mediation_service.h"

#include "core/config/config_assets.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/routine_manager.h"

namespace tessarel {

namespace {

using Config = DummyMediationServiceConfig;

/// One simulated format: its switches, its delay and its lines.
struct DummyRow {
  const char* className;
  // Pointers to members, not values: a constant row names which switch to read, and the ad reads
  // it from the configuration at the moment of use.
  bool Config::*loadOk;
  std::int32_t Config::*loadDelay;
  bool Config::*showOk;
  bool Config::*closedCarries;  // full-screen; null: always true
  const char* loaded;
  const char* loadFailed;
  const char* shown;
  const char* showFailed;
  const char* closedOrHidden;
  // Null in the full-screen rows, since only the partial-screen class has a Destroy that logs it.
  const char* destroyed;
  // Only reported through Enabled. Load and Show don't test it, so the mrec, whose row says false,
  // still loads and shows when called directly.
  bool enabled;
};

const DummyRow kRewarded{"DummyRewardedVideoAd",
                         &Config::LoadRewardedVideoSuccessfully,
                         &Config::LoadRewardedVideoDelay,
                         &Config::ShowRewardedVideoSuccessfully,
                         &Config::GiveRewardAfterRewardedVideo,
                         "Dummy Rewarded Video Loaded",
                         "Dummy Rewarded Video Load Failed",
                         "Dummy Rewarded Video Shown",
                         "Dummy Rewarded Video is failed to be shown",
                         "Dummy Rewarded Video Closed",
                         nullptr,
                         true};
const DummyRow kInterstitial{"DummyInterstitialAd",
                             &Config::LoadInterstitialSuccessfully,
                             &Config::LoadInterstitialDelay,
                             &Config::ShowInterstitialSuccessfully,
                             nullptr,
                             "Dummy Interstitial Loaded",
                             "Dummy Interstitial Load Failed",
                             "Dummy Interstitial Shown",
                             "Dummy Interstitial is failed to be shown",
                             "Dummy Interstitial Closed",
                             nullptr,
                             true};
const DummyRow kAppOpen{"DummyAppOpenAd",
                        &Config::LoadAppOpenSuccessfully,
                        &Config::LoadAppOpenDelay,
                        &Config::ShowAppOpenSuccessfully,
                        nullptr,
                        "Dummy App Open Loaded",
                        "Dummy App Open Load Failed",
                        "Dummy AppOpen Shown",
                        "Dummy AppOpen is failed to be shown",
                        "Dummy AppOpen Closed",
                        nullptr,
                        true};
const DummyRow kBanner{"DummyBannerAd",
                       &Config::LoadBannerSuccessfully,
                       &Config::LoadBannerDelay,
                       &Config::ShowBannerSuccessfully,
                       nullptr,
                       "Dummy Banner Loaded",
                       "Dummy Banner Load Failed",
                       "Dummy Banner is shown",
                       "Dummy Banner is failed to be shown",
                       "Dummy Banner is hidden",
                       "Dummy Banner is destroyed",
                       true};
const DummyRow kMrec{"DummyMrecAd",
                     &Config::LoadMrecSuccessfully,
                     &Config::LoadMrecDelay,
                     &Config::ShowMrecSuccessfully,
                     nullptr,
                     "Dummy Mrec Loaded",
                     "Dummy Mrec Load Failed",
                     "Dummy Mrec is shown",
                     "Dummy Mrec is failed to be shown",
                     "Dummy Mrec is hidden",
                     "Dummy Mrec is destroyed",
                     false};

Logger& Log() { return DummyMediationService::Instance().logger(); }
// A missing configuration falls back to the field defaults, so loads and shows succeed after 3
// seconds even though OnInitialize reports a failed start in that case. The fallback is static
// because callers receive a reference.
const Config& Settings() {
  static const Config defaults;
  const Config* config = DummyMediationService::Config();
  return config ? *config : defaults;
}
bool Reachable() { return InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable; }

/// Waits the delay in real time and then runs `done`; a delay of 0 finishes inside the call.
void AfterDelay(std::int32_t seconds, std::function<void()> done) {
  // The callback may therefore run before this function returns. Callers must set their state
  // first: if Load set isLoading_ after the call, a delay of 0 would leave it true for good.
  if (seconds <= 0) {
    done();
    return;
  }
  // The delay and the callback are passed as parameters, not captured. A coroutine copies its
  // parameters into its own frame, while captures live in the lambda object, which is gone once
  // this statement ends and before the wait is over.
  RoutineExtensions::Start([](double s, std::function<void()> f) -> Routine {
    co_await RealSeconds(s);
    f();
  }(seconds, std::move(done)));
}

template <class TInterface, class TEvents>
class DummyAd : public TInterface {
 public:
  // The row is kept by reference, so it must outlive the ad; the constants above do.
  explicit DummyAd(const DummyRow& row) : row_(row) {}
  TEvents& Events() override { return events_; }
  bool Enabled() const override { return row_.enabled; }
  bool IsLoaded() const override { return isLoaded_; }
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  // A simulated ad has no records, so whoever reads these three must accept null, even after a
  // successful load or show.
  AdRecord Data() const override { return nullptr; }
  AdRevenueRecord RevenueData() const override { return nullptr; }
  AdErrorRecord ErrorData() const override { return nullptr; }
  void Initialize() override {}
  std::string ToString() const override { return row_.className; }

 protected:
  const DummyRow& row_;
  TEvents events_;
  bool isLoaded_ = false;
  bool isLoading_ = false;
  bool isShowing_ = false;
};

class DummyFullScreenAd final : public DummyAd<IAdFullScreen, FullScreenEvents> {
 public:
  using DummyAd::DummyAd;

  void Load() override {
    // A repeated call is dropped without any event, so a caller waiting for Loaded must check
    // IsLoaded first.
    if (isLoaded_ || isLoading_) return;
    if (!Reachable()) {
      isLoading_ = false;
      events_.FailedToLoad.Raise();
      return;
    }
    isLoading_ = true;
    // The delay is read now but the outcome only when the wait ends, so flipping the load switch
    // during a 3 second wait still changes the result.
    AfterDelay(Settings().*row_.loadDelay, [this] {
      if (Settings().*row_.loadOk) {
        Log().Info(row_.loaded);
        // Both flags change before the events, so a listener that asks for the state or calls Show
        // at once sees a loaded ad.
        isLoaded_ = true;
        isLoading_ = false;
        events_.Loaded.Raise();
        events_.LoadedStatusChanged.Raise();
      } else {
        // isLoaded_ was false before the load and stays false, so this branch raises no
        // LoadedStatusChanged.
        Log().Error(row_.loadFailed);
        isLoading_ = false;
        events_.FailedToLoad.Raise();
      }
    });
  }

  void Show(const std::optional<std::string>&) override {
    // The ad is used up whether or not the show succeeds. Clearing the flag first also lets a
    // Closed or FailedToShow listener call Load again without being turned away by its guard. With
    // a delay of 0 that load finishes inside the event, and the status change at the end already
    // finds a new ad.
    isLoaded_ = false;
    if (Settings().*row_.showOk) {
      Log().Info(row_.shown);
      events_.Shown.Raise();
      Log().Info(row_.closedOrHidden);
      // Only the rewarded row has a switch here: with GiveRewardAfterRewardedVideo off, the video
      // is shown but Closed carries false. The other rows pass true.
      events_.Closed.Raise(row_.closedCarries ? Settings().*row_.closedCarries : true);
    } else {
      Log().Error(row_.showFailed);
      events_.FailedToShow.Raise();
    }
    events_.LoadedStatusChanged.Raise();
  }
};

class DummyPartialScreenAd final : public DummyAd<IAdPartialScreen, PartialScreenEvents> {
 public:
  using DummyAd::DummyAd;
  bool IsDestroyed() const override { return isDestroyed_; }

  // Has no guard, unlike the full-screen Load: each call discards the current ad and starts over.
  // It is also what brings a destroyed ad back, as it clears isDestroyed_.
  void Load() override {
    isLoaded_ = false;
    isLoading_ = true;
    isShowing_ = false;
    isDestroyed_ = false;
    // Raised while isLoaded_ is already false, so listeners learn that the old ad is gone before
    // the new result arrives.
    events_.LoadedStatusChanged.Raise();
    if (!Reachable()) {
      isLoading_ = false;
      events_.LoadedStatusChanged.Raise();
      events_.FailedToLoad.Raise();
      return;
    }
    AfterDelay(Settings().*row_.loadDelay, [this] {
      isLoading_ = false;
      if (Settings().*row_.loadOk) {
        Log().Info(row_.loaded);
        isLoaded_ = true;
        events_.Loaded.Raise();
        events_.LoadedStatusChanged.Raise();
      } else {
        Log().Error(row_.loadFailed);
        isLoaded_ = false;
        events_.FailedToLoad.Raise();
      }
    });
  }

  void Show(const std::optional<std::string>&) override {
    // A refused show only logs. It raises no event and leaves isShowing_ as it was.
    if (!(Settings().*row_.showOk)) {
      Log().Error(row_.showFailed);
      return;
    }
    Log().Info(row_.shown);
    isShowing_ = true;
    events_.Shown.Raise();
  }

  void Hide() override {
    // Keeps Hidden paired with a show: hiding twice raises it once. The ad stays loaded, so it can
    // be shown again without another load.
    if (!isShowing_) return;
    Log().Info(row_.closedOrHidden);
    isShowing_ = false;
    events_.Hidden.Raise();
  }

  // Unlike Hide, this checks no state, so Destroyed is raised on every call, even for an ad that
  // was never loaded.
  void Destroy() override {
    Log().Info(row_.destroyed);
    isLoaded_ = isLoading_ = isShowing_ = false;
    isDestroyed_ = true;
    events_.Destroyed.Raise();
  }

 private:
  bool isDestroyed_ = false;
};

}  // namespace

// Gives each field its text name. A new switch or delay needs a line here as well as its
// declaration in the class.
void DummyMediationServiceConfig::Describe(Type<DummyMediationServiceConfig>& type) {
  using C = DummyMediationServiceConfig;
  type.Field("InitializeSuccessfully", &C::InitializeSuccessfully);
  type.Field("LoadBannerSuccessfully", &C::LoadBannerSuccessfully);
  type.Field("LoadInterstitialSuccessfully", &C::LoadInterstitialSuccessfully);
  type.Field("LoadRewardedVideoSuccessfully", &C::LoadRewardedVideoSuccessfully);
  type.Field("LoadAppOpenSuccessfully", &C::LoadAppOpenSuccessfully);
  type.Field("LoadMrecSuccessfully", &C::LoadMrecSuccessfully);
  type.Field("ShowBannerSuccessfully", &C::ShowBannerSuccessfully);
  type.Field("ShowInterstitialSuccessfully", &C::ShowInterstitialSuccessfully);
  type.Field("ShowRewardedVideoSuccessfully", &C::ShowRewardedVideoSuccessfully);
  type.Field("ShowAppOpenSuccessfully", &C::ShowAppOpenSuccessfully);
  type.Field("ShowMrecSuccessfully", &C::ShowMrecSuccessfully);
  type.Field("GiveRewardAfterRewardedVideo", &C::GiveRewardAfterRewardedVideo);
  type.Field("LoadBannerDelay", &C::LoadBannerDelay);
  type.Field("LoadInterstitialDelay", &C::LoadInterstitialDelay);
  type.Field("LoadRewardedVideoDelay", &C::LoadRewardedVideoDelay);
  type.Field("LoadAppOpenDelay", &C::LoadAppOpenDelay);
  type.Field("LoadMrecDelay", &C::LoadMrecDelay);
}

DummyMediationService::DummyMediationService()
    : banner_(std::make_unique<DummyPartialScreenAd>(kBanner)),
      interstitial_(std::make_unique<DummyFullScreenAd>(kInterstitial)),
      rewarded_(std::make_unique<DummyFullScreenAd>(kRewarded)),
      appOpen_(std::make_unique<DummyFullScreenAd>(kAppOpen)),
      mrec_(std::make_unique<DummyPartialScreenAd>(kMrec)) {}

DummyMediationServiceConfig* DummyMediationService::Config() {
  return XwUtility::LoadConfig<DummyMediationServiceConfig>();
}

void DummyMediationService::OnInitialize(SetResult setResult) {
  banner_->Initialize();
  interstitial_->Initialize();
  rewarded_->Initialize();
  appOpen_->Initialize();
  mrec_->Initialize();
  // A missing configuration cannot say the start succeeded.
  const DummyMediationServiceConfig* config = Config();
  // The answer is given inside the call, without a simulated delay.
  setResult(config && config->InitializeSuccessfully ? InitializationResult::Initialized
                                                     : InitializationResult::FailedToInitialize);
}

}  // namespace tessarel
