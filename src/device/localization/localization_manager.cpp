/*
 * Puts one front on the localization module: lookups, the language list and language switches are
 * passed to Polylo, and its change events are passed on to the game's own listeners. Initialize
 * subscribes, starts the bridge and the module, and asks for a first change action once the module
 * has a result. Each change action refreshes the active culture before it tells the listeners. The
 * static calls also work without a module or service, answering with fallbacks, none or an empty
 * list.
 */
#include "device/localization/localization_manager.h"

#include <algorithm>

#include "device/localization/component_localize_service.h"
#include "device/localization/polylo.h"
#include "engine/platform/system_language.h"
#include "engine/text/right_to_left.h"

namespace tessarel {

TESSAREL_REGISTER(LocalizationManager);

void LocalizationManager::Describe(Type<LocalizationManager>&) {}

void LocalizationManager::Initialize(IBaseManagerService*) {
  // Subscribed before the bridge and the module start, so a change raised while they load the
  // first language is not missed.
  Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &LocalizationManager::OnModuleLanguageChange));
  if (auto* bridge = PolyloComponentBridge::Instance()) bridge->Initialize();
  Polylo* module = Polylo::Instance();
  if (!module) return;
  module->Initialize();
  // The result itself is ignored: the first change action runs whether or not the module started
  // well.
  module->WhenReady([self = Ref<LocalizationManager>(this)](InitializationResult) {
    if (self) self->ChangeAction();
  });
}

void LocalizationManager::WhenReady(std::function<void(InitializationResult)> callback) {
  // Without a module the callback is neither kept nor called.
  if (Polylo* module = Polylo::Instance()) module->WhenReady(std::move(callback));
}

void LocalizationManager::OnModuleLanguageChange(const std::string&) { ChangeAction(); }

void LocalizationManager::ChangeAction() {
  std::string code = Polylo::ActiveLanguageCode();
  // With no active language (no configuration) the culture is the default language's.
  if (code.empty()) code = Polylo::Config() ? Polylo::Config()->DefaultLanguageCode : "en";
  // Set before the event is raised, so listeners that ask for ActiveCulture see the new language.
  activeCulture_ = FindCulture(code);
  if (onLanguageChange_.Count() > 0) onLanguageChange_.Raise();
}

const std::string& LocalizationManager::ActiveLanguageCode() { return Polylo::ActiveLanguageCode(); }

bool LocalizationManager::IsReady() {
  const Polylo* module = Polylo::Instance();
  return module && module->IsReady();
}

bool LocalizationManager::IsThai() { return ActiveLanguageCode() == "th"; }

bool LocalizationManager::IsChinese() {
  const std::string& code = ActiveLanguageCode();
  // The prefix covers both the simplified and the traditional code.
  return !code.empty() && code.starts_with("zh-");
}

bool LocalizationManager::IsEnglish() {
  const std::string& code = ActiveLanguageCode();
  return code.empty() ? SystemLanguageCode() == "en" : code == "en";
}

bool LocalizationManager::IsRtlLanguage() { return IsRtl(ActiveLanguageCode()); }

bool LocalizationManager::IsRtl(std::string_view languageCode) {
  return std::find(RTLLangugages.begin(), RTLLangugages.end(), languageCode) != RTLLangugages.end();
}

void LocalizationManager::SetLanguage(const std::string& code) {
  if (Polylo* module = Polylo::Instance()) module->ChangeLanguageByCode(code);
}

std::vector<std::pair<std::string, std::string>> LocalizationManager::GetLanguageList() {
  std::vector<std::pair<std::string, std::string>> out;
  if (const Polylo* module = Polylo::Instance()) {
    for (const Locale& locale : module->ActiveLocales()) out.emplace_back(locale.code, locale.nativeName);
  }
  return out;
}

std::string LocalizationManager::Get(std::string_view key, std::string_view fallback) {
  // The service is asked for on every call and not kept, so lookups follow whichever main service
  // is registered at that moment.
  ILocalizeService* service = Polylo::MainService();
  return service ? service->Get(key, fallback) : std::string(fallback);
}

std::optional<std::string> LocalizationManager::TryGet(std::string_view key) {
  ILocalizeService* service = Polylo::MainService();
  return service ? service->TryGet(key) : std::nullopt;
}

std::string LocalizationManager::GetFormatted(std::string_view name, std::string_view formattedFallback) {
  std::string text = Get(name, formattedFallback);
  // A text equal to the fallback needs no numbering, since the fallback already carries "{0}" and
  // so on.
  if (text == formattedFallback) return text;
  int number = 0;
  // Numbers follow the order of appearance: "{x} of {x}" becomes "{0} of {1}". The size is read
  // anew on each round because a two-digit number makes the text longer.
  for (std::size_t p = 0; p + 2 < text.size(); ++p) {
    if (text.compare(p, 3, "{x}") != 0) continue;
    text.replace(p, 3, "{" + std::to_string(number++) + "}");
  }
  return text;
}

std::string LocalizationManager::FormatNumbered(const std::string& text, std::string_view fallback,
                                                std::span<const FormatArg> values) {
  // For day 3, a translation "Jour {x}" arrives here as "Jour {0}" and leaves as "Jour 3". A
  // translation that cannot be filled is logged and the fallback is tried with the same values.
  try {
    return FormatComposite(text, values);
  } catch (const FormatError& error) {
    Logging::GetLogger("LocalizationManager").Error(error.what());
  }
  try {
    return FormatComposite(fallback, values);
  } catch (const FormatError& error) {
    Logging::GetLogger("LocalizationManager").Error(error.what());
    // When the fallback cannot be filled either, it is returned with its placeholders, so no
    // format error reaches the caller.
    return std::string(fallback);
  }
}

std::string LocalizationManager::FixRtl(std::string_view text) { return ShapeArabicLetters(text, true); }

}  // namespace tessarel
