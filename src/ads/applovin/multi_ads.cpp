/*
 * Drives several ad units of one format as a single ad and picks by revenue which one is
 * displayed. The full-screen version loads its first member alone, asks all of them once that one
 * has loaded or timed out, and chooses anew at every Show(). The banner version chooses in a
 * polling routine started by Initialize() and swaps the visible banner itself. In both, a unit
 * that has had its turn for longer than a configured interval gives way to another loaded one,
 * even one that earns less.
 */
#include "ads/applovin/multi_ads.h"

#include <algorithm>
#include <limits>

#include "ads/ad_text.h"
#include "ads/applovin/applovin_mediation_service.h"
#include "core/services/routine_manager.h"
#include "core/time/utc_clock.h"

namespace tessarel::applovin {

namespace {

Logger& Log() { return ApplovinMediationService::Log(); }
const ApplovinMediationServiceConfig& Config() { return ApplovinMediationService::Config(); }

DateTime LocalNow() { return UtcNow().ToLocal(); }

double SecondsSince(const std::optional<DateTime>& moment) {
  // Never displayed counts as overdue.
  if (!moment) return std::numeric_limits<double>::infinity();
  // Subtracts raw ticks, so the moment must be local time like LocalNow(). The conversion to
  // double comes before the division and keeps fractions of a second.
  return static_cast<double>(LocalNow().ticks - moment->ticks) / DateTime::kTicksPerSecond;
}

// The two flags are on for interstitials and off for rewarded videos: they turn on the extra log
// lines and limit the relay to the selected member's events.
const MultiFullScreenRow kInterstitialRow{"[MULTIINTERAD]",
                                          "Interstitial",
                                          "interstitial",
                                          "[MULTIINTERAD] Initialize interstitials",
                                          "[MULTIINTERAD] First interstitial timeout. Continue...",
                                          MultiInterstitialAd::FirstInterstitialTimeoutContext,
                                          true,
                                          true};

const MultiFullScreenRow kRewardedRow{"[MULTIREWARDEDAD]",
                                      "Rewarded Video",
                                      "rewarded video",
                                      "[MULTIREWARDEDAD] Initialize rewarded ads",
                                      "[MULTIREWARDEDAD] First rewarded video timeout. Continue...",
                                      MultiRewardedVideoAd::FirstRewardedVideoTimeoutContext,
                                      false,
                                      false};

// Makes one member per id in the given order, repeated or empty ids included. The order matters:
// the first member is the initial selection and the one that is loaded first.
template <class TUnit>
std::vector<std::unique_ptr<FullScreenUnitAd>> MakeMembers(const std::vector<std::string>& ids) {
  std::vector<std::unique_ptr<FullScreenUnitAd>> members;
  members.reserve(ids.size());
  for (const auto& id : ids) members.push_back(std::make_unique<TUnit>(id));
  return members;
}

}  // namespace

// Full-screen.

MultiFullScreenAd::MultiFullScreenAd(const MultiFullScreenRow& row,
                                     std::vector<std::unique_ptr<FullScreenUnitAd>> members)
    : row_(row), relay_(events_), members_(std::move(members)) {
  // Null only when there are no members; later code relies on that and checks it before use.
  selected_ = members_.empty() ? nullptr : members_.front().get();
  continueAfterFirstAd_ = Callback<>([this] { ContinueAfterFirstAd(); });
  firstAdTimeout_ = TimeoutManager::TimeoutCallback([this] { FirstAdTimeout(); });
  if (row_.verbose) relay_.beforeFailedToLoad = [] { Log().Debug("[MULTIINTERAD] OnFailedToLoad"); };
  // The shown member, and any other that is neither loaded nor loading, loads again after a close.
  relay_.beforeClosed = [this] {
    if (AutoLoadAfterClose()) Load();
  };
  // Interstitials listen to their selected member from construction on. Rewarded videos attach to
  // all their members in Initialize() instead.
  if (row_.relaysSelectedOnly && selected_) relay_.Attach(selected_->Events());
}

// Only the two concrete unit types can tell their id; for another type the result is empty, and
// Enabled() then does not count that member.
std::string MultiFullScreenAd::UnitOf(const FullScreenUnitAd& ad) {
  if (const auto* rewarded = dynamic_cast<const UnitRewardedVideoAd*>(&ad)) return rewarded->AdUnitId();
  if (const auto* interstitial = dynamic_cast<const UnitInterstitialAd*>(&ad)) return interstitial->AdUnitId();
  return {};
}

bool MultiFullScreenAd::Enabled() const {
  return std::any_of(members_.begin(), members_.end(), [](const auto& m) { return !UnitOf(*m).empty(); });
}
bool MultiFullScreenAd::IsLoaded() const {
  return std::any_of(members_.begin(), members_.end(), [](const auto& m) { return m->IsLoaded(); });
}
bool MultiFullScreenAd::IsLoading() const {
  return std::any_of(members_.begin(), members_.end(), [](const auto& m) { return m->IsLoading(); });
}
bool MultiFullScreenAd::IsShowing() const {
  return std::any_of(members_.begin(), members_.end(), [](const auto& m) { return m->IsShowing(); });
}

void MultiFullScreenAd::Initialize() {
  Log().Debug(row_.initLine);
  for (const auto& member : members_) {
    member->Initialize();
    if (!row_.relaysSelectedOnly) relay_.Attach(member->Events());
  }
  firstAd_ = row_.relaysSelectedOnly ? selected_ : (members_.empty() ? nullptr : members_.front().get());
  if (!firstAd_) return;
  // Subscribed before the load is started, so a Loaded event raised during the call is heard too.
  firstAd_->Events().Loaded.Add(continueAfterFirstAd_);
  if (row_.verbose) Log().Debug("[MULTIINTERAD] Load request to " + UnitOf(*firstAd_) + " as first ad!");
  // Straight to the member: the object's own block does not hold the first load.
  firstAd_->Load();
  // With no time-out configured, the other members wait until the first one reports Loaded or
  // someone calls Load().
  if (!UseFirstTimeout()) return;
  TimeoutManager* timeouts = TimeoutManager::Instance();
  if (!timeouts) return;
  timeouts->CreateContext(row_.timeoutContext, FirstTimeout());
  timeouts->StartListeningForTimeout(row_.timeoutContext, firstAdTimeout_);
}

void MultiFullScreenAd::FirstAdTimeout() {
  Log().Debug(row_.timeoutLine);
  ContinueAfterFirstAd();
}

void MultiFullScreenAd::ContinueAfterFirstAd() {
  Log().Debug(Line("Continue after first ad..."));
  if (!firstAd_) return;
  // Taken off before loading goes on; otherwise every later load of the first member would set off
  // a load of the whole group.
  firstAd_->Events().Loaded.Remove(continueAfterFirstAd_);
  if (TimeoutManager* timeouts = TimeoutManager::Instance())
    timeouts->StopListeningForTimeout(row_.timeoutContext, firstAdTimeout_);
  // This goes through the gate, unlike the first load. If loading is blocked at this moment, the
  // request for the whole group is remembered and runs in UnblockLoad().
  Load();
}

void MultiFullScreenAd::Load() {
  if (gate_.Holds()) {
    if (row_.verbose) Log().Debug("[MULTIINTERAD] Loading is blocked, will load once unblocked");
    return;
  }
  for (const auto& member : members_) {
    if (row_.verbose) Log().Debug("[MULTIINTERAD] Load request made to " + UnitOf(*member));
    member->Load();
  }
}

void MultiFullScreenAd::BlockLoad() {
  gate_.Block();
  if (row_.verbose) Log().Debug("[MULTIINTERAD] Block loading");
}

void MultiFullScreenAd::UnblockLoad() {
  const bool requested = gate_.Unblock();
  if (row_.verbose) Log().Debug("[MULTIINTERAD] Unblock loading");
  if (!requested) return;
  if (row_.verbose) Log().Debug("[MULTIINTERAD] Load was requested while blocked, loading now...");
  Load();
}

void MultiFullScreenAd::Show(const std::optional<std::string>& adTag) {
  // The choice is made at the last moment, so revenue and load states are current. If no member
  // qualifies, the previous selection stays and receives the Show() call, loaded or not.
  SelectAdByRevenue();
  if (!selected_) return;
  if (row_.verbose) Log().Debug("[MULTIINTERAD] Show request made to " + UnitOf(*selected_));
  selected_->Show(adTag);
}

// A loaded member qualifies if it earns at least as much as the selected one or if its last
// display is at least the interval ago. Its score is the revenue difference to the selected
// member, and the highest score wins.
void MultiFullScreenAd::SelectAdByRevenue() {
  const double interval = Config().AdForceSwitchInterval();
  const std::string title = row_.title;
  if (selected_)
    Log().Debug(Line(("Current " + title + " ad unit is {0}, ecpm: {1}").c_str()), UnitOf(*selected_),
                selected_->Revenue());
  else
    Log().Debug(Line(("No current " + title + "!").c_str()));
  for (const auto& member : members_)
    Log().Debug(Line((title + " {0}, ecpm: {1}").c_str()), UnitOf(*member), member->Revenue());

  struct Candidate {
    FullScreenUnitAd* ad;
    double score;
  };
  std::vector<Candidate> candidates;
  const std::string scorePrefix = row_.verbose ? std::string(row_.prefix) + " " : "";
  for (const auto& member : members_) {
    const double since = SecondsSince(member->LastShown());
    // The selected member passes this test against itself, so when loaded it is always a candidate
    // and can keep its place.
    const bool higher = selected_ && member->Revenue() >= selected_->Revenue();
    const bool timeSwitch = since >= interval;
    Log().Debug(Line("({0} - {1}) {2} (loaded) ({3} (higher rev) || {4} (time switch)) -> {5}"), UnitOf(*member),
                member->Revenue(), AdText::Flag(member->IsLoaded()), AdText::Flag(higher), AdText::Flag(timeSwitch),
                AdText::Flag(higher || timeSwitch));
    if (!member->IsLoaded() || !(higher || timeSwitch)) continue;
    double score = selected_ ? member->Revenue() - selected_->Revenue() : 0;
    // Lowest priority rather than exclusion: the selected member still wins if no other qualifies.
    // With an interval of 60, take selected A at 0.020 shown 70 seconds ago and B at 0.015 shown
    // 100 seconds ago. B scores -0.005, A the lowest double, so B is chosen. Had A been shown 10
    // seconds ago, it would score 0 and stay.
    if (selected_ && UnitOf(*member) == UnitOf(*selected_) && since > interval) {
      Log().Debug(scorePrefix + title + " {0} is selected and {1} seconds have passed, forcing lowest priority",
                  UnitOf(*member), interval);
      score = std::numeric_limits<double>::lowest();
    }
    Log().Debug(scorePrefix + title + " {0} score is {1}", UnitOf(*member), score);
    candidates.push_back({member.get(), score});
  }
  // The sort is stable, so members with equal scores keep their configured order and the earlier
  // one wins.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  if (candidates.empty()) {
    Log().Debug(Line("Empty selection, skip"));
    return;
  }
  Select(candidates.front().ad);
  Log().Debug(Line("Current ") + row_.lowerTitle + " switched to \"" + UnitOf(*selected_) + "\"");
}

