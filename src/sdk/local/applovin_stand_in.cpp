// The mediation and pre-bid SDKs' stand-ins: ads that load, fill, refresh, show and pay on later frames as sdk.yaml
// says, with every call in the call log. OnScreen() tells the ad overlay what to draw.
//
//   services:
//     applovin: {fail: "reason"}                 # the SDK start fails (also "applovin.start")
//     amazon: {silent: true}                     # bids never answer (delay, fail as usual)
//   answers:
//     applovin:
//       units:                                   # per ad unit; "*" is every unit without its own entry
//         unit-a: {fill: false, delay: 2, revenue: 0.004, display: fail}
//       fullScreenSeconds: 5                     # how long an interstitial or app-open ad stays up
//       rewardedSeconds: 5                       # the rewarded countdown before the reward
//       closeRewardedEarly: false                # the viewer closes rewarded videos before the reward
#include <sys/utsname.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/platform/clock.h"
#include "sdk/applovin.h"
#include "sdk/call_log.h"
#include "sdk/later.h"
#include "sdk/local/stand_in.h"

namespace tessarel::sdk {

namespace {

constexpr std::string_view kService = "applovin";
constexpr std::string_view kBidService = "amazon";
// The period after which a banner or MREC view is due for a new fill.
constexpr double kRefreshSeconds = 30;
constexpr int kDisplayFailedCode = -4205;
constexpr int kNoNetworkCode = -1009;

// With no default case, a compiler can warn when a new kind is missing here. The return after the
// switch covers a value outside the enum.
const char* Label(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "BANNER";
    case AdKind::Mrec:
      return "MREC";
    case AdKind::Interstitial:
      return "INTER";
    case AdKind::Rewarded:
      return "REWARDED";
    case AdKind::AppOpen:
      return "APPOPEN";
  }
  return "";
}

// The revenue of one fill before FillRevenue spreads it; a unit's own "revenue" setting takes its
// place.
double BaseRevenue(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return 0.0004;
    case AdKind::Mrec:
      return 0.0011;
    case AdKind::Interstitial:
      return 0.0085;
    case AdKind::Rewarded:
      return 0.0150;
    case AdKind::AppOpen:
      return 0.0050;
  }
  return 0;
}

// Views stay on the page: they refresh by themselves and pay while visible. The other kinds are
// loaded once per show and go through Show.
bool IsView(AdKind kind) { return kind == AdKind::Banner || kind == AdKind::Mrec; }

/// How one unit answers, from "answers: applovin: units:".
struct UnitPlan {
  // No ends a load with LoadFailed, while Never leaves the load without any callback.
  enum class Fill { Yes, No, Never } fill = Fill::Yes;
  double delay = 0.5;
  // Unset means the kind's base revenue, which differs from a set revenue of 0.
  std::optional<double> revenue;
  bool displayFails = false;
};

// Reads the settings anew at each call. A unit's own entry replaces "*" as a whole and is not
// merged with it: with "*": {delay: 2} and unit-a: {fill: false}, unit-a still answers after the
// default 0.5 seconds.
UnitPlan PlanFor(const std::string& unit) {
  UnitPlan plan;
  const auto text = Settings::Answer(kService, "units");
  if (!text) return plan;
  // Exceptions are switched off, so a text that does not parse gives a discarded value, which is
  // no object and leaves the defaults.
  const auto units = nlohmann::json::parse(*text, nullptr, false);
  if (!units.is_object()) return plan;
  const auto it = units.contains(unit) ? units.find(unit) : units.find("*");
  if (it == units.end() || !it->is_object()) return plan;
  const auto& entry = *it;
  if (entry.contains("fill")) {
    const auto& fill = entry["fill"];
    if (fill.is_boolean()) plan.fill = fill.get<bool>() ? UnitPlan::Fill::Yes : UnitPlan::Fill::No;
    // Besides "never", "false" and "no", a text counts as a fill.
    if (fill.is_string())
      plan.fill = fill == "never"                   ? UnitPlan::Fill::Never
                  : fill == "false" || fill == "no" ? UnitPlan::Fill::No
                                                    : UnitPlan::Fill::Yes;
  }
  // Delay and revenue are accepted both as JSON numbers and as numbers written as text.
  if (entry.contains("delay") && entry["delay"].is_number()) plan.delay = entry["delay"].get<double>();
  if (entry.contains("delay") && entry["delay"].is_string()) plan.delay = std::stod(entry["delay"].get<std::string>());
  if (entry.contains("revenue") && entry["revenue"].is_number()) plan.revenue = entry["revenue"].get<double>();
  if (entry.contains("revenue") && entry["revenue"].is_string())
    plan.revenue = std::stod(entry["revenue"].get<std::string>());
  if (entry.contains("display")) plan.displayFails = entry["display"] == "fail";
  return plan;
}

