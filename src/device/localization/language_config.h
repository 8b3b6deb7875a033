// The localization module's configuration: which languages exist, which are offered, their fonts and file digests.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/logger.h"
#include "device/localization/locales.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// Read from config/LanguageConfig.yaml. `locales` lists language codes in the order the language screen offers them;
/// maps keyed by a language's English name say whether it is offered and which font family its texts use; `Md5Hashes`
/// holds the digest of each packaged language file by code (the build checks them against the files). Codes without
/// culture data are dropped with an error.
class LanguageConfig final : public Object {
 public:
  static void Describe(Type<LanguageConfig>& type);

  tessarel::LogFlags LogLevel = LogFlags::Warning | LogFlags::Error;
  std::vector<std::string> locales;
  std::map<std::string, bool, std::less<>> ActiveLocaleSettings;
  std::map<std::string, std::string, std::less<>> SpecialFonts;
  std::map<std::string, std::string, std::less<>> Md5Hashes;
  std::string DefaultFont = "Quicksand";
  std::string DefaultLanguage = "English";
  std::string DefaultLanguageCode = "en";
  std::string validationError;

  /// The configured locales, in order.
  std::vector<Locale> Locales() const;
  /// The configured locales whose flag is on, in order.
  std::vector<Locale> ActiveLocales() const;
  /// The first configured locale with that code / English name; none when there is none.
  std::optional<Locale> GetLocale(std::string_view code) const;
  std::optional<Locale> GetLocaleByName(std::string_view name) const;
  bool IsActive(std::string_view code) const;
  /// (name, name) of every configured locale.
  std::vector<std::pair<std::string, std::string>> GetLanguageNames() const;

  /// Puts the configuration in order after it was edited: the default code from the default name, one flag per
  /// locale, fonts only for configured languages, the default language switched on. Reports go to validationError.
  void Validate();
};

}  // namespace tessarel
