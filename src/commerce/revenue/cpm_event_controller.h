// The player's lifetime ad revenue and its milestones, each announced once.
#pragma once

#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/runtime/multicast.h"

namespace tessarel {

namespace EventConstants {
/// The lifetime ad revenue in US dollars, a 32-bit float; it only grows.
inline constexpr std::string_view PlayerPrefsCPMCumulative = "PlayerPrefsCPMCumulative";
}  // namespace EventConstants

/// Optional reporting hooks of the shared helpers; nothing in the game sets them.
struct Util {
  static inline std::function<void(const std::string& message, const std::string& sender)> OnLog;
  static inline std::function<void(const std::string& message, const std::string& sender)> OnError;
  static inline std::function<void(const std::exception& exception, const std::string& sender)> OnException;
};

/// Main thread only (subscribing is safe from any thread). An eCPM is in cents per thousand impressions, so one
/// impression earns eCPM / 100000 dollars.
class CpmEventController {
 public:
  /// (milestone in dollars, the new total in dollars), raised after the total is stored.
  static Multicast<float, double>& OnCpmCumulativeThresholdPassed();

  /// Adds one impression's revenue to the stored total (in 32-bit arithmetic) and raises every milestone it crossed,
  /// in the order given.
  static void ProcessCumulativeEcpm(double ecpmValue, std::span<const float> thresholds);
  /// Raises every milestone t with previous < t <= final, in the order given.
  static void SendCumulativeAdjustRevenueEvent(double previousCumulativeRevenue, double finalCumulativeRevenue,
                                               std::span<const float> thresholds);
  /// The stored total; 0 when nothing was earned yet.
  static float CumulativeRevenue();
};

namespace CpmEventUtility {
inline constexpr double MaxEcpmInDollars = 2500;
double EcpmToRevenueUsd(double ecpm);
double RevenueUsdToEcpm(double revenueUsd);
/// False for more than 2500, reported through Util::OnException when it is set.
bool IsEcpmInDollarAcceptable(double ecpmInDollars);
}  // namespace CpmEventUtility

}  // namespace tessarel