// stod reads the leading number, so "5s" gives 5; a text that does not begin with one throws and
// gives the fallback.
double AnswerNumber(std::string_view name, double fallback) {
  const auto text = Settings::Answer(kService, name);
  if (!text) return fallback;
  try {
    return std::stod(*text);
  } catch (const std::exception&) {
    return fallback;
  }
}

bool AnswerFlag(std::string_view name) {
  const auto text = Settings::Answer(kService, name);
  return text && (*text == "true" || *text == "1");
}

/// A revenue that differs from fill to fill of a unit, the same on every run.
double FillRevenue(AdKind kind, const std::string& unit, int fill, const UnitPlan& plan) {
  // Hashes the unit's characters and then the fill's number, with nothing random, which is what
  // makes the result repeatable. If h % 5000 is 1000, the spread is 0.85 and an interstitial pays
  // 0.0085 * 0.85 = 0.007225.
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : unit) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  h = (h ^ static_cast<std::uint64_t>(fill + 1)) * 1099511628211ull;
  const double spread = 0.75 + static_cast<double>(h % 5000) / 10000.0;  // 0.75 .. 1.25
  return plan.revenue.value_or(BaseRevenue(kind)) * spread;
}

// MakeInfo picks from this list modulo 3, so its length and that number have to change together.
const char* kNetworks[] = {"Lindenfield Ads", "Harrowgate Media", "Quillmere Network"};

// Each unit's state sits in units_ under its kind and id. A load goes from StartLoad through
// FinishLoad to Broadcast; a full-screen show goes from Show through RunShow to Finish, one at a
// time. Delayed steps that belong to a unit keep their tickets inside it, so erasing the unit
// cancels them. Only extras_ has a lock; everything else belongs to the thread that pumps Later.
class LocalApplovin final : public Applovin {
 public:
  // Callbacks are kept for good and run at each answer to InitializeSdk. One added after that
  // answer hears nothing until the next InitializeSdk.
  void OnSdkInitialized(std::function<void(const MediationSdkConfiguration&)> callback) override {
    initializedCallbacks_.push_back(std::move(callback));
  }
  void SetVerboseLogging(bool enabled) override { Record("setVerboseLogging", {{"enabled", enabled}}); }
  void SetSdkKey(const std::string& key) override {
    CallLog::AddSecret(key);
    sdkKey_ = key;
    Record("setSdkKey", {{"key", key}});
  }
  void SetUserId(const std::string& id) override { Record("setUserId", {{"id", id}}); }
  void InitializeSdk() override {
    Record("initializeSdk");
    local::AnswerLater(kService, "start", [this](const Failure& failure) {
      // The key is looked at when the answer runs, so it may be set after InitializeSdk but before
      // that frame. Callbacks are told of a failed start too, with a configuration that says so.
      const bool ok = !failure && !sdkKey_.empty();
      initialized_ = ok;
      const MediationSdkConfiguration configuration{ok, "DoesNotApply", "US"};
      for (const auto& callback : initializedCallbacks_) callback(configuration);
    });
  }
  void SetIsAgeRestrictedUser(bool restricted) override {
    Record("setIsAgeRestrictedUser", {{"restricted", restricted}});
  }
  void SetMuted(bool muted) override { Record("setMuted", {{"muted", muted}}); }
  void SetCreativeDebuggerEnabled(bool enabled) override {
    Record("setCreativeDebuggerEnabled", {{"enabled", enabled}});
  }
  void SetHasUserConsent(bool consent) override { Record("setHasUserConsent", {{"consent", consent}}); }
  void ShowMediationDebugger() override { Record("showMediationDebugger"); }
  std::string Version() const override { return "12.4.1"; }
  bool IsInitialized() const override { return initialized_; }
  std::string CountryCode() const override { return initialized_ ? "US" : ""; }

