/*
 * Turns an impression's eCPM into dollars, adds it to the stored total and raises an event for
 * each milestone the addition crossed. The conversions and the acceptance check are stateless
 * helpers; the running total lives in the preferences.
 */
#include "commerce/revenue/cpm_event_controller.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"

namespace tessarel {

Multicast<float, double>& CpmEventController::OnCpmCumulativeThresholdPassed() {
  static Multicast<float, double> event;
  return event;
}

float CpmEventController::CumulativeRevenue() {
  // Without attached storage the total reads as 0, and ProcessCumulativeEcpm saves nothing.
  if (!AppStorage::IsAttached()) return 0;
  return static_cast<float>(AppStorage::preferences().GetFloat(EventConstants::PlayerPrefsCPMCumulative, 0.0));
}

void CpmEventController::ProcessCumulativeEcpm(double ecpmValue, std::span<const float> thresholds) {
  const float previous = CumulativeRevenue();
  // The sum is kept in 32 bits, as it is stored, so a milestone is reached exactly when the stored total reaches it.
  const volatile float added = static_cast<float>(CpmEventUtility::EcpmToRevenueUsd(ecpmValue));
  // volatile forces each value to be stored as a real 32-bit float, so no wider intermediate
  // result can decide a comparison.
  const volatile float total = previous + added;
  const float final = total;
  if (AppStorage::IsAttached()) AppStorage::preferences().SetFloat(EventConstants::PlayerPrefsCPMCumulative, final);
  SendCumulativeAdjustRevenueEvent(previous, final, thresholds);
}

void CpmEventController::SendCumulativeAdjustRevenueEvent(double previousCumulativeRevenue,
                                                          double finalCumulativeRevenue,
                                                          std::span<const float> thresholds) {
  for (float threshold : thresholds) {
    const double t = threshold;
    // From 0.75 to 1.5 with milestones 0.75, 1 and 2, only 1 is raised: 0.75 was already reached
    // before, and 2 is not reached yet.
    if (previousCumulativeRevenue < t && finalCumulativeRevenue >= t)
      OnCpmCumulativeThresholdPassed().Raise(threshold, finalCumulativeRevenue);
  }
}

namespace CpmEventUtility {

// An eCPM of 500 cents gives 0.005 dollars for one impression.
double EcpmToRevenueUsd(double ecpm) { return ecpm / 100000.0; }
double RevenueUsdToEcpm(double revenueUsd) { return revenueUsd * 100000.0; }

bool IsEcpmInDollarAcceptable(double ecpmInDollars) {
  // The limit is in dollars, unlike the cents of the conversions above. Exactly 2500 passes; NaN
  // fails the comparison and is rejected.
  if (ecpmInDollars <= MaxEcpmInDollars) return true;
  if (Util::OnException)
    Util::OnException(std::invalid_argument(fmt::format("Ecpm > {0} events are not supported.", MaxEcpmInDollars)),
                      "CpmEventUtility");
  return false;
}

}  // namespace CpmEventUtility

}  // namespace tessarel
