// The device modules over the packaged configuration: consent given, the remote values started, the packaged
// templates, and a look-up of what the modules put on screen.
#pragma once

#include <fstream>
#include <string>

#include "engine/storage/data_folder.h"
#include "engine/templates/template_library.h"
#include "services/services_fixture.h"

namespace tessarel::testing {

class DeviceModuleTest : public ServicesTest {
 protected:
  DeviceModuleTest() {
    TemplateLibrary::SetInstance(&templates);
    SeedConsent(DataUsageConsent::UserResponse::Yes);
  }
  ~DeviceModuleTest() override { TemplateLibrary::SetInstance(nullptr); }

  /// Replaces `field`'s line in a packaged configuration copied for this test.
  void SetConfigLine(const std::string& config, const std::string& field, const std::string& value) {
    const auto path = ConfigAssets::Folder() / (config + ".yaml");
    std::ifstream in(path);
    std::string text, line;
    while (std::getline(in, line)) text += (line.starts_with(field + ":") ? field + ": " + value : line) + "\n";
    in.close();
    std::ofstream(path) << text;
  }

  void BootRemote() {
    // Consent first, as the bootstrap has it; the remote values wait for it.
    DataUsageConsentManager::Instance().Initialize();
    DataUsageConsentManager::Instance().WhenReady([](InitializationResult) { Sorvane::Instance().Initialize(); });
    ASSERT_TRUE(RunUntil([] { return Sorvane::Instance().Ready(); }));
  }

  template <class T>
  T* Find() {
    for (const auto& root : scene.roots())
      if (T* found = root->GetInChildren<T>(true)) return found;
    return nullptr;
  }

  TemplateLibrary templates{PackagedContentFolder()};
};

}  // namespace tessarel::testing