  ListenerId Subscribe(AdKind kind, Listener listener) override {
    // The counter is shared by all kinds and raised before use, so ids start at 1 and do not
    // repeat between kinds.
    listeners_[kind].push_back({++lastListener_, std::move(listener)});
    return lastListener_;
  }
  void Unsubscribe(AdKind kind, ListenerId id) override {
    // The kind must be the one given to Subscribe; otherwise nothing matches and the listener
    // stays.
    std::erase_if(listeners_[kind], [id](const auto& entry) { return entry.first == id; });
  }

  void CreateView(AdKind kind, const std::string& unit) override {
    Record("createView", {{"format", Label(kind)}, {"unit", unit}});
    // Creating a view again reuses its entry: visibility, placement and the fill count carry over,
    // and only the loaded ad is given up.
    Unit& ad = units_[{kind, unit}];
    ad.created = true;
    ad.loaded = false;
    StartLoad(kind, unit);
  }
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override {
    Record("setBannerExtraParameter", {{"unit", unit}, {"key", key}, {"value", value}});
  }
  void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override {
    Record("setBannerBackgroundColor", {{"unit", unit}, {"color", {r, g, b, a}}});
  }
  void SetViewCustomData(AdKind kind, const std::string& unit, const std::string& data) override {
    Record("setCustomData", {{"format", Label(kind)}, {"unit", unit}, {"data", data}});
  }
  void SetViewPlacement(AdKind kind, const std::string& unit, const std::string& placement) override {
    Record("setPlacement", {{"format", Label(kind)}, {"unit", unit}, {"placement", placement}});
    // Reaches the callbacks with the next fill, as MakeInfo copies it; the ad already loaded keeps
    // its old placement.
    units_[{kind, unit}].placement = placement;
  }
  void ShowView(AdKind kind, const std::string& unit) override {
    Record("showView", {{"format", Label(kind)}, {"unit", unit}});
    Unit& ad = units_[{kind, unit}];
    ad.visible = true;
    // A view shown after its load is paid here, one shown before it in FinishLoad; `paid` keeps a
    // fill from being paid by both.
    if (ad.loaded && !ad.paid) PayLater(kind, unit);
  }
  void HideView(AdKind kind, const std::string& unit) override {
    Record("hideView", {{"format", Label(kind)}, {"unit", unit}});
    // Uses find because indexing would create an entry for a unit that does not exist.
    const auto it = units_.find({kind, unit});
    if (it != units_.end()) it->second.visible = false;
  }
  // Erasing the entry destroys its tickets, which drops a waiting load, refresh and payment
  // together.
  void DestroyView(AdKind kind, const std::string& unit) override {
    Record("destroyView", {{"format", Label(kind)}, {"unit", unit}});
    // An empty or unknown unit is left alone.
    units_.erase({kind, unit});
  }

  void Load(AdKind kind, const std::string& unit) override {
    Record("load", {{"format", Label(kind)}, {"unit", unit}});
    StartLoad(kind, unit);
  }
  bool IsReady(AdKind kind, const std::string& unit) const override {
    const auto it = units_.find({kind, unit});
    return it != units_.end() && it->second.loaded;
  }
  void Show(AdKind kind, const std::string& unit, const std::optional<std::string>& placement,
            const std::string& customData) override {
    Record("show", {{"format", Label(kind)},
                    {"unit", unit},
                    {"placement", placement ? nlohmann::ordered_json(*placement) : nlohmann::ordered_json()},
                    {"customData", customData}});
    Unit& ad = units_[{kind, unit}];
    const bool ready = ad.loaded && !unit.empty();
    // The fill is used up even when the show then fails, so each attempt needs a load of its own.
    ad.loaded = false;
    // While one full-screen ad is up, a second Show fails with DisplayFailed and does not wait for
    // its turn.
    if (!ready || fullScreenUp_ || PlanFor(unit).displayFails) {
      DeliverLater(kind, unit, DisplayFailed(kind, unit, ad));
      return;
    }
    fullScreenUp_ = true;
    // The placement given to Show overrides the one stored at load time; without one it becomes
    // empty.
    ad.info.placement = placement.value_or("");
    RunShow(kind, unit, ad.info);
  }

