// The core test game with storage attached: engine preferences in a fresh folder, and the app's identity.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/core_fixture.h"
#include "core/runtime/app_storage.h"
#include "core/store/cofferly.h"
#include "engine/storage/preferences.h"

namespace tessarel::testing {

class PlayerDataTest : public CoreTest {
 protected:
  static constexpr const char* kAppId = "com.example.riddles";
  static constexpr const char* kStoreKey = "com.example.riddles_playerData";

  PlayerDataTest() {
    dataFolder_ = std::filesystem::path(::testing::TempDir()) /
                  ("player-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataFolder_);
    std::filesystem::create_directories(dataFolder_);
    preferences = std::make_unique<Preferences>(dataFolder_);
    AttachVersion("2.1.3");
  }
  ~PlayerDataTest() override { AppStorage::Detach(); }

  void AttachVersion(const std::string& version) {
    AppStorage::Attach(*preferences, dataFolder_, AppInfo{kAppId, version, "Riddles", "0123456789abcdef"});
  }

  /// The record in the preferences, read as another run would read it.
  std::unique_ptr<Cofferly> ReadStore() { return Cofferly::Preferences(*preferences, kStoreKey, {}, false); }

  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  std::unique_ptr<Preferences> preferences;

 private:
  std::filesystem::path dataFolder_;
};

}  // namespace tessarel::testing
