/*
 * Relays the service ad's events to the game and puts checks in front of each request to it.
 * Requests such as Load and Show usually pass through Disabled, whose false answer also guarantees
 * that ServiceAd is not null. In the other direction, Initialize subscribes private handlers to
 * the service ad; they re-raise each event on the facade and then add retries, cooldowns, banner
 * handling or reporting. The two AdFacade instantiations hold the common part, while the format
 * classes supply the ad lookup and the hooks. Module state, configuration and the stored cooldown
 * times come from Garvik.
 */
#include "ads/ad_facades.h"

#include <algorithm>

#include "ads/ad_text.h"
#include "ads/garvik.h"
#include "ads/garvik_utility.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/routine_manager.h"
#include "core/time/utc_clock.h"

namespace tessarel {

namespace {

// Takes the function by value, so the coroutine frame owns it during the wait; a reference to the
// caller's temporary would dangle by the time it is called.
Routine DelayedCall(double seconds, std::function<void()> call) {
  co_await Seconds(seconds);
  call();
}

bool Offline() { return InternetConnectionManager::NetworkReachability() == NetworkReachability::NotReachable; }

}  // namespace

// The shared part.

template <class I, class E>
Logger& AdFacade<I, E>::Log() {
  return Garvik::Instance().logger();
}

// Without a module configuration this answers a default-constructed one, so callers can read flags
// and thresholds without a null check. The object is static because a reference to it is returned.
template <class I, class E>
GarvikConfig& AdFacade<I, E>::Config() {
  static GarvikConfig fallback;
  GarvikConfig* config = Garvik::Config();
  return config ? *config : fallback;
}

// The module and service checks come before the ad lookup. The no-ads check applies only to rows
// that ask for it, so a format with needsNoAdsOff false stays enabled for a player who owns
// no-ads.
template <class I, class E>
bool AdFacade<I, E>::Enabled() const {
  if (!Garvik::Instance().Ready() || !Garvik::Service()) return false;
  const I* ad = ServiceAd();
  return ad && ad->Enabled() && (!row_.needsNoAdsOff || !Garvik::NoAds());
}

// The state reads look past Enabled: they report what the service ad says even while the facade is
// disabled, and false or a null record when there is no ad.
template <class I, class E>
bool AdFacade<I, E>::IsLoaded() const {
  const I* ad = ServiceAd();
  return ad && ad->IsLoaded();
}
template <class I, class E>
bool AdFacade<I, E>::IsLoading() const {
  const I* ad = ServiceAd();
  return ad && ad->IsLoading();
}
template <class I, class E>
bool AdFacade<I, E>::IsShowing() const {
  const I* ad = ServiceAd();
  return ad && ad->IsShowing();
}
template <class I, class E>
AdRecord AdFacade<I, E>::Data() const {
  const I* ad = ServiceAd();
  return ad ? ad->Data() : nullptr;
}
template <class I, class E>
AdRevenueRecord AdFacade<I, E>::RevenueData() const {
  const I* ad = ServiceAd();
  return ad ? ad->RevenueData() : nullptr;
}
template <class I, class E>
AdErrorRecord AdFacade<I, E>::ErrorData() const {
  const I* ad = ServiceAd();
  return ad ? ad->ErrorData() : nullptr;
}

// Callers dereference ServiceAd without a null check after this returns false, since Enabled is
// true only when the ad exists. Keep that link when changing either method.
template <class I, class E>
bool AdFacade<I, E>::Disabled() const {
  if (Enabled()) return false;
  Log().Info(Message("is disabled"));
  return true;
}

// Subscribes to the service ad that exists now. The handlers are bound to this facade, so they
// reach the game only through events_, and WireMore adds the format's own events last.
template <class I, class E>
void AdFacade<I, E>::Initialize() {
  if (Disabled()) return;
  I& ad = *ServiceAd();
  AdEvents& events = ad.Events();
  events.Loaded.Add({this, &AdFacade::OnLoaded});
  events.FailedToLoad.Add({this, &AdFacade::OnFailedToLoad});
  events.Shown.Add({this, &AdFacade::OnShown});
  events.Clicked.Add({this, &AdFacade::OnClicked});
  events.LoadedStatusChanged.Add({this, &AdFacade::OnLoadedStatusChanged});
  events.AdDataObtained.Add({this, &AdFacade::OnAdData});
  events.ErrorDataObtained.Add({this, &AdFacade::OnError});
  events.RevenueDataObtained.Add({this, &AdFacade::OnRevenue});
  WireMore(ad);
}

template <class I, class E>
void AdFacade<I, E>::Load() {
  if (Disabled()) return;
  if (IsLoaded()) {
    Log().Info(Message("is already loaded"));
    return;
  }
  ServiceAd()->Load();
}

// Doubles per attempt up to a ceiling: attempt 1 gives 2 s, attempt 3 gives 8 s, and attempt 6 or
// later gives 64 s. The attempt must not be negative, because shifting by a negative count is
// undefined.
template <class I, class E>
double AdFacade<I, E>::RetryDelay(int attempt) {
  return static_cast<double>(1 << std::min(attempt, 6));
}

template <class I, class E>
void AdFacade<I, E>::OnFailedToLoad() {
  events_.FailedToLoad.Raise();
  // Offline, the module's reconnection handler reloads once the network is back.
  if (Offline()) return;
  // Counted before the delay is computed, so the first failure waits 2 s and the second 4 s. A
  // failure while offline returns earlier and leaves the count as it was.
  retryAttempt_ += 1;
  const double delay = RetryDelay(retryAttempt_);
  Log().Debug("Retrying to load {0} in {1} seconds", row_.retryName, delay);
  // The retry goes through the facade's Load, which checks again when the wait ends: if the format
  // has been disabled or an ad has loaded meanwhile, nothing is requested.
  RoutineExtensions::Start(DelayedCall(delay, [this] { Load(); }));
}

template <class I, class E>
void AdFacade<I, E>::OnLoaded() {
  events_.Loaded.Raise();
  // Reset after the event, so handlers of Loaded can still read how many attempts failed, and
  // before AfterLoaded, so the hook sees a fresh count.
  retryAttempt_ = 0;
  AfterLoaded();
}

template <class I, class E>
void AdFacade<I, E>::OnShown() {
  events_.Shown.Raise();
  AfterShown();
}

template <class I, class E>
void AdFacade<I, E>::OnAdData(AdRecord record) {
  events_.AdDataObtained.Raise(record);
  GarvikUtility::SendAdData(record);
}

template <class I, class E>
void AdFacade<I, E>::OnRevenue(AdRecord record, AdRevenueRecord revenue) {
  events_.RevenueDataObtained.Raise(record, revenue);
  const GarvikConfig& config = Config();
  // The row holds pointers to members, so one handler serves each format:
  // config.*row_.ecpmThresholds picks the list that this format's row names. The addresses point
  // into the live configuration, not into copies.
  GarvikUtility::ProcessAndSendRevenueData(record, revenue, &(config.*row_.ecpmThresholds),
                                           &(config.*row_.cumulativeThresholds), &(config.*row_.customEvents));
}

template <class I, class E>
void AdFacade<I, E>::OnError(AdRecord record, AdErrorRecord error) {
  events_.ErrorDataObtained.Raise(record, error);
  GarvikUtility::SendAdErrorData(record, error);
}

// The template's members are defined in this source file, so other translation units can link only
// against the pairs instantiated here. A new pair of interface and event bundle needs its own
// line.
template class AdFacade<IAdFullScreen, FullScreenEvents>;
template class AdFacade<IAdPartialScreen, PartialScreenEvents>;

// Full-screen formats.

void FullScreenFacade::WireMore(IAdFullScreen& ad) {
  // OnClosed is virtual, so the bound member pointer reaches the format's override even though it
  // is named through the base class.
  ad.Events().Closed.Add({this, &FullScreenFacade::OnClosed});
  ad.Events().FailedToShow.Add({this, &FullScreenFacade::OnFailedToShow});
}

void FullScreenFacade::AfterShown() {
  if (!hidesBanner_) return;
  // Must be read before Hide, which changes the answer. It is overwritten on each show, so a
  // banner that was already hidden is not brought up by the close that follows.
  willHideBannerOnShown_ = Garvik::Banner().IsShowing();
  if (willHideBannerOnShown_) Garvik::Banner().Hide();
}

void FullScreenFacade::ShowBannerAgain() {
  // The flag stays set: the next show decides it again.
  if (hidesBanner_ && willHideBannerOnShown_) Garvik::Banner().Show(std::nullopt);
}

// The reload uses Load and so keeps its checks: a disabled format or an ad that is already loaded
// ends there with an Info line.
void FullScreenFacade::ReloadAfterClose(bool flag, const char* line) {
  if (!flag) return;
  Log().Debug(line);
  Load();
}

CappedFullScreenFacade::CappedFullScreenFacade(FacadeRow row, CooldownRow cooldown, bool enforcesCooldown)
    : FullScreenFacade(row), cooldown_(cooldown), enforcesCooldown_(enforcesCooldown) {}

double CappedFullScreenFacade::Cooldown() const {
  // One reading of the clock: the absent key defaults to that same instant, so an unset cooldown is exactly 0.
  const DateTime now = UtcNow();
  const DateTime next = NextShowTime(now);
  // The cast comes before the division, which keeps fractions of a second: a next show 12.5 s
  // ahead gives 12.5, and one 3 s in the past gives -3.
  return static_cast<double>(next.ticks - now.ticks) / DateTime::kTicksPerSecond;
}

DateTime CappedFullScreenFacade::NextShowTime() const { return NextShowTime(UtcNow()); }

// Limits the stored time to the longest configured wait from now. With caps of 30 and 60 and a
// further one of 45, a time stored 300 s ahead is answered as 60 s ahead, while one 20 s ahead is
// returned unchanged. The limit is applied on reading only; the store keeps its value.
DateTime CappedFullScreenFacade::NextShowTime(DateTime now) const {
  const DateTime stored = Garvik::Store().Get<DateTime>(cooldown_.storeKey, now);
  const GarvikConfig& config = Config();
  std::int32_t longest = std::max(config.*cooldown_.showCap, config.*cooldown_.firstSessionCap);
  if (cooldown_.otherCap) longest = std::max(longest, config.*cooldown_.otherCap);
  // Negative lengths count as zero, so the limit never falls before now.
  const DateTime latest = AdText::SecondsAfter(now, std::max(longest, 0));
  return stored.ticks > latest.ticks ? DateTime{latest.ticks, stored.kind} : stored;
}

void CappedFullScreenFacade::SetNextShowTime(DateTime time) { Garvik::Store().Set(cooldown_.storeKey, time); }

void CappedFullScreenFacade::LogNextShowTime() {
  Log().Debug(std::string(cooldown_.storeKey) + " is " + AdText::Date(NextShowTime()));
}

void CappedFullScreenFacade::Initialize() {
  // Checked here as well as in the base: the base returns without telling why, and the cooldown
  // must not be written for a facade that was never wired.
  if (Disabled()) return;
  FullScreenFacade::Initialize();
  // In the first session this replaces any stored time, so the first show waits for the
  // first-session length counted from now.
  if (Garvik::FirstSession()) SetNextShowTime(AdText::SecondsFromNow(Config().*cooldown_.firstSessionCap));
  LogNextShowTime();
}

void CappedFullScreenFacade::Show(const std::optional<std::string>& adTag) {
  if (Disabled()) return;
  if (IsShowing()) {
    Log().Info(Message("is already showing"));
    return;
  }
  // A show refused by the cooldown never reaches the service. It takes the same path as a failed
  // one, so the caller hears FailedToShow and then Capped.
  if (enforcesCooldown_ && Cooldown() > 0) {
    OnFailedToShow();
    return;
  }
  ServiceAd()->Show(adTag);
}

void CappedFullScreenFacade::OnClosed(bool) {
  const bool autoLoad = Config().*cooldown_.autoLoadAfterClose;
  if (autoLoad) {
    // Set before Closed is raised, so a handler that asks for the cooldown already sees the new
    // wait. With the flag off, the stored time is left alone.
    SetNextShowTime(AdText::SecondsFromNow(Config().*cooldown_.showCap));
    LogNextShowTime();
  }
  ShowBannerAgain();
  events_.Closed.Raise(true);
  ReloadAfterClose(Config().*cooldown_.autoLoadAfterClose, cooldown_.reloadLine);
}

// Reached both from the cooldown check in Show and from the service's own event. FailedToShow is
// raised in either case; a reload follows only when no cooldown is running.
void CappedFullScreenFacade::OnFailedToShow() {
  events_.FailedToShow.Raise();
  if (const double cooldown = Cooldown(); cooldown > 0) {
    // The wait between two shows is the rule, not a fault: the caller hears Capped, and a service that failed to show
    // has reported its own error.
    Log().Info(cooldown_.capMessage, cooldown);
    capped_.Raise();
    return;
  }
  if (Config().*cooldown_.autoLoadAfterClose) Load();
}

// The last cooldown entry lets a longer wait after a rewarded video survive the limit in
// NextShowTime: with a show cap of 30 and that length at 90, a time 90 s ahead is kept. The final
// true makes Show enforce the cooldown.
InterstitialAd::InterstitialAd()
    : CappedFullScreenFacade({"Interstitial", "InterstitialAd", &GarvikConfig::InterstitialEcpmEventThresholds,
                              &GarvikConfig::InterstitialCumulativeRevenueEventThresholds,
                              &GarvikConfig::CustomInterstitialRevenueEventsToFirebase},
                             {Garvik::InterstitialNextShowTimeKey, &GarvikConfig::InterstitialShowCap,
                              &GarvikConfig::FirstInterstitialShowCap, &GarvikConfig::AutoLoadInterstitialAfterClose,
                              "Can't show interstitial. Wait {0} seconds...",
                              "AutoLoadInterstitialAfterClose is enabled. Loading interstitial automatically.",
                              &GarvikConfig::RewardedVideoInterstitialCap},
                             true) {}

IAdFullScreen* InterstitialAd::ServiceAd() const {
  IMediationService* service = Garvik::Service();
  return service ? service->Interstitial() : nullptr;
}

AppOpenAd::AppOpenAd()
    : CappedFullScreenFacade(
          {"App open", "AppOpenAd", &GarvikConfig::AppOpenEcpmEventThresholds,
           &GarvikConfig::AppOpenCumulativeRevenueEventThresholds, &GarvikConfig::CustomAppOpenRevenueEventsToFirebase},
          {Garvik::AppOpenNextShowTimeKey, &GarvikConfig::AppOpenShowCap, &GarvikConfig::FirstAppOpenShowCap,
           &GarvikConfig::AutoLoadAppOpenAfterClose, "Can't show open ads. Wait {0} seconds...",
           "AutoLoadAppOpenAfterClose is enabled. Loading open ads automatically."},
          false) {
  // Turns off both halves of the banner handling, hiding in AfterShown and restoring in
  // ShowBannerAgain, so the banner is left as it is.
  hidesBanner_ = false;
}

// The service contract does not include app-open ads, so support is asked for at run time. The
// cast gives null both for a service without the role and for no service at all.
IAdFullScreen* AppOpenAd::ServiceAd() const {
  auto* handler = dynamic_cast<IAppOpenAdHandler*>(Garvik::Service());
  return handler ? handler->AppOpen() : nullptr;
}

constexpr const char* kRewardedReloadLine =
    "AutoLoadRewardedVideoAfterClose is enabled. Loading rewarded video automatically.";

// The closing false is needsNoAdsOff: rewarded videos stay available to players who own no-ads.
RewardedVideoAd::RewardedVideoAd()
    : FullScreenFacade({"Rewarded Video", "RewardedVideoAd", &GarvikConfig::RewardedVideoEcpmEventThresholds,
                        &GarvikConfig::RewardedVideoCumulativeRevenueEventThresholds,
                        &GarvikConfig::CustomRewardedVideoRevenueEventsToFirebase, false}) {}

IAdFullScreen* RewardedVideoAd::ServiceAd() const {
  IMediationService* service = Garvik::Service();
  return service ? service->RewardedVideo() : nullptr;
}

void RewardedVideoAd::Show(std::function<void()> onSuccess, std::function<void()> onFail,
                           const std::optional<std::string>& adTag) {
  // Stored before the service is asked, so an outcome reported from within its Show already finds
  // them.
  OnWatched = std::move(onSuccess);
  OnAborted = std::move(onFail);
  if (IAdFullScreen* ad = ServiceAd()) ad->Show(adTag);
}

void RewardedVideoAd::ClearCallbacks() {
  OnWatched = nullptr;
  OnAborted = nullptr;
}

void RewardedVideoAd::OnClosed(bool watched) {
  // Taken before anything runs, so a handler that asks for the next video keeps its own callbacks.
  const auto outcome = watched ? std::exchange(OnWatched, nullptr) : std::exchange(OnAborted, nullptr);
  // Drops the callback of the outcome that did not happen. It must come before outcome runs, or it
  // would wipe callbacks set by a new Show made from inside it.
  ClearCallbacks();
  if (outcome) outcome();
  ShowBannerAgain();
  events_.Closed.Raise(watched);
  ReloadAfterClose(Config().AutoLoadRewardedVideoAfterClose, kRewardedReloadLine);
}

// Follows the same take, clear, call order as OnClosed. The banner is not restored, because
// AfterShown, which hides it, runs on Shown.
void RewardedVideoAd::OnFailedToShow() {
  const auto aborted = std::exchange(OnAborted, nullptr);
  ClearCallbacks();
  if (aborted) aborted();
  events_.FailedToShow.Raise();
  ReloadAfterClose(Config().AutoLoadRewardedVideoAfterClose, kRewardedReloadLine);
}

// Partial-screen formats.

bool PartialScreenFacade::IsDestroyed() const {
  const IAdPartialScreen* ad = ServiceAd();
  return ad && ad->IsDestroyed();
}

void PartialScreenFacade::WireMore(IAdPartialScreen& ad) {
  ad.Events().Hidden.Add({this, &PartialScreenFacade::OnHidden});
  ad.Events().Destroyed.Add({this, &PartialScreenFacade::OnDestroyed});
}

void PartialScreenFacade::Show(const std::optional<std::string>& adTag) {
  if (Disabled()) return;
  if (IsShowing()) {
    Log().Info(Message("is already showing"));
    return;
  }
  ServiceAd()->Show(adTag);
}

void PartialScreenFacade::Hide() {
  if (Disabled()) return;
  if (!IsShowing()) {
    Log().Info(Message("is already hidden"));
    return;
  }
  ServiceAd()->Hide();
}

// Skips Disabled, so the ad may be missing here: IsDestroyed answers false without one, and the
// null check below covers that case.
void PartialScreenFacade::Destroy() {
  if (IsDestroyed()) {
    Log().Info(Message("is already destroyed"));
    return;
  }
  if (IAdPartialScreen* ad = ServiceAd()) ad->Destroy();
}

BannerAd::BannerAd()
    : PartialScreenFacade({"Banner", "BannerAd", &GarvikConfig::BannerEcpmEventThresholds,
                           &GarvikConfig::BannerCumulativeRevenueEventThresholds,
                           &GarvikConfig::CustomBannerRevenueEventsToFirebase}) {}

IAdPartialScreen* BannerAd::ServiceAd() const {
  IMediationService* service = Garvik::Service();
  return service ? service->Banner() : nullptr;
}

// Show keeps its own checks, so a load that completes while the banner is up only logs that it is
// already showing.
void BannerAd::AfterLoaded() {
  if (Config().AutoShowBannerAfterLoad) Show(std::nullopt);
}

MrecAd::MrecAd()
    : PartialScreenFacade({"Mrec", "MrecAd", &GarvikConfig::MrecEcpmEventThresholds,
                           &GarvikConfig::MrecCumulativeRevenueEventThresholds,
                           &GarvikConfig::CustomMrecRevenueEventsToFirebase}) {}

IAdPartialScreen* MrecAd::ServiceAd() const {
  auto* handler = dynamic_cast<IMrecAdHandler*>(Garvik::Service());
  return handler ? handler->Mrec() : nullptr;
}

}  // namespace tessarel