  void SetLocalExtraParameter(AdKind kind, const std::string& unit, const std::string& key,
                              NativeObject value) override {
    // Guards extras_ alone. A value set again under the same key replaces the earlier one.
    std::lock_guard lock(extrasMutex_);
    extras_[{kind, unit}][key] = std::move(value);
    Record("setLocalExtraParameter", {{"format", Label(kind)}, {"unit", unit}, {"key", key}});
  }

 private:
  struct Unit {
    bool created = false;
    bool loaded = false;
    bool visible = false;
    bool paid = false;  // the current fill's revenue was reported
    // Numbers the unit's fills from 1; the network, the creative id and the revenue are derived
    // from it.
    int fills = 0;
    std::string placement;
    AdInfo info;
    Later::Ticket pending;
    Later::Ticket refresh;
    Later::Ticket payment;
  };
  using Key = std::pair<AdKind, std::string>;

  static void Record(std::string_view call, const nlohmann::ordered_json& args = {}) {
    local::Record(kService, call, args);
  }

  void StartLoad(AdKind kind, const std::string& unit) {
    Unit& ad = units_[{kind, unit}];
    const UnitPlan plan = PlanFor(unit);
    // Returns before touching `pending`, so a load already waiting still gets its answer.
    if (plan.fill == UnitPlan::Fill::Never) return;
    // Replacing the ticket drops a load still waiting: two loads in a row give one answer, timed
    // from the second.
    ad.pending = Later::PostCancellable(plan.delay, [this, kind, unit] { FinishLoad(kind, unit); });
  }

  void FinishLoad(AdKind kind, const std::string& unit) {
    const auto it = units_.find({kind, unit});
    if (it == units_.end()) return;
    Unit& ad = it->second;
    // Plan and connection are read again here, so a setting changed during the delay decides the
    // outcome.
    const UnitPlan plan = PlanFor(unit);
    AdCallback callback{.adUnit = unit};
    if (!Settings::Online() || unit.empty() || plan.fill == UnitPlan::Fill::No) {
      callback.kind = AdCallback::Kind::LoadFailed;
      callback.error = Settings::Online() ? AdError{AdError::kNoFill, "No fill"} : AdError{kNoNetworkCode, "Offline"};
      ad.loaded = false;
    } else {
      // Raised before MakeInfo, which builds the ad's ids and revenue from this number.
      ad.fills += 1;
      ad.loaded = true;
      // A new fill may pay again, even if the one before was already paid.
      ad.paid = false;
      ad.info = MakeInfo(kind, unit, ad, plan);
      callback.kind = AdCallback::Kind::Loaded;
      callback.info = ad.info;
    }
    // Listeners hear of the load before its payment is queued, so Loaded comes ahead of
    // RevenuePaid.
    Broadcast(kind, callback);
    if (IsView(kind)) {
      if (ad.loaded && ad.visible) PayLater(kind, unit);
      // Armed after a failed load as well, so a visible view without a fill tries again after 30
      // seconds.
      ArmRefresh(kind, unit);
    }
  }

  // Views refresh only while they are visible; a hidden one waits for the next period.
  void ArmRefresh(AdKind kind, const std::string& unit) {
    Unit& ad = units_[{kind, unit}];
    // Storing the new ticket cancels the earlier timer, leaving one per view. A refresh goes
    // straight to FinishLoad, without the plan's delay.
    ad.refresh = Later::PostCancellable(kRefreshSeconds, [this, kind, unit] {
      const auto it = units_.find({kind, unit});
      if (it == units_.end()) return;
      if (it->second.visible)
        FinishLoad(kind, unit);
      else
        ArmRefresh(kind, unit);
    });
  }