// Expects a winner that is not null. When the winner is already selected, detaching first and
// attaching again leaves it with a single subscription.
void MultiFullScreenAd::Select(FullScreenUnitAd* winner) {
  if (row_.relaysSelectedOnly && selected_) relay_.Detach(selected_->Events());
  selected_ = winner;
  if (row_.relaysSelectedOnly) relay_.Attach(selected_->Events());
}

MultiInterstitialAd::MultiInterstitialAd(const std::vector<std::string>& ads)
    : MultiFullScreenAd(kInterstitialRow, MakeMembers<UnitInterstitialAd>(ads)) {}
bool MultiInterstitialAd::AutoLoadAfterClose() const {
  // Without a Garvik configuration there is no automatic reload after a close.
  return Garvik::Config() && Garvik::Config()->AutoLoadInterstitialAfterClose;
}
bool MultiInterstitialAd::UseFirstTimeout() const { return Config().UseFirstInterstitialTimeout(); }
float MultiInterstitialAd::FirstTimeout() const { return Config().FirstInterstitialTimeout(); }

MultiRewardedVideoAd::MultiRewardedVideoAd(const std::vector<std::string>& ads)
    : MultiFullScreenAd(kRewardedRow, MakeMembers<UnitRewardedVideoAd>(ads)) {}
