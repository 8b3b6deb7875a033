// What every ad of the mediation adapter keeps of one unit: the custom data it hands the SDK (the app's version, the
// device model and the operating system, as one compact JSON object) and the records of the unit's current load.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ads/ad_records.h"
#include "sdk/applovin.h"

namespace tessarel::applovin {

using ExtraParameters = std::vector<std::pair<std::string, std::string>>;

/// "app_version", "device_model" and "os_version", in this order.
ExtraParameters MakeExtraParameters();
/// `{"app_version":"2.4.0",...}`, without white space.
std::string ToJson(const ExtraParameters& parameters);

/// A fresh record of a load that starts now: the unit, the format name and "AppLovin" as mediation source.
AdRecord NewLoadRecord(const std::string& unit, const char* format);
/// Fills a record from a loaded ad's information; `networkPlacement` false leaves that field empty.
void FillRecord(AdDTO& record, const sdk::AdInfo& info, bool networkPlacement);

/// The three records of a unit's current load. Each load makes all three anew; a callback that comes before any load
/// of this object (a show through another holder of the unit) still finds records of its own rather than none.
struct UnitRecords {
  AdRecord data;
  AdRevenueRecord revenue;
  AdErrorRecord error;

  void Renew(const std::string& unit, const char* format);
  AdDTO& Ensure(const std::string& unit, const char* format);
  /// A failed load or display: a new error record with the SDK's code as decimal text, and the load's end stamped.
  void Fail(const std::string& unit, const char* format, AdOpError operation, int code);
};

}  // namespace tessarel::applovin