  AdInfo MakeInfo(AdKind kind, const std::string& unit, const Unit& ad, const UnitPlan& plan) const {
    AdInfo info;
    info.adUnit = unit;
    info.formatLabel = Label(kind);
    // For "unit-a", six characters long, the first fill gives (1 + 6) % 3 = 1, the next 2 and then
    // 0, so successive fills rotate through the networks.
    info.networkName = kNetworks[(ad.fills + unit.size()) % 3];
    info.networkPlacement = "np-" + unit + "-" + std::to_string(ad.fills);
    info.placement = ad.placement;
    // The remainder binds before the sum, so ids stay between 1000 and 1899: fill 1 gives 1037,
    // and fill 25 gives 1000 + 925 % 900 = 1025.
    info.creativeId = "cr-" + std::to_string(1000 + ad.fills * 37 % 900);
    info.revenue = FillRevenue(kind, unit, ad.fills, plan);
    // A delay of 0.5 seconds is reported as 540 ms.
    info.waterfallLatencyMs = static_cast<std::int64_t>(plan.delay * 1000) + 40;
    return info;
  }

  // Dropped with the unit: a view destroyed before its revenue arrives pays nothing.
  void PayLater(AdKind kind, const std::string& unit) {
    Unit& ad = units_[{kind, unit}];
    // Set when the report is queued, not when it runs, so a ShowView in between does not queue
    // another.
    ad.paid = true;
    AdCallback callback{.kind = AdCallback::Kind::RevenuePaid, .adUnit = unit, .info = ad.info};
    // The callback holds a copy of the ad's info, so a later fill cannot change it. Replacing the
    // ticket also merges double requests: when a Loaded listener calls ShowView, both that call
    // and FinishLoad get here, and only the second report runs.
    ad.payment = Later::PostCancellable(0, [this, kind, callback] { Broadcast(kind, callback); });
  }

  AdCallback DisplayFailed(AdKind, const std::string& unit, const Unit& ad) const {
    // Carries the info of the unit's last fill, or an empty one if it never had a fill.
    return {.kind = AdCallback::Kind::DisplayFailed,
            .adUnit = unit,
            .info = ad.info,
            .error = {kDisplayFailedCode, "Ad display failed"}};
  }

  // The order of a show: revenue paid, displayed, [reward], hidden. The viewer closes it with the close button, or
  // it ends by itself after the setting's time (the rewarded countdown, then the reward).
  void RunShow(AdKind kind, const std::string& unit, const AdInfo& info) {
    // Both callbacks are due on the next frame, and the queue keeps their posting order, so the
    // revenue is heard first.
    DeliverLater(kind, unit, {.kind = AdCallback::Kind::RevenuePaid, .adUnit = unit, .info = info});
    DeliverLater(kind, unit, {.kind = AdCallback::Kind::Displayed, .adUnit = unit, .info = info});
    const bool rewarded = kind == AdKind::Rewarded;
    const double seconds = rewarded ? AnswerNumber("rewardedSeconds", 5) : AnswerNumber("fullScreenSeconds", 5);
    const bool early = rewarded && AnswerFlag("closeRewardedEarly");
    up_ = Up{kind, unit, info, Clock().unscaledTime, seconds};
    // Closing early halves the time and withholds the reward: with 5 seconds the ad ends after
    // 2.5. The ticket lives in up_, where CloseFullScreen can replace it.
    up_->finish = Later::PostCancellable(early ? seconds / 2 : seconds, [this, early] { Finish(!early); });
  }

  void Finish(bool completed) {
    if (!up_) return;
    // Taken out of up_ before any listener runs, so OnScreen no longer reports the ad while the
    // reward and Hidden are delivered.
    const Up up = std::move(*up_);
    up_.reset();
    if (up.kind == AdKind::Rewarded && completed)
      Broadcast(up.kind,
                {.kind = AdCallback::Kind::RewardReceived, .adUnit = up.unit, .info = up.info, .reward = {"coins", 1}});
    // Cleared between the two broadcasts: a Show from a Hidden listener can succeed, while one
    // from a reward listener still fails.
    fullScreenUp_ = false;
    Broadcast(up.kind, {.kind = AdCallback::Kind::Hidden, .adUnit = up.unit, .info = up.info});
  }

