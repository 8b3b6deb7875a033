// The records every part of advertising shares: one loaded ad, the revenue of one impression, one failure; the
// enumerations of failed operations and ad actions; and the format names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/time/date_time.h"
#include "engine/scene/enum_names.h"

namespace tessarel {

/// One ad as loaded. Records are shared and mutable: the service ad that makes one keeps it as its current record and
/// may still change it (a banner restamps its start time at every refresh); every holder sees those changes.
struct AdDTO {
  AdDTO();

  std::string Id;
  std::string Format;
  std::string Tag;
  std::string MediationSource;
  std::string Source;
  std::string CreativeId;
  std::string Country;
  DateTime StartLoadingTime;
  DateTime EndLoadingTime;
  std::int64_t WaterfallLatency = 0;
  std::string NetworkPlacement;
  std::string RawData;

  /// End minus start, in seconds with fractions.
  double LoadingDuration() const;
};

/// The revenue of one impression. The two values are kept consistent: eCPM (US cents per thousand impressions) is the
/// revenue in dollars times 1000 and then times 100, computed as two multiplications.
class AdRevenueDTO {
 public:
  double Revenue() const { return revenue_; }
  void SetRevenue(double revenue);
  double Ecpm() const { return ecpm_; }
  void SetEcpm(double ecpm);
  double EcpmInDollar() const { return ecpm_ / 100; }

 private:
  double revenue_ = 0;
  double ecpm_ = 0;
};

enum class AdOpError : std::int32_t { Unspecified = 0, Load = 1, Display = 2, RevenueDuplicate = 3 };
enum class AdAction : std::int32_t {
  Unknown = 0,
  Loaded = 1,
  Shown = 2,
  Watched = 3,
  Aborted = 4,
  Clicked = 5,
  Requested = 6
};

/// A failed operation.
struct AdErrorDTO {
  std::optional<std::string> Reason;
  AdOpError OpType = AdOpError::Unspecified;
};

using AdRecord = std::shared_ptr<AdDTO>;
using AdRevenueRecord = std::shared_ptr<AdRevenueDTO>;
using AdErrorRecord = std::shared_ptr<AdErrorDTO>;

/// The format names that services stamp into AdDTO::Format.
namespace AdFormatName {
inline constexpr const char* Banner = "BANNER";
inline constexpr const char* Interstitial = "INTER";
inline constexpr const char* RewardedVideo = "REWARDED";
inline constexpr const char* AppOpen = "APPOPEN";
inline constexpr const char* Mrec = "MREC";
}  // namespace AdFormatName

/// The three format names the game uses in its readiness query.
struct AdFormat {
  static constexpr const char* BANNER = "BANNER";
  static constexpr const char* INTER = "INTER";
  static constexpr const char* REWARDED = "REWARDED";
};

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::AdOpError, {tessarel::AdOpError::Unspecified, "Unspecified"},
                    {tessarel::AdOpError::Load, "Load"}, {tessarel::AdOpError::Display, "Display"},
                    {tessarel::AdOpError::RevenueDuplicate, "RevenueDuplicate"});
TESSAREL_ENUM_NAMES(tessarel::AdAction, {tessarel::AdAction::Unknown, "Unknown"},
                    {tessarel::AdAction::Loaded, "Loaded"}, {tessarel::AdAction::Shown, "Shown"},
                    {tessarel::AdAction::Watched, "Watched"}, {tessarel::AdAction::Aborted, "Aborted"},
                    {tessarel::AdAction::Clicked, "Clicked"}, {tessarel::AdAction::Requested, "Requested"});
