// The ad module's reporting: ad records turned into attribution and app-analytics events, revenue reported twice
// caught, and the installation's cumulative ad revenue kept.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/ad_records.h"

namespace tessarel {

/// Main thread only. Back ends are looked up anew for every send; a missing one skips its sends.
class GarvikUtility {
 public:
  /// The revenue of one impression, in six fixed steps: duplicate check, eCPM events, attribution revenue, the
  /// impression, cumulative revenue and its events, the extra revenue events. Absent lists send nothing.
  static void ProcessAndSendRevenueData(const AdRecord& ad, const AdRevenueRecord& revenue,
                                        const std::vector<std::int32_t>* ecpmThresholds,
                                        const std::vector<std::int32_t>* cumulativeRevenueThresholds,
                                        const std::vector<std::string>* customRevenueEvents);
  /// One finished load: "<format in lower case>_loaded".
  static void SendAdData(const AdRecord& ad);
  /// One failed operation: "ad_error_data".
  static void SendAdErrorData(const AdRecord& ad, const AdErrorRecord& error);
  /// One ad action: "ad_<action in lower case>".
  static void SendAdAction(AdAction action, const AdRecord& ad);
  /// One eCPM event under `eventName` to one back end, when the eCPM in dollars reaches the threshold.
  static void CheckAndSendEcpmAdjustEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                          const std::string& eventName);
  static void CheckAndSendEcpmFirebaseEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                            const std::string& eventName);

  /// Forgets the last revenue of every unit (tests).
  static void ResetDuplicates();

 private:
  static void ValidateRevenueData(const AdRecord& ad, const AdRevenueRecord& revenue);
  static void ProcessAndSendEcpmEvents(const AdRevenueDTO& revenue, const std::vector<std::int32_t>* thresholds);
  static void SendEcpmToAdjust(const std::string& name, const AdRevenueDTO& revenue);
  static void SendEcpmToFirebase(const std::string& name, const AdRevenueDTO& revenue);
  static void SendAdRevenueToAdjust(const AdDTO& ad, const AdRevenueDTO& revenue);
  static void SendAdImpressionToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue);
  static void ProcessAndSendCumulativeRevenueEvents(const AdRevenueDTO& revenue,
                                                    const std::vector<std::int32_t>* thresholds);
  static void SendCustomRevenueDataToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue,
                                              const std::vector<std::string>* names);
};

}  // namespace tessarel
