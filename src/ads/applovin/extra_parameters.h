// The custom data that every ad of the mediation adapter hands the SDK: the app's version, the device model and the
// operating system, as one compact JSON object.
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

}  // namespace tessarel::applovin
