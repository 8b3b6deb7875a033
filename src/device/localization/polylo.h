// The localization module: one language for every text source, chosen at start-up and changed on request.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/logging/logger.h"
#include "core/runtime/multicast.h"
#include "core/singletons/async_singleton.h"
#include "device/localization/language_config.h"
#include "device/localization/localize_helper.h"

namespace tessarel {

/// Owns LanguageConfig, the main text service and the list of every text source.
///
/// Start-up (once a main service is registered): on an installation's first start the working language folder is
/// made afresh; then the language is chosen (the stored one, else the device's when configured, else the default) and
/// loaded, and the module reports Initialized. A stored language that is no longer configured is logged and the default
/// language is used instead. Without configuration or main service the start-up fails. Main thread only.
class Polylo final : public AsyncSingletonBehaviour<Polylo> {
 public:
  static void Describe(Type<Polylo>& type);

  static LanguageConfig* Config();
  /// The configuration's log levels; every level without configuration.
  static tessarel::LogFlags LogLevel();
  static Logger& logger();

  /// The code last requested through the module; empty until the first change.
  static const std::string& ActiveLanguageCode() { return activeLanguageCode_; }
  static void SetActiveLanguageCode(std::string code) { activeLanguageCode_ = std::move(code); }
  /// Raised with the language code when new texts are there.
  static Multicast<const std::string&>& OnLanguageChange() { return onLanguageChange_; }
  /// Raises OnLanguageChange with ActiveLanguageCode.
  static void InvokeLanguageChange();

  /// The font family for the active language: its special font, else the default; none when the code is no
  /// configured locale.
  static std::optional<std::string> SpecialFont();

  /// Registers the sole main service and starts the module; a second one is refused with an error.
  static void SetService(std::string_view name, std::shared_ptr<ILocalizeService> service);
  static ILocalizeService* MainService();

  /// Every text source alive, in creation order.
  static const std::vector<ILocalizeHelper*>& ActiveHelpers() { return activeHelpers_; }
  static void AddHelper(ILocalizeHelper* helper);
  static void RemoveHelper(ILocalizeHelper* helper);

  std::vector<Locale> ActiveLocales() const;
  /// The stored language, else the device's when configured, else the default; then ChangeLanguageByCode.
  void InitializeDefault();
  /// False (with an error) for a code that no configured locale has; true otherwise, changing every text source when
  /// the code is not already the active one.
  bool ChangeLanguageByCode(const std::string& code);

 protected:
  void OnInitialize(SetResult setResult) override;

 private:
  static inline std::string activeLanguageCode_;
  static inline Multicast<const std::string&> onLanguageChange_;
  static inline std::vector<ILocalizeHelper*> activeHelpers_;
  static inline std::shared_ptr<ILocalizeService> mainService_;
};

/// The language folders and the preference keys of the module.
struct LocalizationUtility {
  static constexpr std::string_view PrefActiveLanguage = "PrefActiveLanguage";
  static constexpr std::string_view PrefFirstLangInitialization = "PlayerPrefsFirstLangInitialization";

  /// The packaged folder: the content's "languages", or the one set for tests and tools.
  static std::filesystem::path LocalLanguagesFolder();
  static void SetLocalLanguagesFolder(std::optional<std::filesystem::path> folder);
  /// The working folder in the persistent data folder.
  static std::filesystem::path PersistentLanguagesFolder();
  static std::filesystem::path LocalLanguageFilePath(std::string_view code);
  static std::filesystem::path PersistentLanguageFilePath(std::string_view code);

  static bool IsFirstLangInitialization();
  static void SetFirstLangInitialization(bool done);
  /// The digest recorded by the last complete copy of that language's file; none when there is none.
  static std::optional<std::string> TryGetHash(std::string_view code);
  static void SetHash(std::string_view code, std::string_view digest);
  /// Makes the working folder when it is missing.
  static void CheckRootDirectory();
};

}  // namespace tessarel
