// The game's main text service, which hands each language file to the localization package, and its bridge.
#pragma once

#include <string>
#include <vector>

#include "core/singletons/async_singleton.h"
#include "device/localization/localization_package.h"
#include "device/localization/localize_helper.h"

namespace tessarel {

/// A DefaultLocalizeService whose loads go to the package: each language's file text is handed over once per run, the
/// package's current language is set, and every lookup is the package's. The module's change event follows from the
/// package's own (the bridge connects them).
class ComponentLocalizeService final : public DefaultLocalizeService {
 public:
  explicit ComponentLocalizeService(Ref<LocalizationPackage> package) : package_(std::move(package)) {}

  std::string Get(std::string_view key, std::string_view fallback) override;
  std::optional<std::string> TryGet(std::string_view key) override;
  void InvokeLanguageChangeWhenReady() override {}

  /// The languages whose text is laid out right to left.
  const std::vector<std::string> RTLLangugages{"ar", "he", "ur"};

 protected:
  void LoadData(const std::string& targetLanguageCode) override;

 private:
  void AddLanguage(const std::string& code, std::string text);

  Ref<LocalizationPackage> package_;
  std::vector<std::string> addedLanguages_;
};

/// The bridge between the localization module and the package: before the first scene it puts the package on its
/// own object, registers the main service (which starts the module and loads the first language) and passes the
/// package's change event on to the module's.
class PolyloComponentBridge final : public AsyncSingletonBehaviour<PolyloComponentBridge> {
 public:
  static void Describe(Type<PolyloComponentBridge>& type);
  /// The load-time hook.
  static void Install();

 protected:
  void OnInitialize(SetResult setResult) override { setResult(InitializationResult::Initialized); }
};

}  // namespace tessarel
