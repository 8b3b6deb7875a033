/*
 * Loads one language's texts into a key table and answers lookups from it. Change settles which
 * code to load, hands it to the source's LoadData and then stores it as the active language. In
 * the default source, LoadData takes the file text from ReadLanguageText, which first renews the
 * working copy when the digest recorded in the preferences differs from the configured one. That
 * load runs to its end inside Change, so its texts can be looked up as soon as Change returns.
 */
#include "device/localization/localize_helper.h"

#include "core/runtime/app_storage.h"
#include "device/localization/polylo.h"
#include "engine/platform/log.h"
#include "engine/platform/system_language.h"
#include "engine/storage/preferences.h"

namespace tessarel {

BaseLocalizeHelper::BaseLocalizeHelper() { Polylo::AddHelper(this); }

// At exit, a service still owned by Polylo's mainService_ gets here while the helper list is
// alive: the list is declared before mainService_, and statics are destroyed in reverse order.
BaseLocalizeHelper::~BaseLocalizeHelper() { Polylo::RemoveHelper(this); }

void BaseLocalizeHelper::SetActiveLanguage(const std::string& code) {
  if (code == activeLanguage_) return;
  activeLanguage_ = code;
  AppStorage::preferences().SetText(LocalizationUtility::PrefActiveLanguage, code);
}

void BaseLocalizeHelper::InitializeDefault() {
  const auto stored = AppStorage::preferences().GetText(LocalizationUtility::PrefActiveLanguage);
  targetLanguage = stored ? *stored : SystemLanguageCode();
  Change(targetLanguage);
}

void BaseLocalizeHelper::Change(const std::string& languageCode) {
  if (languageCode == activeLanguage_) return;
  const LanguageConfig* config = Polylo::Config();
  std::string code = languageCode;
  // With "en" as the default and "fr" not active, Change("fr") loads "en", and "en" is also what
  // gets stored.
  if (config && !config->IsActive(code)) {
    Polylo::logger().Warning("Selected Language " + code + " is not among active locales, resetting to default " +
                             config->DefaultLanguageCode + ".");
    code = config->DefaultLanguageCode;
  }
  // This check stands before targetLanguage is written, so a request made from inside LoadData
  // cannot alter the code that the outer call stores after loading.
  if (isBusy_) return;
  isBusy_ = true;
  targetLanguage = code;
  LoadData(targetLanguage);
  isBusy_ = false;
  SetActiveLanguage(targetLanguage);
}

void BaseLocalizeHelper::ChangeBySystemLanguage(const std::string& systemLanguage) { Change(systemLanguage); }

std::string BaseLocalizeHelper::Get(std::string_view key, std::string_view fallback) {
  if (auto text = TryGet(key)) return *text;
  return std::string(fallback);
}

std::optional<std::string> DefaultLocalizeService::TryGet(std::string_view key) {
  // An entry with an empty text is still found and returned; a missing key gives none, which sends
  // Get to its fallback.
  const auto it = translations.find(key);
  if (it == translations.end()) return std::nullopt;
  return it->second;
}

void DefaultLocalizeService::InvokeLanguageChangeWhenReady() { Polylo::InvokeLanguageChange(); }

void DefaultLocalizeService::LoadData(const std::string& targetLanguageCode) {
  // Cleared before reading, so that a failed read leaves an empty table and not the previous
  // language's texts.
  translations.clear();
  if (auto text = ReadLanguageText(targetLanguageCode)) {
    translations = ReadDefaultEntries(*text, [](const std::string& message) { Polylo::logger().Warning(message); });
  }
  ClearBusy();
}

namespace {

// Copies the packaged file over the working copy; records its digest only once the copy is whole.
void ImportLanguage(const std::string& code, const std::optional<std::string>& digest) {
  LocalizationUtility::CheckRootDirectory();
  const auto packaged = LocalizationUtility::LocalLanguageFilePath(code);
  const auto bytes = ReadTextFile(packaged);
  if (!bytes) {
    Log(LogSeverity::Error, "Cannot read the language file " + packaged.string() + ".");
    return;
  }
  std::string error;
  if (!ReplaceFile(LocalizationUtility::PersistentLanguageFilePath(code), *bytes, error)) {
    Log(LogSeverity::Error, error);
    return;
  }
  // The configured digest is recorded as given, not computed from the bytes. Both failure returns
  // above skip this step, so a digest that differed before still differs and the next load tries
  // the copy again.
  if (digest) LocalizationUtility::SetHash(code, *digest);
}

bool NeedsImport(const std::string& code, const std::optional<std::string>& digest) {
  if (!std::filesystem::exists(LocalizationUtility::PersistentLanguageFilePath(code))) return true;
  if (!digest) return true;
  // Both sides are optionals: a language with no recorded digest compares unequal and is imported.
  return LocalizationUtility::TryGetHash(code) != digest;
}

std::optional<std::string> CheckedText(const std::filesystem::path& path) {
  auto text = ReadTextFile(path);
  if (text && !IsUtf8(*text)) {
    Log(LogSeverity::Error, "The language file " + path.string() + " is damaged (not UTF-8).");
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> DefaultLocalizeService::ReadLanguageText(const std::string& code) {
  std::optional<std::string> digest;
  if (const LanguageConfig* config = Polylo::Config()) {
    if (const auto it = config->Md5Hashes.find(code); it != config->Md5Hashes.end() && !it->second.empty()) {
      digest = it->second;
    } else {
      Polylo::logger().Warning("No digest is configured for the language " + code + "; its file is copied again.");
    }
  }
  if (NeedsImport(code, digest)) ImportLanguage(code, digest);
  // Reached after a failed import too, so a readable older working copy is preferred to the
  // packaged file.
  if (auto text = CheckedText(LocalizationUtility::PersistentLanguageFilePath(code))) return text;
  if (auto text = CheckedText(LocalizationUtility::LocalLanguageFilePath(code))) return text;
  Log(LogSeverity::Error, "No readable language file for " + code + "; texts fall back to their defaults.");
  return std::nullopt;
}

}  // namespace tessarel
