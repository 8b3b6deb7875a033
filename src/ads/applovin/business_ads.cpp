/*
 * Runs the service's ad formats by handing each call to one current ad, whose events an EventRelay
 * re-raises on the strategy's own events. The full-screen strategies fix that ad in their
 * constructors; the banner may replace it while running. A first Load() on a fast banner opens a
 * phase that blocks the other formats, and Shown, a time-out or Destroy() ends it. After Shown or
 * a time-out, the banner either switches to the multi banner at once or keeps the fast one until
 * the default banner has loaded. Every strategy's LoadGate remembers a load asked for while it is
 * blocked and replays it on unblocking.
 */
#include "ads/applovin/business_ads.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/ad_text.h"
#include "ads/applovin/applovin_mediation_service.h"

namespace tessarel::applovin {

namespace {

Logger& Log() { return ApplovinMediationService::Log(); }
const ApplovinMediationServiceConfig& Config() { return ApplovinMediationService::Config(); }

}  // namespace

// Full-screen strategies.

namespace {

// BusinessFullScreenAd keeps a reference to its row, not a copy, so a row must outlive every
// strategy built on it; namespace scope ensures that.
const BusinessRow kInterstitialRow{"[INTERBUSINESS] Initialize current",
                                   "[INTERBUSINESS] Load current",
                                   "[INTERBUSINESS] Load is blocked, will load once unblocked...",
                                   "[INTERBUSINESS] Show current",
                                   "[INTERBUSINESS] Block loading",
                                   "[INTERBUSINESS] Unblock loading",
                                   "[INTERBUSINESS] Load was requested while blocked, will load now...",
                                   false};

const BusinessRow kRewardedRow{
    "[REWARDEDBUSINESS] Init request for ad {0}",
    "[REWARDEDBUSINESS] Load request for ad {0}",
    nullptr,
    "[REWARDEDBUSINESS] Show request for ad {0}",
    "[REWARDEDBUSINESS] Loading is blocked! Any load request will be carried out when unblocked",
    "[REWARDEDBUSINESS] Loading is no longer blocked!",
    "[REWARDEDBUSINESS] Load was requested while blocked, load now...",
    true};

}  // namespace

// Only stores the address: the derived class owns the ad. Each derived constructor must call this
// before anything else uses the strategy, because the accessors and Line() dereference current_
// without a check.
void BusinessFullScreenAd::Adopt(IAdFullScreen& current) {
  current_ = &current;
  relay_.Attach(current.Events());
}

void BusinessFullScreenAd::Line(const char* text) const { Log().Debug(text, current_->ToString()); }

void BusinessFullScreenAd::Initialize() {
  Line(row_.initLine);
  current_->Initialize();
}

void BusinessFullScreenAd::Load() {
  // Holds() also records the request, so asking it is what makes a later UnblockLoad() run the
  // load. The null check is for rows without a held line.
  if (gate_.Holds()) {
    if (row_.heldLine) Line(row_.heldLine);
    return;
  }
  Line(row_.loadLine);
  current_->Load();
}

void BusinessFullScreenAd::Show(const std::optional<std::string>& adTag) {
  Line(row_.showLine);
  // Interstitials have always gone out without their placement tag.
  current_->Show(row_.passesTag ? adTag : std::nullopt);
}

void BusinessFullScreenAd::BlockLoad() {
  Line(row_.blockLine);
  gate_.Block();
}

void BusinessFullScreenAd::UnblockLoad() {
  // The gate has to open before Load() is called below, or Load() would be held and remembered
  // again. Three loads asked for while blocked give one load here.
  const bool requested = gate_.Unblock();
  Line(row_.unblockLine);
  if (!requested) return;
  Line(row_.requestedLine);
  Load();
}

BusinessInterstitialAd::BusinessInterstitialAd() : BusinessFullScreenAd(kInterstitialRow) {
  const ApplovinMediationServiceConfig& config = Config();
  if (config.UseInterstitialRevenueOptimization()) {
    Log().Debug("[INTERBUSINESS] Select multi ad");
    ad_ = std::make_unique<MultiInterstitialAd>(config.InterstitialAdUnitIds());
  } else {
    Log().Debug("[INTERBUSINESS] Select default ad");
    ad_ = std::make_unique<UnitInterstitialAd>(config.InterstitialID());
  }
  // The hooks are set before Adopt() subscribes to the ad, so no event can pass the relay without
  // its log line.
  relay_.beforeFailedToLoad = [] { Log().Debug("[INTERBUSINESS] OnFailedToLoad"); };
  relay_.beforeLoaded = [] { Log().Debug("[INTERBUSINESS] OnLoaded"); };
  Adopt(*ad_);
}

// The ad that is not adopted is only constructed: this strategy never initializes, loads or
// listens to it. The switch is read once, so a later change of the configuration does not move an
// existing strategy to the other ad.
BusinessRewardedVideoAd::BusinessRewardedVideoAd() : BusinessFullScreenAd(kRewardedRow) {
  const ApplovinMediationServiceConfig& config = Config();
  multiAd_ = std::make_unique<MultiRewardedVideoAd>(config.RewardedVideoAdUnitIds());
  defaultAd_ = std::make_unique<UnitRewardedVideoAd>(config.RewardedVideoID());
  if (config.UseRewardedVideoRevenueOptimization())
    Adopt(*multiAd_);
  else
    Adopt(*defaultAd_);
}

// Banner strategy.

BusinessBannerAd::BusinessBannerAd() : relay_(events_, false) {
  const ApplovinMediationServiceConfig& config = Config();
  // Both unit banners must exist before the multi banner is built, because its constructor looks
  // at them and takes one that is already showing as its first selection.
  defaultBanner_ = &UnitBannerAd::New(config.BannerID());
  fastBanner_ = &UnitBannerAd::New(config.FastBannerId());
  multiBanner_ = std::make_unique<MultipleBannerAd>(config.BannerAdUnitIds(),
                                                    std::vector<UnitBannerAd*>{fastBanner_, defaultBanner_});
  const bool listed = config.androidBannerAdUnitIds && !config.androidBannerAdUnitIds->empty();
  // The order is fast, multi, default, and each of the first two needs both its switch and a
  // usable id. For example, fast on with an empty id, optimization on and two listed ids gives the
  // multi banner; with no listed ids it gives the default one.
  if (config.UseFastBanner() && !config.FastBannerId().empty()) {
    current_ = fastBanner_;
    Log().Debug("[BANNERBUSINESS] Set FAST BANNER as current banner");
  } else if (config.UseBannerRevenueOptimization() && listed) {
    current_ = multiBanner_.get();
    Log().Debug("[BANNERBUSINESS] Set MULTI BANNER as current banner");
  } else {
    current_ = defaultBanner_;
    Log().Debug("[BANNERBUSINESS] Set DEFAULT BANNER as current banner");
  }
  // The callbacks are kept as members because the same object that is given to Add() or
  // StartListeningForTimeout() is handed over again later to unsubscribe.
  continueAfterFastBanner_ = Callback<>([this] { OnContinueAfterFastBanner(); });
  multiLoadedAfterFast_ = Callback<>([this] { MultiBannerOnLoadedAfterFastBanner(); });
  defaultLoadedAfterFast_ = Callback<>([this] { DefaultBannerOnLoadedAfterFastBanner(); });
  fastBannerTimeout_ = TimeoutManager::TimeoutCallback([this] { OnFastBannerTimeout(); });
}

std::string BusinessBannerAd::Which() const {
  return fmt::format("fast: {}, multi: {}, default: {}", AdText::Flag(current_ == fastBanner_),
                     AdText::Flag(current_ == multiBanner_.get()), AdText::Flag(current_ == defaultBanner_));
}

void BusinessBannerAd::Forward(IAdPartialScreen& banner) { relay_.Attach(banner.Events()); }
void BusinessBannerAd::Unforward(IAdPartialScreen& banner) { relay_.Detach(banner.Events()); }

void BusinessBannerAd::Initialize() {
  Log().Debug("[BANNERBUSINESS] Initialize all banners");
  // Only the current banner is initialized and forwarded. The multi or default banner that follows
  // a fast phase gets both steps when its turn comes.
  current_->Initialize();
  Forward(*current_);
  Log().Debug("[BANNERBUSINESS] Registered events to current banner");
}

void BusinessBannerAd::Load() {
  // The gate is asked first on purpose: a load requested while blocked is remembered even if the
  // current banner is loading or loaded at that moment. These conditions are then checked again
  // when the load is replayed.
  if (gate_.Holds() || current_->IsLoading() || current_->IsLoaded()) return;
  // After the fast phase the default banner is on its way; a retry loads it, and opens no second phase.
  if (defaultPending_) {
    defaultBanner_->Load();
    return;
  }
  if (current_ != fastBanner_) {
    Log().Debug("[BANNERBUSINESS] Load request made! Current banner is not fast banner");
    current_->Load();
    return;
  }
  // A retry inside the running phase reloads the fast banner; the continuation and time-out are armed once a phase.
  if (fastPhase_) {
    fastBanner_->Load();
    return;
  }
  StartFastPhase();
}

void BusinessBannerAd::StartFastPhase() {
  Log().Debug("[BANNERBUSINESS] Load request made! Current banner is fast banner. Blocking loading of other ad types");
  // Set before loading, because OnContinueAfterFastBanner() does nothing without it and a repeated
  // Load() relies on it to take the retry branch. Shown, not Loaded, is the event that ends the
  // phase.
  fastPhase_ = true;
  fastBanner_->Events().Shown.Add(continueAfterFastBanner_);
  fastBanner_->Load();
  ForEachOtherFormat(&IApplovinAd::BlockLoad);
  const ApplovinMediationServiceConfig& config = Config();
  TimeoutManager* timeouts = TimeoutManager::Instance();
  // With the time-out disabled or no TimeoutManager, only the fast banner's Shown event or
  // Destroy() releases the other formats.
  if (config.FastBannerTimeoutEnabled() && timeouts) {
    timeouts->CreateContext(FastBannerTimeoutContext, config.FastBannerTimeout());
    timeouts->StartListeningForTimeout(FastBannerTimeoutContext, fastBannerTimeout_);
  }
}

// Applies BlockLoad or UnblockLoad to the interstitial, rewarded video, app open and MREC ads. The
// dynamic_cast yields null both for a format that is absent and for one that is not an
// IApplovinAd, so either is skipped.
void BusinessBannerAd::ForEachOtherFormat(void (IApplovinAd::*operation)()) {
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  for (IAd* ad : {static_cast<IAd*>(service.Interstitial()), static_cast<IAd*>(service.RewardedVideo()),
                  static_cast<IAd*>(service.AppOpen()), static_cast<IAd*>(service.Mrec())}) {
    if (auto* blockable = dynamic_cast<IApplovinAd*>(ad)) (blockable->*operation)();
  }
}

void BusinessBannerAd::OnFastBannerTimeout() {
  Log().Debug("[BANNERBUSINESS] Fast banner timeout! Continue normally");
  OnContinueAfterFastBanner();
}

void BusinessBannerAd::OnContinueAfterFastBanner() {
  // Shown and the time-out both lead here, and whichever comes second finds the phase over and
  // returns. Without this check the other formats would be unblocked twice and the follow-up
  // banner started twice.
  if (!fastPhase_) return;
  fastPhase_ = false;
  fastBanner_->Events().Shown.Remove(continueAfterFastBanner_);
  if (TimeoutManager* timeouts = TimeoutManager::Instance())
    timeouts->StopListeningForTimeout(FastBannerTimeoutContext, fastBannerTimeout_);
  // Loads that the other formats were asked for during the phase start now, before the next banner
  // is set up.
  ForEachOtherFormat(&IApplovinAd::UnblockLoad);
  Log().Debug("[BANNERBUSINESS] Fast banner loaded or timed out, unblocking other ad types");
  // If fast and default are the same object there is nothing to move to, and the fast banner
  // simply stays current.
  if (Config().UseBannerRevenueOptimization()) {
    SwitchToMultiBanner();
  } else if (fastBanner_ != defaultBanner_) {
    StartDefaultBanner();
  }
}

void BusinessBannerAd::SwitchToMultiBanner() {
  // Must come before current_ changes, since it detaches whatever current_ points to. From here on
  // the fast banner no longer reports through this strategy directly.
  Unforward(*current_);
  Log().Debug("[BANNERBUSINESS] Unregister current banner ({0})", Which());
  current_ = multiBanner_.get();
  Log().Debug("[BANNERBUSINESS] Switch to mutli banner");
  Forward(*multiBanner_);
  Log().Debug("[BANNERBUSINESS] Register multi banner");
  multiBanner_->Initialize();
  Log().Debug("[BANNERBUSINESS] Initialize multi banner");
  const GarvikConfig* garvik = Garvik::Config();
  // A multi banner that is already loaded is shown at once if automatic showing is on. Otherwise
  // the decision waits for its Loaded event, and the flag keeps whether the fast banner was on
  // screen at the moment of the switch.
  if (multiBanner_->IsLoaded() && garvik && garvik->AutoShowBannerAfterLoad) {
    multiBanner_->Show(adTag_);
  } else {
    showMultiBannerAfterFastBanner_ = fastBanner_->IsShowing();
    multiBanner_->Events().Loaded.Add(multiLoadedAfterFast_);
  }
  multiBanner_->Load();
  Log().Debug("[BANNERBUSINESS] Multi banner load request.");
}

// Unlike the multi path, current_ stays on the fast banner until the default one has loaded, so
// Show() and Hide() still act on the fast banner meanwhile. Both banners are forwarded during that
// time.
void BusinessBannerAd::StartDefaultBanner() {
  defaultPending_ = true;
  Forward(*defaultBanner_);
  Log().Debug("[BANNERBUSINESS] Register default banner");
  defaultBanner_->Initialize();
  Log().Debug("[BANNERBUSINESS] Initialize default banner");
  // After the forwarding handler, so that the module hears the default banner's Loaded before the switch.
  defaultBanner_->Events().Loaded.Add(defaultLoadedAfterFast_);
  defaultBanner_->Load();
  Log().Debug("[BANNERBUSINESS] Default banner load request.");
}

void BusinessBannerAd::MultiBannerOnLoadedAfterFastBanner() {
  // Runs once per switch. If it stayed subscribed, each later load of a member could show the
  // banner again, even after a Hide().
  multiBanner_->Events().Loaded.Remove(multiLoadedAfterFast_);
  const GarvikConfig* garvik = Garvik::Config();
  if (!showMultiBannerAfterFastBanner_ && !(garvik && garvik->AutoShowBannerAfterLoad)) return;
  // Uses the tag of the last Show() request, including one made while the fast banner was current.
  current_->Show(adTag_);
  Log().Debug("[BANNERBUSINESS] Show current banner ({0})", Which());
  showMultiBannerAfterFastBanner_ = false;
}

void BusinessBannerAd::DefaultBannerOnLoadedAfterFastBanner() {
  defaultBanner_->Events().Loaded.Remove(defaultLoadedAfterFast_);
  defaultPending_ = false;
  // The fast banner is detached before it is hidden and disposed of, so the events of its removal
  // are not passed on as this banner's. The default banner needs no attaching here:
  // StartDefaultBanner() has done it.
  Unforward(*current_);
  Log().Debug("[BANNERBUSINESS] Unregister current banner ({0})", Which());
  // Read before Hide(), as it decides at the end whether the default banner takes the place on
  // screen or just becomes current.
  const bool wasShowing = current_->IsShowing();
  if (wasShowing) current_->Hide();
  fastBanner_->Dispose();
  Log().Debug("[BANNERBUSINESS] Dispose current banner ({0})", Which());
  current_ = defaultBanner_;
  Log().Debug("[BANNERBUSINESS] Switch to default banner");
  if (!wasShowing) return;
  current_->Show(std::nullopt);
  Log().Debug("[BANNERBUSINESS] Show current banner ({0})", Which());
}

void BusinessBannerAd::Show(const std::optional<std::string>& adTag) {
  Log().Debug("[BANNERBUSINESS] Request to show current banner with tag " + adTag.value_or(""));
  adTag_ = adTag;
  current_->Show(adTag);
}

void BusinessBannerAd::Hide() {
  Log().Debug("[BANNERBUSINESS] Request to hide current banner");
  current_->Hide();
}

void BusinessBannerAd::Destroy() {
  // Gaining no-ads ends a running fast phase: the other formats are let go and no banner follows.
  if (fastPhase_) {
    fastPhase_ = false;
    fastBanner_->Events().Shown.Remove(continueAfterFastBanner_);
    if (TimeoutManager* timeouts = TimeoutManager::Instance())
      timeouts->StopListeningForTimeout(FastBannerTimeoutContext, fastBannerTimeout_);
    ForEachOtherFormat(&IApplovinAd::UnblockLoad);
  }
  defaultPending_ = false;
  // A banner that finishes loading after this point must not trigger a switch or a show. Both
  // removals run whether or not the handlers were added, so they rely on Remove() accepting an
  // absent callback.
  defaultBanner_->Events().Loaded.Remove(defaultLoadedAfterFast_);
  multiBanner_->Events().Loaded.Remove(multiLoadedAfterFast_);
  fastBanner_->Destroy();
  defaultBanner_->Destroy();
  multiBanner_->Destroy();
  // Detached after the Destroy() calls, so that events raised by those calls are still passed on
  // for banners that were being forwarded.
  Unforward(*fastBanner_);
  Unforward(*multiBanner_);
  Unforward(*defaultBanner_);
}

void BusinessBannerAd::Dispose() {
  fastBanner_->Dispose();
  defaultBanner_->Dispose();
  multiBanner_->Dispose();
  Unforward(*fastBanner_);
  Unforward(*multiBanner_);
  Unforward(*defaultBanner_);
}

void BusinessBannerAd::BlockLoad() {
  gate_.Block();
  Log().Debug("[BANNERBUSINESS] Loading is blocked! Any load request will be carried out when unblocked");
}

void BusinessBannerAd::UnblockLoad() {
  // The replay goes through the full Load(), so it may open the fast phase, retry a banner or do
  // nothing if the current one is already loaded.
  const bool requested = gate_.Unblock();
  Log().Debug("[BANNERBUSINESS] Loading is no longer blocked!");
  if (!requested) return;
  Log().Debug("[BANNERBUSINESS] Load was requested while blocked, load now...");
  Load();
}

}  // namespace tessarel::applovin
