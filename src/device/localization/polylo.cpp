/*
 * Keeps one active language code and brings every registered text source to it. SetService stores
 * the main service and starts the module; OnInitialize then prepares the working folder and picks
 * a language, and ChangeLanguageByCode passes the code to the sources. Once they have changed, the
 * main service is told to announce the new texts, which sets the default font and raises
 * OnLanguageChange. The code, the service, the source list and the event are static, so they can
 * be used without a module instance.
 */
#include "device/localization/polylo.h"

#include <algorithm>
#include <system_error>

#include "core/config/config_assets.h"
#include "core/runtime/app_storage.h"
#include "core/runtime/load_hooks.h"
#include "engine/platform/system_language.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"

namespace tessarel {

TESSAREL_REGISTER(Polylo);

void Polylo::Describe(Type<Polylo>&) {}

LanguageConfig* Polylo::Config() { return XwUtility::LoadConfig<LanguageConfig>(); }

LogFlags Polylo::LogLevel() {
  const LanguageConfig* config = Config();
  return config ? config->LogLevel : LogFlags::All;
}

Logger& Polylo::logger() {
  return Logging::GetLogger("Polylo", [] { return LogLevel(); });
}

void Polylo::InvokeLanguageChange() {
  // Texts of the new language are laid out in its own font.
  ui::Label::SetDefaultFamily(SpecialFont().value_or(""));
  if (onLanguageChange_.Count() > 0) onLanguageChange_.Raise(activeLanguageCode_);
}

// Special fonts are keyed by the locale's name, not its code, so the code is first resolved to its
// locale.
std::optional<std::string> Polylo::SpecialFont() {
  const LanguageConfig* config = Config();
  if (!config) return std::nullopt;
  const auto locale = config->GetLocale(activeLanguageCode_);
  if (!locale) return std::nullopt;
  if (const auto it = config->SpecialFonts.find(locale->name); it != config->SpecialFonts.end()) return it->second;
  return config->DefaultFont;
}

void Polylo::SetService(std::string_view name, std::shared_ptr<ILocalizeService> service) {
  if (mainService_) {
    logger().Error("Cannot register " + std::string(name) + ", localization service has already been initialized.");
    return;
  }
  mainService_ = std::move(service);
  logger().Debug(std::string(name) + " is registered as sole service Polylo");
  // Without an instance the service is only stored, and nothing is started from here.
  if (Polylo* module = Instance()) module->Initialize();
}

ILocalizeService* Polylo::MainService() { return mainService_.get(); }

// The list holds plain pointers and owns nothing; a source takes itself out in its destructor,
// which keeps the entries valid.
void Polylo::AddHelper(ILocalizeHelper* helper) { activeHelpers_.push_back(helper); }

void Polylo::RemoveHelper(ILocalizeHelper* helper) { std::erase(activeHelpers_, helper); }

std::vector<Locale> Polylo::ActiveLocales() const {
  const LanguageConfig* config = Config();
  return config ? config->ActiveLocales() : std::vector<Locale>{};
}

void Polylo::OnInitialize(SetResult setResult) {
  if (IsReady()) return;
  const LanguageConfig* config = Config();
  if (!config || !mainService_) {
    if (!config) logger().Error("LanguageConfig does not exist.");
    // A missing configuration is logged, but a missing main service is reported through the result
    // alone.
    setResult(InitializationResult::FailedToInitialize);
    return;
  }
  if (!LocalizationUtility::IsFirstLangInitialization()) {
    std::error_code ignored;
    // The digests recorded in the preferences survive this removal. The files are still copied
    // again, because NeedsImport looks for the working copy before it compares digests.
    std::filesystem::remove_all(LocalizationUtility::PersistentLanguagesFolder(), ignored);
    LocalizationUtility::CheckRootDirectory();
    LocalizationUtility::SetFirstLangInitialization(true);
  }
  InitializeDefault();
  setResult(InitializationResult::Initialized);
}

void Polylo::InitializeDefault() {
  const LanguageConfig* config = Config();
  if (!config) return;
  std::string code;
  if (auto stored = AppStorage::preferences().GetText(LocalizationUtility::PrefActiveLanguage)) {
    code = *stored;
  } else {
    code = SystemLanguageCode();
    // The device's code is checked here, so that a device language outside the configuration leads
    // to the default without an error being logged.
    if (!config->GetLocale(code)) code = config->DefaultLanguageCode;
  }
  // A stored language that was taken out of the configuration would leave the game with no texts at all.
  if (!ChangeLanguageByCode(code) && code != config->DefaultLanguageCode) {
    ChangeLanguageByCode(config->DefaultLanguageCode);
  }
}

bool Polylo::ChangeLanguageByCode(const std::string& code) {
  const LanguageConfig* config = Config();
  if (!config || !config->GetLocale(code)) {
    logger().Error("Cannot find a " + code + " in existing locales.");
    return false;
  }
  if (code == activeLanguageCode_) return true;
  // Set before the sources change, so code running inside their Change already sees the new code,
  // and a nested request for the same code returns at the check above.
  activeLanguageCode_ = code;
  // A source may be made while others change; the snapshot holds those present now.
  const std::vector<ILocalizeHelper*> helpers = activeHelpers_;
  for (ILocalizeHelper* helper : helpers) {
    // A source destroyed by an earlier Change in this loop is still in the snapshot; looking it up
    // in the live list avoids calling through its dangling pointer.
    if (std::find(activeHelpers_.begin(), activeHelpers_.end(), helper) != activeHelpers_.end()) helper->Change(code);
  }
  // Comes after the loop, so that listeners reading from any source find it already changed.
  // Without a main service no event is raised.
  if (mainService_) mainService_->InvokeLanguageChangeWhenReady();
  return true;
}

namespace {
std::optional<std::filesystem::path>& LocalFolderOverride() {
  // A local static is made at first use, so the override can be set at any point of start-up.
  // Setting none brings the packaged folder back.
  static std::optional<std::filesystem::path> folder;
  return folder;
}
std::string HashKey(std::string_view code) { return "PlayerPrefsLangImported_" + std::string(code); }
}  // namespace

std::filesystem::path LocalizationUtility::LocalLanguagesFolder() {
  if (LocalFolderOverride()) return *LocalFolderOverride();
  return PackagedContentFolder() / "languages";
}

void LocalizationUtility::SetLocalLanguagesFolder(std::optional<std::filesystem::path> folder) {
  LocalFolderOverride() = std::move(folder);
}

std::filesystem::path LocalizationUtility::PersistentLanguagesFolder() {
  return AppStorage::persistentFolder() / "Languages";
}

std::filesystem::path LocalizationUtility::LocalLanguageFilePath(std::string_view code) {
  return LocalLanguagesFolder() / (std::string(code) + ".txt");
}

// The file name is the same in both folders: "en" gives "en.txt" here and in
// LocalLanguageFilePath.
std::filesystem::path LocalizationUtility::PersistentLanguageFilePath(std::string_view code) {
  return PersistentLanguagesFolder() / (std::string(code) + ".txt");
}

// True once the key has been written, which means that the first start is over; OnInitialize
// therefore negates it.
bool LocalizationUtility::IsFirstLangInitialization() {
  return AppStorage::preferences().Has(PrefFirstLangInitialization);
}

void LocalizationUtility::SetFirstLangInitialization(bool done) {
  AppStorage::preferences().SetInt(PrefFirstLangInitialization, done ? 1 : 0);
}

std::optional<std::string> LocalizationUtility::TryGetHash(std::string_view code) {
  auto digest = AppStorage::preferences().GetText(HashKey(code));
  // An empty digest counts as none, so that NeedsImport asks for a copy.
  if (!digest || digest->empty()) return std::nullopt;
  return digest;
}

void LocalizationUtility::SetHash(std::string_view code, std::string_view digest) {
  AppStorage::preferences().SetText(HashKey(code), digest);
}

void LocalizationUtility::CheckRootDirectory() {
  std::error_code ignored;
  // Does nothing when the folder exists. A failure does not throw; ImportLanguage goes on and logs
  // an error if its write then fails.
  std::filesystem::create_directories(PersistentLanguagesFolder(), ignored);
}

}  // namespace tessarel
