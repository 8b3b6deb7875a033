/*
 * Prepares the custom parameters for the SDK and keeps the bookkeeping of a unit's load. A load
 * begins with Renew(), a loaded ad's details go in through FillRecord(), and Fail() notes an
 * error.
 */
#include "ads/applovin/extra_parameters.h"

#include <nlohmann/json.hpp>

#include "core/runtime/app_storage.h"
#include "core/time/utc_clock.h"
#include "engine/platform/app_info.h"

namespace tessarel::applovin {

ExtraParameters MakeExtraParameters() {
  // Without attached storage the version is empty text, but its key is still present.
  const std::string version = AppStorage::IsAttached() ? AppStorage::app().versionText : "";
  return {{"app_version", version}, {"device_model", sdk::DeviceModel()}, {"os_version", sdk::OperatingSystemText()}};
}

std::string ToJson(const ExtraParameters& parameters) {
  // ordered_json keeps the order of insertion, where the plain json type would sort the keys.
  // Starting from object() makes an empty list give "{}" instead of "null".
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) json[key] = value;
  return json.dump();
}

AdRecord NewLoadRecord(const std::string& unit, const char* format) {
  auto record = std::make_shared<AdDTO>();
  record->Id = unit;
  record->Format = format;
  record->StartLoadingTime = UtcNow();
  record->MediationSource = "AppLovin";
  return record;
}

void FillRecord(AdDTO& record, const sdk::AdInfo& info, bool networkPlacement) {
  record.EndLoadingTime = UtcNow();
  record.Tag = info.placement;
  record.Id = info.adUnit;
  record.Format = info.formatLabel;
  record.Source = info.networkName;
  record.Country = sdk::Applovin::Get().CountryCode();
  record.CreativeId = info.creativeId;
  record.WaterfallLatency = info.waterfallLatencyMs;
  if (networkPlacement) record.NetworkPlacement = info.networkPlacement;
}

void UnitRecords::Renew(const std::string& unit, const char* format) {
  // New objects are made rather than old ones cleared, so anyone still holding the previous load's
  // records keeps them unchanged.
  data = NewLoadRecord(unit, format);
  error = std::make_shared<AdErrorDTO>();
  revenue = std::make_shared<AdRevenueDTO>();
}

// Creates only what is missing and leaves the error record alone. A data record made here takes
// the present moment as its loading start.
AdDTO& UnitRecords::Ensure(const std::string& unit, const char* format) {
  if (!data) data = NewLoadRecord(unit, format);
  if (!revenue) revenue = std::make_shared<AdRevenueDTO>();
  return *data;
}

void UnitRecords::Fail(const std::string& unit, const char* format, AdOpError operation, int code) {
  error = std::make_shared<AdErrorDTO>();
  error->OpType = operation;
  error->Reason = std::to_string(code);
  Ensure(unit, format).EndLoadingTime = UtcNow();
}

}  // namespace tessarel::applovin
