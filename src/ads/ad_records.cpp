#include "ads/ad_records.h"

#include "core/time/utc_clock.h"

namespace tessarel {

AdDTO::AdDTO() {
  StartLoadingTime = UtcNow();
  EndLoadingTime = UtcNow();
}

double AdDTO::LoadingDuration() const {
  return static_cast<double>(EndLoadingTime.ticks - StartLoadingTime.ticks) / DateTime::kTicksPerSecond;
}

void AdRevenueDTO::SetRevenue(double revenue) {
  revenue_ = revenue;
  // Two multiplications, as the reports have always been computed: 0.00003 gives 3.0000000000000004.
  ecpm_ = revenue * 1000 * 100;
}

void AdRevenueDTO::SetEcpm(double ecpm) {
  ecpm_ = ecpm;
  revenue_ = ecpm / 100000;
}

}  // namespace tessarel
