// The game's services in miniature: the packaged configuration in a folder of the test's own, preferences and a data
// folder of its own, the stand-ins' settings and call log, and the start-up chain the bootstrap runs.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/app_info.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_io.h"
#include "engine/storage/preferences.h"
#include "sdk/call_log.h"
#include "sdk/settings.h"
#include "services/analytics/quillon.h"
#include "services/consent/data_usage_consent_manager.h"
#include "services/remote_config/sorvane.h"
#include "services/stand_ins.h"

namespace tessarel::testing {

class ServicesTest : public CoreTest {
 protected:
  ServicesTest() {
    dataFolder_ = std::filesystem::path(::testing::TempDir()) /
                  ("services-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder_);
    std::filesystem::create_directories(dataFolder_);
    for (const auto& file : std::filesystem::directory_iterator(PackagedContentFolder() / "config"))
      std::filesystem::copy_file(file.path(), ConfigAssets::Folder() / file.path().filename());
    preferences_ = std::make_unique<Preferences>(dataFolder_);
    AppStorage::Attach(*preferences_, dataFolder_, AppInfo{"com.tessarelpuzzle.game", "2.4.0", "Tessarel", "0"});
  }
  ~ServicesTest() override {
    // A failing start-up is best read from its log.
    if (HasFailure())
      for (const auto& [severity, text] : lines) std::printf("log: %s\n", text.substr(0, text.find('\n')).c_str());
    sdk::CallLog::Close();
    AppStorage::Detach();
  }

  /// Writes sdk.yaml, reads the stand-ins' settings, opens the call log and runs the load-time hooks.
  void Load(const std::string& sdkYaml = "") {
    if (!sdkYaml.empty()) std::ofstream(dataFolder_ / "sdk.yaml") << sdkYaml;
    sdk::CallLog::Open(dataFolder_ / "sdk-calls.jsonl");
    LoadHooks::Run(LoadMoment::BeforeFirstScene);
    StartStandIns(dataFolder_);
    LoadHooks::Run(LoadMoment::AfterFirstScene);
  }

  /// Shows every line of a module whose configuration file says "LogFlags: Error", before its logger is made.
  void LogEverything(const std::string& configName) {
    const auto path = ConfigAssets::Folder() / (configName + ".yaml");
    std::string text = *ReadWholeFile(path);
    text.replace(text.find("LogFlags: Error"), 15, "LogFlags: All");
    std::ofstream(path) << text;
  }

  /// The bootstrap's chain: consent, then remote configuration, then analytics.
  void Boot() {
    DataUsageConsentManager::Instance().Initialize();
    DataUsageConsentManager::Instance().WhenReady([](InitializationResult) {
      Sorvane::Instance().Initialize();
      Sorvane::Instance().WhenReady([](InitializationResult) { Quillon::Instance().Initialize(); });
    });
  }

  /// Frames of 0.1 s until `done` holds, at most `limit` seconds of real time.
  bool RunUntil(const std::function<bool()>& done, double limit = 30) {
    for (double t = 0; t < limit; t += 0.1) {
      if (done()) return true;
      Frames(1, 0.1);
    }
    return done();
  }

  void SeedConsent(DataUsageConsent::UserResponse answer) {
    preferences_->SetInt("userConsent", static_cast<std::int64_t>(answer));
  }

  /// The call log's lines of `service` (all services when empty), in order.
  std::vector<nlohmann::json> Calls(std::string_view service = {}) const {
    std::vector<nlohmann::json> calls;
    std::ifstream file(dataFolder_ / "sdk-calls.jsonl");
    for (std::string line; std::getline(file, line);) {
      auto call = nlohmann::json::parse(line);
      if (service.empty() || call["service"] == service) calls.push_back(std::move(call));
    }
    return calls;
  }

  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  Preferences& preferences() { return *preferences_; }

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<Preferences> preferences_;
};

}  // namespace tessarel::testing