bool MultiRewardedVideoAd::AutoLoadAfterClose() const {
  return Garvik::Config() && Garvik::Config()->AutoLoadRewardedVideoAfterClose;
}
bool MultiRewardedVideoAd::UseFirstTimeout() const { return Config().UseFirstRewardedVideoTimeout(); }
float MultiRewardedVideoAd::FirstTimeout() const { return Config().FirstRewardedVideoTimeout(); }

// Banner.

MultipleBannerAd::MultipleBannerAd(const std::vector<std::string>& adUnitIds,
                                   const std::vector<UnitBannerAd*>& existingBanners)
    : relay_(events_, false) {
  const DateTime now = LocalNow();
  for (const auto& id : adUnitIds) {
    UnitBannerAd& banner = UnitBannerAd::New(id);
    // New() can hand back a banner that is already in the list, for instance for a repeated id.
    // Comparing addresses keeps each banner in the list once, so it is not initialized, attached
    // or loaded twice.
    if (std::find(banners_.begin(), banners_.end(), &banner) != banners_.end()) continue;
    banners_.push_back(&banner);
    // Counting from now means that no banner is overdue at the start; Initialize() sets the same
    // stamps again so that the time before it does not count.
    lastShownDate_[banner.BannerUnitId()] = now;
  }
  for (UnitBannerAd* existing : existingBanners) {
    // A banner already on screen becomes the selection even if it is not among the listed ones, so
    // that the first switch can hide it. The earlier entry wins if several are showing.
    if (existing && existing->IsShowing()) {
      selected_ = existing;
      return;
    }
  }
  selected_ = banners_.empty() ? nullptr : banners_.front();
}