 public:
  AdScreen OnScreen() const override {
    AdScreen screen;
    if (up_) {
      const double elapsed = Clock().unscaledTime - up_->since;
      const bool rewarded = up_->kind == AdKind::Rewarded;
      // The last value is true at once for a rewarded ad and after one second for the other kinds.
      screen.fullScreen = AdScreen::FullScreen{up_->kind, up_->unit,   up_->info.networkName,
                                               elapsed,   up_->length, rewarded || elapsed >= 1.0};
    }
    // Views are listed even under a full-screen ad, ordered by kind and then by unit, as the map
    // sorts them.
    for (const auto& [key, unit] : units_)
      if (IsView(key.first) && unit.visible && unit.loaded)
        screen.views.push_back({key.first, key.second, unit.info.networkName});
    return screen;
  }

  void CloseFullScreen() override {
    if (!up_) return;
    Record("closeFullScreen", {{"format", Label(up_->kind)}, {"unit", up_->unit}});
    // Judged at the moment of the tap: a rewarded ad of 5 seconds closed after 3 gives no reward.
    // Replacing `finish` also cancels the timed end, so the show finishes once.
    const bool completed = Clock().unscaledTime - up_->since >= up_->length;
    // Hidden still comes on a later frame, never inside the tap.
    up_->finish = Later::PostCancellable(0, [this, completed] { Finish(completed); });
  }

 private:
  // Posted without a ticket, so destroying the unit does not stop these callbacks.
  void DeliverLater(AdKind kind, const std::string& unit, AdCallback callback) {
    (void)unit;
    Later::Post(0, [this, kind, callback = std::move(callback)] { Broadcast(kind, callback); });
  }

  void Broadcast(AdKind kind, const AdCallback& callback) {
    // Works on a copy, because a listener may subscribe or unsubscribe while it is called, which
    // would invalidate the loop. One added meanwhile waits for the next broadcast.
    const auto listeners = listeners_[kind];
    for (const auto& [id, listener] : listeners) {
      const auto& current = listeners_[kind];
      // Skips a listener that an earlier one in this same round has removed.
      const bool stillThere =
          std::any_of(current.begin(), current.end(), [id = id](const auto& e) { return e.first == id; });
      if (stillThere) listener(callback);
    }
  }

  // The full-screen ad now showing. `since` is on the unscaled clock and `length` is in seconds,
  // so their sum is when it is due to end.
  struct Up {
    AdKind kind;
    std::string unit;
    AdInfo info;
    double since = 0;
    double length = 0;
    Later::Ticket finish;
  };

  std::string sdkKey_;
  bool initialized_ = false;
  // Outlasts up_ by the reward broadcast, which is why it is a flag of its own.
  bool fullScreenUp_ = false;
  std::optional<Up> up_;
  std::vector<std::function<void(const MediationSdkConfiguration&)>> initializedCallbacks_;
  std::map<AdKind, std::vector<std::pair<ListenerId, Listener>>> listeners_;
  ListenerId lastListener_ = 0;
  std::map<Key, Unit> units_;
  std::mutex extrasMutex_;
  std::map<Key, std::map<std::string, NativeObject>> extras_;
};

/// A bid that answers once, later, as "services: amazon:" says; an empty app key or slot fails.
class LocalBidRequest final : public BidRequest, public std::enable_shared_from_this<LocalBidRequest> {
 public:
  // `started` is fixed at creation: a request made before Initialize keeps failing even if
  // Initialize follows.
  LocalBidRequest(std::string kind, int width, int height, std::string slot, bool started)
      : kind_(std::move(kind)), width_(width), height_(height), slot_(std::move(slot)), started_(started) {}

