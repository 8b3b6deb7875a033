/*
 * Runs the load, show and callback cycle that the full-screen units share, with a constant row per
 * kind of unit supplying log lines, bid policy and switches. Initialize subscribes to the SDK's
 * callbacks for the row's kind; without it no load or show is ever answered. Load passes the gate
 * and the state checks, then reaches the SDK directly or through a pre-bid. The answers come back
 * to Handle on the main thread, which updates the flags and records and raises the events. The
 * classes at the end add little beyond their row and the source of their unit ID.
 */
#include "ads/applovin/unit_full_screen_ads.h"

#include <algorithm>
#include <iterator>

#include "ads/applovin/applovin_mediation_service.h"
#include "ads/applovin/pre_bid.h"
#include "core/services/main_thread_dispatcher.h"
#include "core/time/utc_clock.h"

namespace tessarel::applovin {

namespace {

using Bid = FullScreenUnitRow::Bid;
using Kind = sdk::AdCallback::Kind;

// The callback lines of each kind of unit, in the order of FullScreenUnitRow::callbackLines.
constexpr CallbackLines kRewardedLines{
    "OnRewardedAdLoaded: ",  "OnRewardedAdLoadFailed: ", "OnRewardedAdDisplayed: ",   "OnRewardedAdFailedToDisplay: ",
    "OnRewardedAdClicked: ", "OnRewardedAdHidden: ",     "OnRewardedAdRevenuePaid: ", "OnRewardedAdReceivedReward: "};
// The empty last entry stands in for the reward line, so the table keeps one entry for each kind
// in kLineOrder.
constexpr CallbackLines kUnitInterstitialLines{
    "[UNITINTERAD] OnInterstitialLoaded: ",      "[UNITINTERAD] OnInterstitialLoadFailed: ",
    "[UNITINTERAD] OnInterstitialDisplayed: ",   "[UNITINTERAD] OnInterstitialAdFailedToDisplay: ",
    "[UNITINTERAD] OnInterstitialClicked: ",     "[UNITINTERAD] OnInterstitialHidden: ",
    "[UNITINTERAD] OnInterstitialRevenuePaid: ", ""};
constexpr CallbackLines kPlainInterstitialLines{"OnInterstitialLoaded: ",      "OnInterstitialLoadFailed: ",
                                                "OnInterstitialDisplayed: ",   "OnInterstitialAdFailedToDisplay: ",
                                                "OnInterstitialClicked: ",     "OnInterstitialHidden: ",
                                                "OnInterstitialRevenuePaid: ", ""};
constexpr CallbackLines kAppOpenLines{
    "OnAppOpenAdLoaded: ",  "OnAppOpenAdLoadFailed: ", "OnAppOpenAdDisplayed: ",   "OnAppOpenAdFailedToDisplay: ",
    "OnAppOpenAdClicked: ", "OnAppOpenAdHidden: ",     "OnAppOpenAdRevenuePaid: ", ""};

// The rows are filled by position and the trailing switches carry no names here, so a field added
// to or moved in FullScreenUnitRow must be matched in all five rows.
const FullScreenUnitRow kRewarded{sdk::AdKind::Rewarded,
                                  AdFormatName::RewardedVideo,
                                  "UnitRewardedVideoAd",
                                  "[UNITREWARDEDAD] Attempt to initialize ad: ",
                                  "[UNITREWARDEDAD] Initializing ad: ",
                                  "Rewarded Video ID is invalid",
                                  &kRewardedLines,
                                  "{0}",
                                  Bid::AnyUnit,
                                  true,
                                  true,
                                  false,
                                  true,
                                  false};

// With this bid policy only the unit that equals the configured InterstitialID bids; StartLoad
// makes the comparison.
const FullScreenUnitRow kInterstitial{sdk::AdKind::Interstitial,
                                      AdFormatName::Interstitial,
                                      "UnitInterstitialAd",
                                      "[UNITINTERSTITIALAD] Attempt to initialize ad: ",
                                      "[UNITINTERSTITIALAD] Initializing ad: ",
                                      "[UNITINTERAD] Interstitial ID is invalid",
                                      &kUnitInterstitialLines,
                                      "[UNITINTERAD] {0}",
                                      Bid::DefaultUnitOnly,
                                      true,
                                      true,
                                      true,
                                      true,
                                      false};

// The null start lines make Initialize log nothing for this row, and Bid::Never sends its loads
// straight to the SDK.
const FullScreenUnitRow kAppOpen{sdk::AdKind::AppOpen,
                                 AdFormatName::AppOpen,
                                 "AppOpenAd",
                                 nullptr,
                                 nullptr,
                                 "App Open ID is invalid",
                                 &kAppOpenLines,
                                 "{0}",
                                 Bid::Never,
                                 false,
                                 false,
                                 false,
                                 true,
                                 false};

const FullScreenUnitRow kPlainRewarded{sdk::AdKind::Rewarded,
                                       AdFormatName::RewardedVideo,
                                       "RewardedVideoAd",
                                       "[REWARDEDAD] Attempt to initialize ad",
                                       "[REWARDEDAD] Initializing ad",
                                       "Rewarded Video ID is invalid",
                                       &kRewardedLines,
                                       "{0}",
                                       Bid::AnyUnit,
                                       false,
                                       true,
                                       false,
                                       false,
                                       true};

const FullScreenUnitRow kPlainInterstitial{sdk::AdKind::Interstitial,
                                           AdFormatName::Interstitial,
                                           "InterstitialAd",
                                           "[INTERSTITIALAD] Attempt to initialize ad",
                                           "[INTERSTITIALAD] Initializing ad",
                                           "Interstitial ID is invalid",
                                           &kPlainInterstitialLines,
                                           "{0}",
                                           Bid::AnyUnit,
                                           false,
                                           true,
                                           false,
                                           false,
                                           true};

Logger& Log() { return ApplovinMediationService::Log(); }
const ApplovinMediationServiceConfig& Config() { return ApplovinMediationService::Config(); }

/// The callbacks a unit handles, in the order of its CallbackLines.
constexpr Kind kLineOrder[] = {Kind::Loaded,  Kind::LoadFailed, Kind::Displayed,   Kind::DisplayFailed,
                               Kind::Clicked, Kind::Hidden,     Kind::RevenuePaid, Kind::RewardReceived};

// Gives the position in both kLineOrder and CallbackLines, so the two orders must stay equal:
// Hidden gives 5, which is "OnRewardedAdHidden: " in the rewarded lines. A kind that is not listed
// gives -1, and Handle drops it.
int LineIndex(Kind kind) {
  const auto* found = std::find(std::begin(kLineOrder), std::end(kLineOrder), kind);
  return found == std::end(kLineOrder) ? -1 : static_cast<int>(found - std::begin(kLineOrder));
}

}  // namespace

// Text of nothing but whitespace becomes empty, which Load then rejects as an invalid unit. For "
// ab " the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2 characters remain.
std::string TrimUnit(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

FullScreenUnitAd::FullScreenUnitAd(const FullScreenUnitRow& row) : row_(row), extraParameters_(MakeExtraParameters()) {}

// Asks the SDK each time instead of keeping a flag. The order matters: IsReady is reached only
// with a non-empty unit and an initialized SDK.
bool FullScreenUnitAd::IsLoaded() const {
  const std::string unit = Unit();
  const sdk::Applovin& applovin = sdk::Applovin::Get();
  return !unit.empty() && applovin.IsInitialized() && applovin.IsReady(row_.kind, unit);
}

void FullScreenUnitAd::Initialize() {
  if (row_.attemptLine) {
    const std::string unit = row_.initNamesUnit ? Unit() : std::string();
    Log().Info(row_.attemptLine + unit);
    if (initialized_) return;
    Log().Info(row_.initializingLine + unit);
  }
  initialized_ = true;
  // One handler for every callback of the format; the unit check runs where the SDK calls, the rest on the main thread.
  sdk::Applovin::Get().Subscribe(row_.kind, [this](const sdk::AdCallback& callback) {
    // Units of one kind each subscribe to the same callbacks, so without this check a unit would
    // take another unit's load or close for its own.
    if (row_.filtersUnit && callback.adUnit != Unit()) return;
    // The callback is copied because Handle runs later. The lambda holds a plain `this`, so the
    // unit object must outlive its subscription and the queued calls.
    MainThreadDispatcher::Enqueue([this, callback] { Handle(callback); });
  });
}

void FullScreenUnitAd::Load() {
  const std::string unit = Unit();
  if (row_.tracesLoads) Log().Debug("[UNITINTERAD] Load requested for " + unit);
  // Checked first, so a blocked call leaves the records, the flags and the SDK untouched.
  if (gate_.Holds()) {
    if (row_.tracesLoads) Log().Debug("[UNITINTERAD] Load blocked for " + unit);
    return;
  }
  // isLoading_ also covers the time a bid is pending, when the SDK has not yet been asked to load
  // and IsLoaded alone would let a second load start.
  if (IsLoaded() || isLoading_) {
    if (row_.tracesLoads)
      Log().Debug("[UNITINTERAD] IsLoading: {0}, IsLoaded: {1} {2}", isLoading_ ? "True" : "False",
                  IsLoaded() ? "True" : "False", unit);
    return;
  }
  if (unit.empty()) {
    Log().Error(row_.invalidUnitLine);
    return;
  }
  if (row_.tracesLoads) Log().Debug("[UNITINTERAD] Starting load for " + unit);
  records_.Renew(unit, row_.format);
  StartLoad(unit);
  // Raised before the flag is set: its handlers still read not loading.
  events_.LoadedStatusChanged.Raise();
  // Handle clears this on Loaded or LoadFailed, whichever ends the load.
  isLoading_ = true;
}

// Bidding needs the row's policy, the adapter switch and the format's own switch together. Under
// DefaultUnitOnly with InterstitialID "A", unit "A" bids while unit "B" loads directly.
void FullScreenUnitAd::StartLoad(const std::string& unit) {
  const ApplovinMediationServiceConfig& config = Config();
  // App open units count as not rewarded and so read the interstitial switch, but Bid::Never rules
  // them out in the condition below.
  const bool rewarded = row_.kind == sdk::AdKind::Rewarded;
  const bool formatBids = rewarded ? config.AmazonRewardedVideoEnabled : config.AmazonInterstitialEnabled;
  const bool bids = row_.bid != Bid::Never && config.AmazonAdapterEnabled && formatBids &&
                    (row_.bid == Bid::AnyUnit || unit == config.InterstitialID());
  if (!bids) {
    sdk::Applovin::Get().Load(row_.kind, unit);
    return;
  }
  Bid(unit, rewarded ? config.AmazonRewardedVideoId() : config.AmazonInterstitialId());
}

void FullScreenUnitAd::Bid(const std::string& unit, const std::string& slot) {
  // Only the first load of a unit object bids, whatever that bid's outcome.
  if (amazonRequest_) {
    sdk::Applovin::Get().Load(row_.kind, unit);
    return;
  }
  // Keeping the request in the member holds a reference to it while its answer is pending, and
  // marks this object as having bid.
  amazonRequest_ = NewVideoBid(slot);
  const sdk::AdKind kind = row_.kind;
  // The continuation captures the kind and unit by value and not `this`, so the load does not
  // depend on this object once the answer arrives. With loadsInBidAnswer it runs on the answer's
  // thread, otherwise from the main-thread queue.
  StartBid(
      *amazonRequest_, kind, unit, [kind, unit] { sdk::Applovin::Get().Load(kind, unit); }, row_.loadsInBidAnswer);
}

// Readiness is not checked here; the request goes to the SDK as it is, so callers ask IsLoaded
// first.
void FullScreenUnitAd::Show(const std::optional<std::string>& adTag) {
  const std::string unit = Unit();
  if (row_.tracesLoads) Log().Debug("[UNITINTERAD] Request interstitial show: " + unit);
  // Cleared so that a reward from an earlier show cannot count for this one.
  watched_ = false;
  sdk::Applovin::Get().Show(row_.kind, unit, adTag, ToJson(extraParameters_));
}

// The load runs only when the gate's answer asks for it, and then goes through all of Load's
// checks again.
void FullScreenUnitAd::Unblock() {
  if (gate_.Unblock()) Load();
}

// The error is written before the event is raised, so its handlers receive the filled record.
// Handle calls this after FailedToLoad or FailedToShow, whose handlers therefore run before the
// error is recorded.
void FullScreenUnitAd::Failed(const sdk::AdCallback& callback, AdOpError operation) {
  records_.Fail(Unit(), row_.format, operation, callback.error.code);
  events_.ErrorDataObtained.Raise(records_.data, records_.error);
}

void FullScreenUnitAd::Handle(const sdk::AdCallback& callback) {
  const int line = LineIndex(callback.kind);
  // Must come before the table lookups below, which would otherwise be indexed with -1.
  if (line < 0) return;
  const bool failure = callback.kind == Kind::LoadFailed || callback.kind == Kind::DisplayFailed;
  if (failure) {
    Log().Error((*row_.callbackLines)[line] + callback.adUnit);
    Log().Error(callback.error.ToString());
  } else {
    Log().Debug((*row_.callbackLines)[line] + callback.adUnit);
  }
  switch (callback.kind) {
    case Kind::Loaded:
      Log().Debug(row_.infoLine, callback.info.ToString());
      // Flag and revenue are set before any event, so handlers of Loaded already find the load
      // finished and this ad's revenue in place.
      isLoading_ = false;
      revenue_ = callback.info.revenue;
      events_.Loaded.Raise();
      events_.LoadedStatusChanged.Raise();
      // The record is filled after the two events above; handlers that need the ad's details
      // should use AdDataObtained, not Loaded.
      FillRecord(records_.Ensure(Unit(), row_.format), callback.info, row_.fillsNetworkPlacement);
      events_.AdDataObtained.Raise(records_.data);
      break;
    case Kind::LoadFailed:
      // Cleared before the event, so a handler that calls Load again is not turned away as still
      // loading.
      isLoading_ = false;
      events_.FailedToLoad.Raise();
      Failed(callback, AdOpError::Load);
      break;
    case Kind::Displayed:
      isShowing_ = true;
      lastShown_ = UtcNow().ToLocal();
      events_.Shown.Raise();
      break;
    case Kind::DisplayFailed:
      isShowing_ = false;
      events_.FailedToShow.Raise();
      Failed(callback, AdOpError::Display);
      break;
    case Kind::Clicked:
      events_.Clicked.Raise();
      break;
    case Kind::Hidden:
      isShowing_ = false;
      // Interstitial and app open units report true on every close. A rewarded unit reports true
      // only if RewardReceived was handled since Show: Show sets watched_ to false, the reward
      // sets it to true, and Hidden raises Closed(true) and resets it.
      events_.Closed.Raise(row_.kind == sdk::AdKind::Rewarded ? watched_ : true);
      watched_ = false;
      break;
    case Kind::RewardReceived:
      Log().Debug(callback.reward.ToString());
      watched_ = true;
      break;
    case Kind::RevenuePaid:
      // Ensure comes first because the next line dereferences the revenue record. The paid amount
      // goes to that record only; revenue_ keeps the figure reported at load.
      records_.Ensure(Unit(), row_.format);
      records_.revenue->SetRevenue(callback.info.revenue);
      events_.RevenueDataObtained.Raise(records_.data, records_.revenue);
      break;
    // Not reached at present, since LineIndex lets through only the kinds handled above; a kind
    // added to kLineOrder needs its own case.
    default:
      break;
  }
}

// The ID is trimmed once here, so stray spaces in the list of units cannot break the match with
// the callbacks' adUnit.
UnitRewardedVideoAd::UnitRewardedVideoAd(const std::string& adUnitId)
    : FullScreenUnitAd(kRewarded), unit_(TrimUnit(adUnitId)) {}

UnitInterstitialAd::UnitInterstitialAd(const std::string& adUnitId)
    : FullScreenUnitAd(kInterstitial), unit_(TrimUnit(adUnitId)) {}

void UnitInterstitialAd::BlockLoad() {
  Log().Debug("[UNITINTERAD] Block loading " + unit_);
  Block();
}

// Can start a load at once, through Unblock.
void UnitInterstitialAd::UnblockLoad() {
  Log().Debug("[UNITINTERAD] Unblock loading " + unit_);
  Unblock();
}

AppOpenAd::AppOpenAd() : FullScreenUnitAd(kAppOpen) {}

// Read from the configuration at each call instead of stored, so a changed ID applies from the
// next call on.
std::string AppOpenAd::Unit() const { return Config().AppOpenID(); }

interstitials::InterstitialAd::InterstitialAd() : FullScreenUnitAd(kPlainInterstitial) {}

// The same ID that StartLoad compares with under DefaultUnitOnly.
std::string interstitials::InterstitialAd::Unit() const { return Config().InterstitialID(); }

rewarded_videos::RewardedVideoAd::RewardedVideoAd() : FullScreenUnitAd(kPlainRewarded) {}

std::string rewarded_videos::RewardedVideoAd::Unit() const { return Config().RewardedVideoID(); }

}  // namespace tessarel::applovin