void MultipleBannerAd::Initialize() {
  Log().Debug("[MULTIBANNERAD] Initialize");
  const DateTime now = LocalNow();
  for (UnitBannerAd* banner : banners_) {
    banner->Initialize();
    relay_.Attach(banner->Events());
    lastShownDate_[banner->BannerUnitId()] = now;
  }
  // Selection starts with initialization, independently of Load() and Show(). Until a banner has
  // loaded, each round ends without a change.
  routine_ = RoutineExtensions::Start(SelectBannerRoutine());
}

Routine MultipleBannerAd::SelectBannerRoutine() {
  Log().Debug("[MULTIBANNERAD] Start select banner routine with initial delay of {0} and poll interval of {1}",
              Config().BannerInitialPollDelay(), Config().BannerRevenuePollInterval());
  co_await RealSeconds(Config().BannerInitialPollDelay());
  Log().Debug("[MULTIBANNERAD] Initial select ad call");
  SelectAdByRevenue();
  for (;;) {
    // Read again in each round, so a changed interval applies from the next wait on. The loop has
    // no exit of its own.
    const float interval = Config().BannerRevenuePollInterval();
    Log().Debug("[MULTIBANNERAD] Waiting {0} seconds...", interval);
    co_await RealSeconds(interval);
    Log().Debug("[MULTIBANNERAD] POLL!");
    SelectAdByRevenue();
  }
}

// Measures from the moment a display began, not from when it ended. A banner without a stamp
// counts as infinitely long ago.
double MultipleBannerAd::SecondsSinceShown(const UnitBannerAd& banner) const {
  const auto it = lastShownDate_.find(banner.BannerUnitId());
  return SecondsSince(it == lastShownDate_.end() ? std::nullopt : std::optional<DateTime>(it->second));
}

void MultipleBannerAd::Load() {
  if (gate_.Holds()) return;
  for (UnitBannerAd* banner : banners_) banner->Load();
}

void MultipleBannerAd::UnblockLoad() {
  if (gate_.Unblock()) Load();
}

void MultipleBannerAd::Show(const std::optional<std::string>& adTag) {
  // Kept even when nothing is selected, because a later switch shows the new banner with this tag.
  currentAdTag_ = adTag;
  if (!selected_) {
    Log().Debug("[MULTIBANNERAD] No banner selected");
    return;
  }
  Log().Debug("[MULTIBANNERAD] Show selected banner: " + selected_->BannerUnitId());
  selected_->Show(adTag);
  lastShownDate_[selected_->BannerUnitId()] = LocalNow();
}

void MultipleBannerAd::Hide() {
  // Goes over all banners rather than just the selected one, so none from the list stays on
  // screen.
  for (UnitBannerAd* banner : banners_)
    if (banner->IsShowing()) banner->Hide();
}