  void Load(std::function<void(NativeObject)> onSuccess, std::function<void(NativeObject)> onFailure) override {
    local::Record(kBidService, "load", {{"request", kind_}, {"width", width_}, {"height", height_}, {"slot", slot_}});
    const Behaviour behaviour = local::BehaviourOf(kBidService, "bid");
    if (behaviour.silent) return;
    const bool fails = behaviour.fail.has_value() || slot_.empty() || !started_;
    // The answer object is a text in either case: the reason on failure, "bid:" and the slot on
    // success.
    auto answer = std::make_shared<std::string>(fails ? behaviour.fail.value_or("No bid") : "bid:" + slot_);
    // The lambda captures the callbacks and the answer but not the request, and the ticket is a
    // member. The caller must therefore hold on to the request, as releasing it cancels the
    // answer.
    ticket_ = Later::PostCancellable(behaviour.delay, [=] { (fails ? onFailure : onSuccess)(answer); });
  }
  void StopFetching() override {
    local::Record(kBidService, "stopFetching", {{"slot", slot_}});
    ticket_.reset();
  }

 private:
  std::string kind_;
  int width_, height_;
  std::string slot_;
  bool started_;
  Later::Ticket ticket_;
};

// Initialize alone changes state, by deciding whether later requests can succeed; the other
// settings are just recorded.
class LocalAmazon final : public Amazon {
 public:
  void Initialize(const std::string& appKey) override {
    local::Record(kBidService, "initialize", {{"appKey", appKey}});
    started_ = !appKey.empty();
  }
  void EnableTesting(bool enabled) override { local::Record(kBidService, "enableTesting", {{"enabled", enabled}}); }
  void EnableLogging(bool enabled) override { local::Record(kBidService, "enableLogging", {{"enabled", enabled}}); }
  void UseGeoLocation(bool enabled) override { local::Record(kBidService, "useGeoLocation", {{"enabled", enabled}}); }
  void SetMraidPolicy(MraidPolicy policy) override {
    local::Record(kBidService, "setMraidPolicy", {{"policy", static_cast<int>(policy)}});
  }
  void SetAdNetwork(const std::string& network) override {
    local::Record(kBidService, "setAdNetwork", {{"network", network}});
  }
  void SetMraidSupportedVersions(const std::vector<std::string>& versions) override {
    local::Record(kBidService, "setMraidSupportedVersions", {{"versions", versions}});
  }
  std::shared_ptr<BidRequest> NewBannerRequest(int width, int height, const std::string& slot) override {
    return std::make_shared<LocalBidRequest>("banner", width, height, slot, started_);
  }
  std::shared_ptr<BidRequest> NewVideoRequest(int width, int height, const std::string& slot) override {
    return std::make_shared<LocalBidRequest>("video", width, height, slot, started_);
  }

 private:
  bool started_ = false;
};

}  // namespace

std::string AdInfo::ToString() const {
  // to_string prints six decimals, so a revenue of 0.0085 appears as 0.008500.
  return "Ad{unit='" + adUnit + "', format=" + formatLabel + ", networkName='" + networkName + "', networkPlacement='" +
         networkPlacement + "', placement='" + placement + "', creativeId='" + creativeId +
         "', revenue=" + std::to_string(revenue) + "}";
}
std::string AdError::ToString() const {
  return "AdError{code=" + std::to_string(code) + ", message='" + message + "'}";
}
std::string AdReward::ToString() const {
  return "Reward{amount=" + std::to_string(amount) + ", label='" + label + "'}";
}

std::string DeviceModel() { return "Desktop phone"; }

std::string OperatingSystemText() {
  utsname name{};
  // uname returns non-zero on failure, and the fields of `name` are then not used.
  if (uname(&name) != 0) return "Unknown";
  return std::string(name.sysname) + " " + name.release;
}

void FetchAdvertisingId(std::function<void(std::string)> answer) {
  local::Record("device", "advertisingId");
  local::AnswerLater("device", "advertisingId", [answer = std::move(answer)](const Failure& failure) {
    // A failure and a missing setting both arrive as an empty id, so the receiver cannot tell them
    // apart.
    answer(failure ? "" : Settings::Answer("device", "advertisingId").value_or(""));
  });
}

Applovin& Applovin::Get() {
  // Queued answers capture this instance's address, so it is a static that stays in place between
  // calls.
  static LocalApplovin applovin;
  return applovin;
}

Amazon& Amazon::Get() {
  static LocalAmazon amazon;
  return amazon;
}

}  // namespace tessarel::sdk
