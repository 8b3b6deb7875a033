/*
 * Turns one ad's revenue record into analytics events for Adjust and Firebase, and sends the
 * loaded, error and action events of ads to Firebase. ProcessAndSendRevenueData is the main path:
 * it checks for a repeated record, then sends eCPM, ad revenue, cumulative revenue and custom
 * events in turn. The state that outlives a call is the map of last records by ad id and the
 * running total held by Garvik. Switches and limits come from the live configuration, while the
 * threshold and custom event lists are passed in by the caller. A missing analytics service means
 * that its events are skipped.
 */
#include "ads/garvik_utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ads/ad_text.h"
#include "ads/garvik.h"
#include "core/time/utc_clock.h"
#include "sdk/firebase.h"
#include "services/analytics/quillon.h"

namespace tessarel {

namespace {

using Names = sdk::AnalyticsNames;
constexpr const char* kUsd = "USD";

/// The last revenue seen for a unit: references to the records, not copies.
struct RevenueDataContainer {
  AdRecord ad;
  AdRevenueRecord revenue;
  // Set when the container is built, so the difference between two containers is the time between
  // the two reports.
  DateTime timeStamp = UtcNow();

  // A missing record on either side never matches. The revenue is compared exactly and without a
  // tolerance, because the aim is to spot the same report arriving twice, not two similar amounts.
  bool SameAs(const RevenueDataContainer& other) const {
    return ad && revenue && other.ad && other.revenue && ad->Id == other.ad->Id && ad->Format == other.ad->Format &&
           ad->Source == other.ad->Source && revenue->Revenue() == other.revenue->Revenue();
  }
};

// Holds at most one entry per ad id. It keeps its records alive until they are replaced or
// ResetDuplicates clears the map.
std::map<std::string, RevenueDataContainer>& LastRevenueDatas() {
  static std::map<std::string, RevenueDataContainer> map;
  return map;
}

Logger& Log() { return Garvik::Instance().logger(); }

// Falls back to default settings while the module has no configuration, so the senders below need
// no null check.
const GarvikConfig& Config() {
  static GarvikConfig fallback;
  const GarvikConfig* config = Garvik::Config();
  return config ? *config : fallback;
}

std::string Lower(std::string text) {
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/// The ad's own parameters that every ad event starts with.
AnalyticsParameters AdParameters(const AdDTO& ad) {
  return {{std::string(Names::ParameterAdPlatform), ad.MediationSource},
          {std::string(Names::ParameterAdSource), ad.Source},
          {std::string(Names::ParameterAdUnitName), ad.Id},
          {std::string(Names::ParameterAdFormat), ad.Format}};
}

// Takes the parameters by value so that callers can move them in. Without a Firebase service the
// event is dropped, not queued.
void ToFirebase(const std::string& name, AnalyticsParameters parameters) {
  if (auto* firebase = Quillon::Service<IFirebaseAnalyticsService>()) firebase->SendCustom(name, std::move(parameters));
}

IAdjustAnalyticsService* Adjust() { return Quillon::Service<IAdjustAnalyticsService>(); }

}  // namespace

// After this, the next record of each id has nothing to be compared with and cannot be reported as
// a duplicate.
void GarvikUtility::ResetDuplicates() { LastRevenueDatas().clear(); }

// Call this once per revenue report, since the cumulative step adds the amount to the running
// total each time. If either record is missing, nothing is sent and the total stays as it was.
// Each null list turns off only its own kind of event.
void GarvikUtility::ProcessAndSendRevenueData(const AdRecord& ad, const AdRevenueRecord& revenue,
                                              const std::vector<std::int32_t>* ecpmThresholds,
                                              const std::vector<std::int32_t>* cumulativeRevenueThresholds,
                                              const std::vector<std::string>* customRevenueEvents) {
  if (!ad || !revenue) return;
  ValidateRevenueData(ad, revenue);
  ProcessAndSendEcpmEvents(*revenue, ecpmThresholds);
  SendAdRevenueToAdjust(*ad, *revenue);
  SendAdImpressionToFirebase(*ad, *revenue);
  ProcessAndSendCumulativeRevenueEvents(*revenue, cumulativeRevenueThresholds);
  SendCustomRevenueDataToFirebase(*ad, *revenue, customRevenueEvents);
}

// Only reports a repeat; it returns nothing, so the caller goes on to send the revenue events
// either way. A record is compared with the last one of the same id only: reports A, B, A with
// different revenues under one id raise no duplicate.
void GarvikUtility::ValidateRevenueData(const AdRecord& ad, const AdRevenueRecord& revenue) {
  try {
    RevenueDataContainer fresh{ad, revenue};
    auto& map = LastRevenueDatas();
    if (const auto it = map.find(ad->Id); it != map.end()) {
      if (fresh.SameAs(it->second)) {
        auto error = std::make_shared<AdErrorDTO>();
        error->OpType = AdOpError::RevenueDuplicate;
        // The reason joins the time since the earlier report and the revenue with a bar, so both
        // fit into one event parameter.
        error->Reason = AdText::Span(TimeSpan{fresh.timeStamp.ticks - it->second.timeStamp.ticks}) + "|" +
                        AdText::Number(revenue->Revenue());
        SendAdErrorData(ad, error);
      }
      // The old entry must go first, because emplace leaves an existing key untouched and the map
      // would keep the older record and time.
      map.erase(it);
    }
    map.emplace(ad->Id, std::move(fresh));
  } catch (const std::exception& error) {
    // A failure in this check is logged and ends here, so it does not stop the revenue events that
    // follow.
    Log().Error(error.what());
  }
}

// Sends one event per threshold reached, or only the one for the highest if CumulativeEcpmEvents
// is off. With thresholds 100, 500 and 1000 and an EcpmInDollar of 600, 1000 is skipped, 500 is
// sent, and 100 follows only in cumulative mode.
void GarvikUtility::ProcessAndSendEcpmEvents(const AdRevenueDTO& revenue, const std::vector<std::int32_t>* thresholds) {
  const GarvikConfig& config = Config();
  Log().Debug("Revenue in dollars: {0}", revenue.Revenue());
  // The limit itself is already too high: with a maximum of 2500, a value of 2500 sends nothing.
  // This stops only the eCPM events; the later steps of ProcessAndSendRevenueData still run.
  if (revenue.EcpmInDollar() >= config.MaxEcpmThreshold) {
    Log().Warning(fmt::format("ecpmInDollar ({}) is higher than maxEcpmThreshold ({}). Not sending this event.",
                              AdText::Number(revenue.EcpmInDollar()), config.MaxEcpmThreshold));
    return;
  }
  if (!thresholds || thresholds->empty()) return;
  // Sorts a copy, highest first, and leaves the caller's list alone. The order matters because the
  // early return below must leave after the highest threshold reached.
  std::vector<std::int32_t> sorted = *thresholds;
  std::stable_sort(sorted.begin(), sorted.end(), std::greater<>());
  for (const std::int32_t threshold : sorted) {
    const bool below = revenue.EcpmInDollar() < threshold;
    Log().Debug("ecpmInDollar: {0} < ecpmEventThreshold: {1} = {2}", revenue.EcpmInDollar(), threshold,
                AdText::Flag(below));
    if (below) {
      Log().Debug("skipping this threshold...");
      continue;
    }
    const std::string name = QuillonUtility::GetECPMEventName(threshold);
    SendEcpmToAdjust(name, revenue);
    SendEcpmToFirebase(name, revenue);
    if (!config.CumulativeEcpmEvents) return;
  }
}

void GarvikUtility::SendEcpmToAdjust(const std::string& name, const AdRevenueDTO& revenue) {
  if (!Config().SendEcpmEventsToAdjust) {
    Log().Info("Sending ECPM events to Adjust is disabled.");
    return;
  }
  if (auto* adjust = Adjust()) adjust->SendECPMEvent(name, revenue.Revenue(), kUsd);
  Log().Debug("Sent ECPM Event to Adjust: {0}; {1}", name, revenue.Revenue());
}

void GarvikUtility::SendEcpmToFirebase(const std::string& name, const AdRevenueDTO& revenue) {
  if (!Config().SendEcpmEventsToFirebase) {
    Log().Info("Sending ECPM events to Firebase is disabled.");
    return;
  }
  // The eCPM travels as the decimal text of its value truncated to a 32-bit integer.
  const double truncated = std::trunc(revenue.Ecpm());
  // Converting a double that does not fit into an int is undefined, so the limits are applied
  // before the cast: 1234.9 gives 1234 and 3000000000 gives 2147483647. The lowest int is written
  // as a subtraction because 2147483648 does not fit into an int, and the expression would take a
  // wider type.
  const auto ecpm = truncated >= 2147483647.0    ? 2147483647
                    : truncated <= -2147483648.0 ? -2147483647 - 1
                                                 : static_cast<int>(truncated);
  ToFirebase(name, {{std::string(Names::ParameterCurrency), std::string(kUsd)},
                    {std::string(Names::ParameterValue), revenue.Revenue()},
                    {"ecpm", std::to_string(ecpm)},
                    {"ecpm_cumulative", revenue.Revenue()}});
  Log().Debug("Sent ECPM Event to Firebase: {0}; {1} USD; ecpm = {2}", name, revenue.Revenue(), revenue.Ecpm());
}

void GarvikUtility::SendAdRevenueToAdjust(const AdDTO& ad, const AdRevenueDTO& revenue) {
  if (!Config().SendAdRevenueEventsToAdjust) {
    Log().Info("Sending ad revenue events to Adjust is disabled.");
    return;
  }
  if (auto* adjust = Adjust())
    adjust->SendAdRevenue(revenue.Revenue(), ad.Source, ad.Id, ad.Tag, ad.MediationSource, kUsd);
  Log().Debug("Sent ad revenue event to Adjust: {0}; {1}; {2}; {3}; {4}", revenue.Revenue(), ad.Source, ad.Id, ad.Tag,
              ad.MediationSource);
}

void GarvikUtility::SendAdImpressionToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue) {
  if (!Config().SendAdRevenueEventsToFirebase) {
    Log().Info("Sending ad revenue events to Firebase is disabled.");
    return;
  }
  if (auto* firebase = Quillon::Service<IFirebaseAnalyticsService>())
    firebase->SendAdImpression(revenue.Revenue(), ad.Source, ad.Id, ad.Format, ad.MediationSource, kUsd,
                               AnalyticsParameters{{"ad_network_placement", ad.NetworkPlacement}});
  Log().Debug("Sent ad revenue event to Firebase: {0}; {1}; {2}; {3}; {4}", revenue.Revenue(), ad.Source, ad.Id,
              ad.Format, ad.MediationSource);
}

// Compares the total before and after this revenue with each threshold, so an event goes out only
// on the report that crosses it. From 0.48 plus 0.03 the total is 0.51 and passes the threshold
// 50, which is 0.50 dollars; the next report starts at 0.51 and does not send it again.
void GarvikUtility::ProcessAndSendCumulativeRevenueEvents(const AdRevenueDTO& revenue,
                                                          const std::vector<std::int32_t>* thresholds) {
  const GarvikConfig& config = Config();
  const double previous = Garvik::CumulativeRevenue();
  const double total = previous + revenue.Revenue();
  // The total is stored before the list is checked, so revenue counts even for a format without
  // thresholds. The old value was read first because the comparison below needs it.
  Garvik::SetCumulativeRevenue(total);
  Log().Debug("Cumulative Revenue in dollars is now: {0}", total);
  if (!thresholds) return;
  for (const std::int32_t threshold : *thresholds) {
    // Thresholds are in cents and the total is in dollars. Dividing by 100.0 keeps the fraction;
    // integer division would turn 50 into 0.
    const double dollars = threshold / 100.0;
    // One side is strict and the other is not, so a total that lands exactly on a threshold counts
    // once, on arrival. A large step can cross several: from 0.40 to 1.10 passes both 50 and 100,
    // so the loop does not stop at the first hit.
    const bool crossed = previous < dollars && total >= dollars;
    Log().Debug("newCumulativeRevenue: {0} >= thresholdInDollars: {1} > previousCumulativeRevenue: {2} = {3}", total,
                dollars, previous, AdText::Flag(crossed));
    if (!crossed) continue;
    Log().Debug("Sending the cumulative revenue events after passing threshold: {0} cents", threshold);
    const std::string name = QuillonUtility::GetCumulativeRevenueEventName(threshold);
    if (!config.SendCumulativeRevenueEventsToFirebase) {
      Log().Info("Sending Cumulative Revenue Events to Firebase is disabled.");
    } else {
      ToFirebase(name, {{std::string(Names::ParameterCurrency), std::string(kUsd)},
                        {std::string(Names::ParameterValue), total}});
      Log().Debug("Sent Cumulative Revenue Event to Firebase: {0}; {1} USD;", name, total);
    }
    if (!config.SendCumulativeRevenueEventsToAdjust) {
      Log().Info("Sending Cumulative Revenue Events to Adjust is disabled.");
    } else if (auto* adjust = Adjust()) {
      // Adjust gets two events per crossing: one that carries the new total as its amount, and a
      // count event without an amount. The amount is the whole total, not this ad's revenue.
      adjust->SendECPMEvent(name, total, kUsd);
      adjust->SendCustom(QuillonUtility::GetCumulativeRevenueCountEventName(threshold), std::nullopt);
      Log().Debug("Sent Cumulative Revenue Event to Adjust: {0}; {1}", name, total);
    }
  }
}

void GarvikUtility::SendCustomRevenueDataToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue,
                                                    const std::vector<std::string>* names) {
  if (!names) return;
  for (const std::string& name : *names) {
    // Built anew for each name, because the list is moved away into the call at the end of the
    // loop.
    AnalyticsParameters parameters = AdParameters(ad);
    parameters.emplace_back(std::string(Names::ParameterValue), revenue.Revenue());
    parameters.emplace_back(std::string(Names::ParameterCurrency), std::string(kUsd));
    parameters.emplace_back("ad_tag", ad.Tag);
    parameters.emplace_back("ad_network_placement", ad.NetworkPlacement);
    ToFirebase(name, std::move(parameters));
  }
}