void MultipleBannerAd::Destroy() {
  for (UnitBannerAd* banner : banners_) banner->Destroy();
}

void MultipleBannerAd::Dispose() {
  for (UnitBannerAd* banner : banners_) banner->Dispose();
}

// The highest revenue among loaded banners wins at once if it is not the current one. If it is the
// current one, it stays until the interval is up, and then the loaded banner with the oldest
// display takes over.
void MultipleBannerAd::SelectAdByRevenue() {
  std::vector<UnitBannerAd*> loaded;
  std::copy_if(banners_.begin(), banners_.end(), std::back_inserter(loaded), [](auto* b) { return b->IsLoaded(); });
  // Ties keep the configured order, so of two banners with equal revenue the earlier one comes
  // first, even if the later one is current.
  std::stable_sort(loaded.begin(), loaded.end(), [](auto* a, auto* b) { return a->Revenue() > b->Revenue(); });
  if (selected_)
    Log().Debug("[MULTIBANNERAD] Current banner ad unit is {0}, ecpm: {1}", selected_->BannerUnitId(),
                selected_->Revenue());
  else
    Log().Debug("[MULTIBANNERAD] No current banner!");
  for (UnitBannerAd* banner : loaded)
    Log().Debug("[MULTIBANNERAD] Banner {0}, ecpm: {1}, seconds since switch: {2}", banner->BannerUnitId(),
                banner->Revenue(), SecondsSinceShown(*banner));
  if (loaded.empty()) {
    Log().Debug("[MULTIBANNERAD] Empty selection, skip");
    return;
  }
  UnitBannerAd* top = loaded.front();
  if (selected_ && top->BannerUnitId() == selected_->BannerUnitId()) {
    const double interval = Config().BannerForceSwitchInterval();
    // Exactly at the interval the switch is already forced. A unit id that is blank after trimming
    // never is.
    if (TrimUnit(top->BannerUnitId()).empty() || SecondsSinceShown(*top) < interval) {
      Log().Debug("[MULTIBANNERAD] Current banner selected, skipping...");
      return;
    }
    Log().Debug(
        "[MULTIBANNERAD] Banner {0} has been shown for over {1}, forcing switch and selecting the ad that hasn't been "
        "shown for the longest time...",
        top->BannerUnitId(), interval);
    std::vector<UnitBannerAd*> byAge;
    std::copy_if(banners_.begin(), banners_.end(), std::back_inserter(byAge), [](auto* b) { return b->IsLoaded(); });
    // Revenue plays no part here. With an interval of 30, current A at 2.0 shown 40 seconds ago
    // and B at 1.0 shown 100 seconds ago, B is taken. If A is the only loaded banner, it is picked
    // again.
    std::stable_sort(byAge.begin(), byAge.end(),
                     [this](auto* a, auto* b) { return SecondsSinceShown(*a) > SecondsSinceShown(*b); });
    if (byAge.empty()) {
      Log().Debug("[MULTIBANNERAD] Empty selection, skip");
      return;
    }
    top = byAge.front();
    Log().Debug("[MULTIBANNERAD] Banner {0} was last shown {1} seconds ago. Selecting...", top->BannerUnitId(),
                SecondsSinceShown(*top));
  }
  // Has to be read before Hide() and before selected_ changes.
  const bool wasShowing = selected_ && selected_->IsShowing();
  Log().Debug("[MULTIBANNERAD] Banner \"{0}\" (was showing: {1}) will be switched with \"{2}\"",
              selected_ ? selected_->BannerUnitId() : "", AdText::Flag(wasShowing), top->BannerUnitId());
  // A hidden selection is exchanged silently: nothing appears on screen and no new stamp is set.
  // The next Show() then displays the new choice.
  if (wasShowing) {
    Log().Debug("[MULTIBANNERAD] Hide \"" + selected_->BannerUnitId() + "\" and show \"" + top->BannerUnitId() + "\"");
    selected_->Hide();
    top->Show(currentAdTag_);
    // Restarts the new banner's time, so it gets a full interval before a switch can be forced on
    // it.
    lastShownDate_[top->BannerUnitId()] = LocalNow();
  }
  selected_ = top;
  Log().Debug("[MULTIBANNERAD] Current banner switched to \"" + top->BannerUnitId() + "\"");
}

}  // namespace tessarel::applovin
