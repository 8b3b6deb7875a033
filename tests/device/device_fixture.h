// The core test fixture with the device's needs: a preferences store and a data folder attached, and packaged
// language files written by the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/core_fixture.h"
#include "core/runtime/app_storage.h"
#include "device/localization/component_localize_service.h"
#include "device/localization/polylo.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"

namespace tessarel::testing {

class DeviceTest : public CoreTest {
 protected:
  DeviceTest() {
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(packaged());
    preferences = std::make_unique<Preferences>(data());
    AppStorage::Attach(*preferences, data(), AppInfo{"com.test.app", "2.4.0", "Tessarel", "0"});
    LocalizationUtility::SetLocalLanguagesFolder(packaged());
    TemplateLibrary::SetInstance(&templates);
  }
  ~DeviceTest() override {
    TemplateLibrary::SetInstance(nullptr);
    LocalizationUtility::SetLocalLanguagesFolder(std::nullopt);
    AppStorage::Detach();
  }

  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path packaged() const { return root_ / "languages"; }
  std::filesystem::path workingCopy(const std::string& code) const { return data() / "Languages" / (code + ".txt"); }

  void WritePackaged(const std::string& code, const std::string& text) {
    std::ofstream(packaged() / (code + ".txt"), std::ios::binary) << text;
  }

  /// English, Spanish (offered) and Arabic (configured, offered when `arabicActive`), with the digests of the
  /// packaged files as they are now.
  void WriteLanguageConfig(bool arabicActive = true) {
    std::string hashes;
    for (const char* code : {"en", "es", "ar"}) {
      const std::string digest = FileDigest(packaged() / (std::string(code) + ".txt"));
      if (!digest.empty()) hashes += std::string("  ") + code + ": " + digest + "\n";
    }
    const std::string active = arabicActive ? "true" : "false";
    WriteConfig("LanguageConfig",
                "locales: [en, es, ar]\n"
                "ActiveLocaleSettings: {English: true, Spanish: true, Arabic: " +
                    active + "}\nSpecialFonts: {Arabic: Noto Sans Arabic}\n" +
                    (hashes.empty() ? std::string("Md5Hashes: {}\n") : "Md5Hashes:\n" + hashes));
  }

  /// The game's start: the bridge registers the component service, which starts the module.
  void StartLocalization() { PolyloComponentBridge::Install(); }

  std::unique_ptr<Preferences> preferences;
  TemplateLibrary templates{PackagedContentFolder()};

 private:
  std::filesystem::path root_;
};

}  // namespace tessarel::testing