void GarvikUtility::SendAdData(const AdRecord& ad) {
  if (!ad) return;
  AnalyticsParameters parameters = AdParameters(*ad);
  parameters.emplace_back("ad_tag", ad->Tag);
  parameters.emplace_back("ad_loading_duration", ad->LoadingDuration());
  parameters.emplace_back("ad_waterfall_latency", ad->WaterfallLatency);
  // The event name depends on the format: "Banner" gives "banner_loaded". A new format name
  // therefore creates a new event name.
  ToFirebase(Lower(ad->Format) + "_loaded", std::move(parameters));
  Log().Info("Sending ad data events to Firebase...");
}

void GarvikUtility::SendAdErrorData(const AdRecord& ad, const AdErrorRecord& error) {
  if (!ad || !error) return;
  AnalyticsParameters parameters = AdParameters(*ad);
  parameters.emplace_back("ad_tag", ad->Tag);
  parameters.emplace_back("ad_error_type", EnumName(error->OpType));
  // An error without a reason is sent with an empty text, so the parameter is present in each
  // event.
  parameters.emplace_back("ad_error_reason", error->Reason.value_or(""));
  ToFirebase("ad_error_data", std::move(parameters));
}

void GarvikUtility::SendAdAction(AdAction action, const AdRecord& ad) {
  if (!ad) return;
  AnalyticsParameters parameters = AdParameters(*ad);
  parameters.emplace_back("ad_tag", ad->Tag);
  // The name comes from the enum value's own name in lower case, so renaming a value of AdAction
  // changes the event that is sent.
  ToFirebase("ad_" + Lower(EnumName(action)), std::move(parameters));
}

// Tests a single threshold with an event name chosen by the caller. Neither MaxEcpmThreshold nor
// CumulativeEcpmEvents is looked at here, but the Adjust switch still applies inside
// SendEcpmToAdjust.
void GarvikUtility::CheckAndSendEcpmAdjustEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                                const std::string& eventName) {
  if (revenue.EcpmInDollar() >= threshold) SendEcpmToAdjust(eventName, revenue);
}

// The Firebase counterpart, with the same inclusive comparison: a value equal to the threshold is
// sent.
void GarvikUtility::CheckAndSendEcpmFirebaseEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                                  const std::string& eventName) {
  if (revenue.EcpmInDollar() >= threshold) SendEcpmToFirebase(eventName, revenue);
}

}  // namespace tessarel
