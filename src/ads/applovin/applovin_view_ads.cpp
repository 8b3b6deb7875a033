/*
 * Runs the SDK's banners and MREC through one shared set of flags, records and events, with a
 * constant row per class supplying the differences. Load renews the record and calls the
 * subclass's Create, which ends in CreateView, after a bid for some banners. SDK answers come back
 * through the listener set by Initialize, are filtered, queued on the main thread and applied by
 * Handle. Initialize must therefore precede Load: without a listener, only Destroy would clear the
 * loading flag.
 */
#include "ads/applovin/applovin_view_ads.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "ads/applovin/applovin_mediation_service.h"
#include "ads/applovin/pre_bid.h"
#include "ads/applovin/unit_full_screen_ads.h"
#include "core/services/main_thread_dispatcher.h"
#include "core/time/utc_clock.h"
#include "engine/platform/log.h"

namespace tessarel::applovin {

namespace {

using Kind = sdk::AdCallback::Kind;

// One row for many objects, so callbacks are filtered by the object's own unit and the log lines
// name it. It has no invalid-unit text because Load writes its own line for Info-level rows.
const ViewUnitRow kBanner{sdk::AdKind::Banner,
                          AdFormatName::Banner,
                          "UnitBannerAd",
                          true,
                          {"[UNITBANNERAD] OnBannerAdLoaded: ", "[UNITBANNERAD] OnBannerAdLoadFailed: ",
                           "[UNITBANNERAD] OnBannerAdClicked: ", "[UNITBANNERAD] OnBannerAdRevenuePaid: ",
                           "[UNITBANNERAD] OnBannerAdExpanded: ", "[UNITBANNERAD] OnBannerAdCollapsed: "},
                          true,
                          true,
                          true,
                          "[UNITBANNERAD] Attempt to initialize banner: ",
                          "[UNITBANNERAD] Initializing banner: ",
                          true,
                          true,
                          nullptr,
                          false};

// Filters by the load record instead of the current unit, since its unit is read from the
// configuration and may differ from the one the load began with.
const ViewUnitRow kPlainBanner{sdk::AdKind::Banner,
                               AdFormatName::Banner,
                               "BannerAd",
                               false,
                               {"OnBannerAdLoaded: ", "OnBannerAdLoadFailed: ", "OnBannerAdClicked: ",
                                "OnBannerAdRevenuePaid: ", "OnBannerAdExpanded: ", "OnBannerAdCollapsed: "},
                               false,
                               false,
                               true,
                               "[BANNERAD] Attempt to initialize banner",
                               "[BANNERAD] Initializing banner",
                               false,
                               false,
                               "Banner ID is invalid",
                               true};

// Uses neither filter, so it handles every callback of the Mrec kind.
const ViewUnitRow kMrec{sdk::AdKind::Mrec,
                        AdFormatName::Mrec,
                        "MrecAd",
                        false,
                        {"OnMrecAdLoaded: ", "OnMrecAdLoadFailed: ", "OnMrecAdClicked: ", "OnMrecAdRevenuePaid: ",
                         "OnMrecAdExpanded: ", "OnMrecAdCollapsed: "},
                        false,
                        false,
                        false,
                        nullptr,
                        nullptr,
                        false,
                        false,
                        "Mrec ID is invalid",
                        false};

Logger& Log() { return ApplovinMediationService::Log(); }
const ApplovinMediationServiceConfig& Config() { return ApplovinMediationService::Config(); }

/// Bids for the default banner unit, dropping an answer still pending for the last request, then creates the banner:
/// straight from the answer, or queued on the main thread.
void BidThenCreate(std::shared_ptr<sdk::BidRequest>& request, std::function<void()> create, bool direct) {
  // Without this, a late answer to the previous request could create the banner a second time.
  if (request) request->StopFetching();
  request = NewBannerBid(Config().AmazonBannerId());
  StartBid(*request, sdk::AdKind::Banner, Config().BannerID(), std::move(create), direct);
}

/// The callbacks a view handles, in the order of its callback lines.
constexpr Kind kLineOrder[] = {Kind::Loaded,      Kind::LoadFailed, Kind::Clicked,
                               Kind::RevenuePaid, Kind::Expanded,   Kind::Collapsed};

// The position found here indexes callbackLines, so kLineOrder and the texts in each row must keep
// the same order. Clicked gives 2, for example; a kind outside the list gives -1 and Handle drops
// it.
int LineIndex(Kind kind) {
  const auto* found = std::find(std::begin(kLineOrder), std::end(kLineOrder), kind);
  return found == std::end(kLineOrder) ? -1 : static_cast<int>(found - std::begin(kLineOrder));
}

}  // namespace

// Only a reference to the row is kept, so the row must outlive the ad; the three rows above last
// for the whole run.
ViewUnitAd::ViewUnitAd(const ViewUnitRow& row) : extraParameters_(MakeExtraParameters()), row_(row) {}

// The Info level wins over the failure flag: a banner with such a row logs even its load errors as
// Info.
void ViewUnitAd::Line(const std::string& text, bool failure) {
  if (row_.infoLevel)
    Log().Info(text);
  else if (failure)
    Log().Error(text);
  else
    Log().Debug(text);
}

void ViewUnitAd::Initialize() {
  const std::string unit = row_.initNamesUnit ? Unit() : std::string();
  // Written on every call, whereas the initializing line below appears only on the first.
  if (row_.attemptLine) Log().Info(row_.attemptLine + unit);
  // The flag is never reset, so there is one subscription per object, and calling Initialize after
  // Unsubscribe does not bring the callbacks back.
  if (initialized_) return;
  initialized_ = true;
  if (row_.initializingLine) Log().Info(row_.initializingLine + unit);
  listener_ = sdk::Applovin::Get().Subscribe(row_.kind, [this](const sdk::AdCallback& callback) {
    // The subscription is per ad kind, so each banner object also receives the callbacks of other
    // units. UnitBannerAd keeps its unit unchanged, which lets this check run before the switch to
    // the main thread.
    if (row_.filtersUnit && callback.adUnit != Unit()) return;
    // The callback is captured by value because the queued job may run after the SDK's reference
    // has ended.
    MainThreadDispatcher::Enqueue([this, callback] {
      // The load record is main-thread state, so this check waits until here.
      if (row_.filtersByRecord && (!records_.data || callback.adUnit != records_.data->Id)) return;
      Handle(callback);
    });
  });
}

// Clearing the id makes a second call do nothing.
void ViewUnitAd::Unsubscribe() {
  if (listener_) sdk::Applovin::Get().Unsubscribe(row_.kind, *listener_);
  listener_.reset();
}

void ViewUnitAd::SetLoading() {
  isLoaded_ = false;
  isLoading_ = true;
  isShowing_ = false;
  isDestroyed_ = false;
  events_.LoadedStatusChanged.Raise();
}

void ViewUnitAd::Load() {
  // One load at a time, and none while an ad is loaded. After a Loaded callback a further Load
  // returns here until a failure or Destroy clears the flags.
  if (gate_.Holds() || isLoaded_ || isLoading_) return;
  const std::string unit = Unit();
  if (unit.empty()) {
    if (row_.infoLevel)
      Log().Info("[UNITBANNERAD] Banner ID is invalid (" + unit + ")");
    else
      Log().Error(row_.invalidUnitLine);
    return;
  }
  // The record must exist before the view is created, because rows that filter by record compare
  // each callback with its Id.
  records_.Renew(unit, row_.format);
  // With the flags set first, LoadedStatusChanged handlers run before Create; otherwise they run
  // after it, even if the view is still waiting for a bid.
  if (row_.flagsBeforeCreate) SetLoading();
  Create(unit);
  if (!row_.flagsBeforeCreate) SetLoading();
}

void ViewUnitAd::CreateView(const std::string& unit) {
  sdk::Applovin& applovin = sdk::Applovin::Get();
  applovin.CreateView(row_.kind, unit);
  if (row_.kind == sdk::AdKind::Banner) {
    const ApplovinMediationServiceConfig& config = Config();
    if (!config.AdaptiveBanner) applovin.SetBannerExtraParameter(unit, "adaptive_banner", "false");
    const auto& c = config.BannerBackgroundColor;
    // Fills in 1 for components the configured list lacks, which avoids reading past its end.
    const auto at = [&](std::size_t i) { return i < c.size() ? c[i] : 1.0f; };
    applovin.SetBannerBackgroundColor(unit, at(0), at(1), at(2), at(3));
  }
  applovin.SetViewCustomData(row_.kind, unit, ToJson(extraParameters_));
}

void ViewUnitAd::Show(const std::optional<std::string>& adTag) {
  const std::string unit = Unit();
  if (row_.tracesOps) Log().Info("[UNITBANNERAD] Attempt to show banner: " + unit);
  // The placement has to be set before ShowView; a missing or empty tag leaves it untouched.
  if (adTag && !adTag->empty()) sdk::Applovin::Get().SetViewPlacement(row_.kind, unit, *adTag);
  sdk::Applovin::Get().ShowView(row_.kind, unit);
  // Follows the call, not an SDK confirmation, and does not depend on isLoaded_: a banner still
  // loading also counts as showing.
  isShowing_ = true;
  events_.Shown.Raise();
}

void ViewUnitAd::Hide() {
  const std::string unit = Unit();
  if (row_.tracesOps) Log().Info("[UNITBANNERAD] Hide banner: " + unit);
  sdk::Applovin::Get().HideView(row_.kind, unit);
  isShowing_ = false;
  events_.Hidden.Raise();
}

// Clearing both load flags lets the next Load through, which creates the view again.
// LoadedStatusChanged is not raised, so a listener that tracks loading must also handle Destroyed.
void ViewUnitAd::Destroy() {
  const std::string unit = Unit();
  if (row_.tracesOps) Log().Info("[UNITBANNERAD] Destroy banner: " + unit);
  sdk::Applovin::Get().DestroyView(row_.kind, unit);
  isShowing_ = false;
  isLoaded_ = false;
  isLoading_ = false;
  isDestroyed_ = true;
  events_.Destroyed.Raise();
}

void ViewUnitAd::UnblockLoad() {
  // Loads only if the gate says so, and Load still applies its own checks, so an ad that is
  // already loaded is not requested again.
  if (gate_.Unblock()) Load();
}

void ViewUnitAd::Handle(const sdk::AdCallback& callback) {
  const int line = LineIndex(callback.kind);
  if (line < 0) return;
  const bool failure = callback.kind == Kind::LoadFailed;
  // Expanded raises no event, so returning early skips nothing but the usual line. The qualified
  // name is needed because plain Log() here is the service's logger.
  if (callback.kind == Kind::Expanded && row_.infoLevel) {
    // The banner's expanded line has always gone to the plain console.
    tessarel::Log(LogSeverity::Info, std::string(row_.callbackLines[line]) + callback.adUnit);
    return;
  }
  Line(row_.callbackLines[line] + callback.adUnit, failure);
  switch (callback.kind) {
    case Kind::Loaded:
      Line(callback.info.ToString());
      // The state changes before any event is raised, so handlers that query the ad see it as
      // loaded.
      isLoaded_ = true;
      isLoading_ = false;
      revenue_ = callback.info.revenue;
      events_.Loaded.Raise();
      events_.LoadedStatusChanged.Raise();
      // Done after Loaded has been raised: handlers that need the filled record should use
      // AdDataObtained. Ensure also guarantees the record that is dereferenced below.
      FillRecord(records_.Ensure(Unit(), row_.format), callback.info, true);
      events_.AdDataObtained.Raise(records_.data);
      // The next automatic refresh is timed from here.
      records_.data->StartLoadingTime = UtcNow();
      break;
    case Kind::LoadFailed:
      Line(callback.error.ToString(), true);
      // Cleared before FailedToLoad, so a Load called from a handler is not turned away by the
      // flags.
      isLoaded_ = false;
      isLoading_ = false;
      events_.FailedToLoad.Raise();
      records_.Fail(Unit(), row_.format, AdOpError::Load, callback.error.code);
      events_.ErrorDataObtained.Raise(records_.data, records_.error);
      break;
    case Kind::Clicked:
      events_.Clicked.Raise();
      break;
    case Kind::RevenuePaid:
      records_.Ensure(Unit(), row_.format);
      // A banner refreshes itself and pays more than once per load, so a new object keeps the
      // figures already handed to listeners unchanged. Without the switch, the existing record is
      // overwritten.
      if (row_.newRevenuePerImpression) records_.revenue = std::make_shared<AdRevenueDTO>();
      records_.revenue->SetRevenue(callback.info.revenue);
      events_.RevenueDataObtained.Raise(records_.data, records_.revenue);
      break;
    default:
      break;
  }
}

UnitBannerAd::UnitBannerAd(std::string unit) : ViewUnitAd(kBanner), unit_(std::move(unit)) {}

// The map owns the ads and nothing is ever erased, so the returned reference stays valid for the
// run. The key is the trimmed text, so "x" and " x " share one object.
UnitBannerAd& UnitBannerAd::New(const std::string& bannerAdUnitId) {
  static std::map<std::string, std::unique_ptr<UnitBannerAd>> ads;
  const std::string unit = TrimUnit(bannerAdUnitId);
  auto& slot = ads[unit];
  if (!slot) slot = std::make_unique<UnitBannerAd>(unit);
  return *slot;
}

void UnitBannerAd::Create(const std::string& unit) {
  const ApplovinMediationServiceConfig& config = Config();
  // The pre-bid id belongs to the default unit alone, so other units are created at once.
  if (!config.AmazonAdapterEnabled || !config.AmazonBannerEnabled || unit != config.BannerID()) {
    CreateBanner(unit);
    return;
  }
  // Every load of the default unit bids anew.
  BidThenCreate(
      amazonRequest_, [this, unit] { CreateBanner(unit); }, false);
}

void UnitBannerAd::CreateBanner(const std::string& unit) {
  Line("[UNITBANNERAD] Will create and load banner: " + unit);
  CreateView(unit);
  Line("[UNITBANNERAD] Created banner, loading: " + unit);
}

void UnitBannerAd::Dispose() {
  // Listeners get Hidden and then Destroyed, even if the banner was never shown.
  Hide();
  Destroy();
  Unsubscribe();
}

BannerAd::BannerAd() : ViewUnitAd(kPlainBanner) {}

// Can change between calls if the configuration does, so Load passes its own copy on to Create and
// the view is made for the unit that was recorded.
std::string BannerAd::Unit() const { return Config().BannerID(); }

void BannerAd::Create(const std::string& unit) {
  const ApplovinMediationServiceConfig& config = Config();
  // Needs no unit comparison, unlike UnitBannerAd, because this ad only ever loads the default
  // unit.
  if (!config.AmazonAdapterEnabled || !config.AmazonBannerEnabled) {
    CreateView(unit);
    return;
  }
  BidThenCreate(
      amazonRequest_, [this, unit] { CreateView(unit); }, true);
}

void BannerAd::Dispose() {
  Hide();
  Destroy();
  Unsubscribe();
}

MrecAd::MrecAd() : ViewUnitAd(kMrec) {}

std::string MrecAd::Unit() const { return Config().MrecID(); }

// The MREC never bids, so its view is created within the Load call.
void MrecAd::Create(const std::string& unit) { CreateView(unit); }

}  // namespace tessarel::applovin
