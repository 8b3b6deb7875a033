/*
 * Answers which languages are configured and which are offered, and tidies the settings after an
 * edit. Every query starts from Locales, which turns the configured codes into culture data on
 * each call, so an edit to `locales` shows at once and a code without a culture is logged each
 * time. Codes identify languages in `locales`, while flags and fonts are keyed by English name, so
 * the name lookups join the two.
 */
#include "device/localization/language_config.h"

#include "core/config/log_flags_field.h"
#include "device/localization/text_map_field.h"
#include "engine/platform/log.h"

namespace tessarel {

// The strings are the names the fields go by in the configuration; validationError is left out, as
// it is a result and not a setting.
void LanguageConfig::Describe(Type<LanguageConfig>& type) {
  type.Field("LogLevel", &LanguageConfig::LogLevel);
  type.Field("locales", &LanguageConfig::locales);
  type.Field("ActiveLocaleSettings", &LanguageConfig::ActiveLocaleSettings);
  type.Field("SpecialFonts", &LanguageConfig::SpecialFonts);
  type.Field("Md5Hashes", &LanguageConfig::Md5Hashes);
  type.Field("DefaultFont", &LanguageConfig::DefaultFont);
  type.Field("DefaultLanguage", &LanguageConfig::DefaultLanguage);
  type.Field("DefaultLanguageCode", &LanguageConfig::DefaultLanguageCode);
}

std::vector<Locale> LanguageConfig::Locales() const {
  std::vector<Locale> out;
  for (const std::string& code : locales) {
    if (auto culture = FindCulture(code)) {
      out.push_back(*culture);
    } else {
      Log(LogSeverity::Error, "LanguageConfig: no culture for the language code '" + code + "'.");
    }
  }
  return out;
}

std::vector<Locale> LanguageConfig::ActiveLocales() const {
  std::vector<Locale> out;
  for (Locale& locale : Locales()) {
    // A language without a flag counts as switched off.
    if (const auto it = ActiveLocaleSettings.find(locale.name); it != ActiveLocaleSettings.end() && it->second)
      out.push_back(std::move(locale));
  }
  return out;
}

std::optional<Locale> LanguageConfig::GetLocale(std::string_view code) const {
  for (Locale& locale : Locales())
    if (locale.code == code) return std::move(locale);
  return std::nullopt;
}

std::optional<Locale> LanguageConfig::GetLocaleByName(std::string_view name) const {
  for (Locale& locale : Locales())
    if (locale.name == name) return std::move(locale);
  return std::nullopt;
}

bool LanguageConfig::IsActive(std::string_view code) const {
  for (const Locale& locale : ActiveLocales())
    if (locale.code == code) return true;
  return false;
}

std::vector<std::pair<std::string, std::string>> LanguageConfig::GetLanguageNames() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Locale& locale : Locales()) out.emplace_back(locale.name, locale.name);
  return out;
}

void LanguageConfig::Validate() {
  // An unknown default name stops here, leaving the default code and the flags as they were.
  const auto defaultLocale = GetLocaleByName(DefaultLanguage);
  if (!defaultLocale) {
    validationError = "Default Language Does Not Exist!";
    return;
  }
  validationError.clear();
  DefaultLanguageCode = defaultLocale->code;
  // Rebuilding the flags drops names that are no longer configured and gives new languages false:
  // with English and French configured, {English: true, German: true} becomes {English: true,
  // French: false}.
  std::map<std::string, bool, std::less<>> flags;
  for (const Locale& locale : Locales()) {
    const auto it = ActiveLocaleSettings.find(locale.name);
    flags[locale.name] = it != ActiveLocaleSettings.end() && it->second;
  }
  ActiveLocaleSettings = std::move(flags);
  // A font for an unknown language is only reported, one line each; its entry stays in
  // SpecialFonts.
  for (const auto& [name, font] : SpecialFonts) {
    if (!GetLocaleByName(name)) validationError += "Font " + name + " does not exist\n";
  }
  // The default locale is one of Locales, so the rebuilt flags already hold its entry and the
  // lookup adds no new name.
  if (!ActiveLocaleSettings[defaultLocale->name]) {
    Log(LogSeverity::Warning, "Default Language Set to Active.");
    ActiveLocaleSettings[defaultLocale->name] = true;
  }
}

}  // namespace tessarel
