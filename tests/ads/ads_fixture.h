// The ad module over the mediation and pre-bid stand-ins, started as the bootstrap starts it, with the call log to read
// back what reached the SDKs.
#pragma once

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ads/garvik.h"
#include "core/services/global_events_manager.h"
#include "engine/storage/file_io.h"
#include "profile/inventory/pellory.h"
#include "services/services_fixture.h"

namespace tessarel::testing {

class AdsTest : public ServicesTest {
 protected:
  AdsTest() {
    SeedConsent(DataUsageConsent::UserResponse::Yes);
    LogEverything("GarvikConfig");
  }

  /// Sets `key: value` in a packaged configuration copy, replacing the key's line or adding one.
  void Set(const std::string& configName, const std::string& key, const std::string& value) {
    const auto path = ConfigAssets::Folder() / (configName + ".yaml");
    std::string text = *ReadWholeFile(path);
    const std::regex line("(^|\n)" + key + ":[^\n]*");
    if (std::regex_search(text, line))
      text = std::regex_replace(text, line, "$1" + key + ": " + value);
    else
      text += "\n" + key + ": " + value + "\n";
    std::ofstream(path) << text;
  }

  /// Boots the services and the ad module, and waits until the module has its result.
  void Start(const std::string& sdkYaml = "") {
    Load(sdkYaml);
    Boot();
    Pellory::Instance().Initialize();
    Quillon::Instance().WhenReady([](InitializationResult) { Garvik::Instance().Initialize(); });
    ASSERT_TRUE(RunUntil([] { return Garvik::Instance().Result() == InitializationResult::Initialized; }));
  }

  /// The stand-in calls named `call` of `service`, as their argument objects, in order.
  std::vector<nlohmann::json> CallsOf(std::string_view service, std::string_view call) const {
    std::vector<nlohmann::json> found;
    for (auto& entry : Calls(service))
      if (entry["call"] == call) found.push_back(entry["args"]);
    return found;
  }

  /// The first of those calls' arguments; a failure, and an empty object, when there was none.
  nlohmann::json FirstCallOf(std::string_view service, std::string_view call) const {
    auto found = CallsOf(service, call);
    if (found.empty()) {
      ADD_FAILURE() << "no call " << call << " of " << service;
      return nlohmann::json::object();
    }
    return found.front();
  }

  /// Units the mediation stand-in was asked to load (full-screen) or create (views), in order.
  std::vector<std::string> Loads() const {
    std::vector<std::string> units;
    for (auto& entry : Calls("applovin"))
      if (entry["call"] == "load" || entry["call"] == "createView") units.push_back(entry["args"]["unit"]);
    return units;
  }

  /// The analytics events that reached the app-analytics stand-in, by name.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (auto& entry : Calls("analytics"))
      if (entry["call"] == "LogEvent") names.push_back(entry["args"]["name"]);
    return names;
  }
};

}  // namespace tessarel::testing
