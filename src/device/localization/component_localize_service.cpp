/*
 * Connects Polylo's text lookups to a LocalizationPackage on the bridge's node. Install sets up
 * the package and the service before it initializes the bridge, and from then on a change in the
 * package is passed on to Polylo's listeners.
 */
#include "device/localization/component_localize_service.h"

#include <algorithm>

#include "core/runtime/load_hooks.h"
#include "device/localization/polylo.h"

namespace tessarel {

TESSAREL_REGISTER(PolyloComponentBridge);
TESSAREL_LOAD_HOOK(BeforeFirstScene, PolyloComponentBridge::Install);

void PolyloComponentBridge::Describe(Type<PolyloComponentBridge>&) {}

void PolyloComponentBridge::Install() {
  PolyloComponentBridge* bridge = Instance();
  if (!bridge) return;
  auto& package = bridge->node().Get<LocalizationPackage>() ? *bridge->node().Get<LocalizationPackage>()
                                                            : bridge->node().Add<LocalizationPackage>();
  Polylo::SetService("ComponentLocalizeService", std::make_shared<ComponentLocalizeService>(Ref(&package)));
  bridge->Initialize();
  LocalizationPackage::LocalizationChanged().Add(
      Callback<>(bridge->LifeToken(), [] { Polylo::InvokeLanguageChange(); }));
}

void ComponentLocalizeService::LoadData(const std::string& targetLanguageCode) {
  // A language without a readable file is added with empty text, and the switch to it still goes
  // ahead.
  std::string text = ReadLanguageText(targetLanguageCode).value_or("");
  AddLanguage(targetLanguageCode, std::move(text));
  ClearBusy();
  if (package_) package_->SetCurrentLanguage(targetLanguageCode);
}

void ComponentLocalizeService::AddLanguage(const std::string& code, std::string text) {
  // The first text added for a code stays; loading the language again only makes it current.
  if (std::find(addedLanguages_.begin(), addedLanguages_.end(), code) != addedLanguages_.end()) return;
  if (!package_) return;
  const bool rightToLeft = std::find(RTLLangugages.begin(), RTLLangugages.end(), code) != RTLLangugages.end();
  package_->AddLanguage(code, std::move(text), rightToLeft);
  // The code is recorded only after the package has taken the text, so a call made without a
  // package can be repeated later.
  addedLanguages_.push_back(code);
}

std::string ComponentLocalizeService::Get(std::string_view key, std::string_view fallback) {
  return package_ ? package_->Lookup(key, fallback) : std::string(fallback);
}

std::optional<std::string> ComponentLocalizeService::TryGet(std::string_view key) {
  if (!package_) return std::nullopt;
  auto text = package_->Lookup(key);
  // An empty text counts as missing here, whereas Get returns whatever the package's lookup gives.
  if (!text || text->empty()) return std::nullopt;
  return text;
}

}  // namespace tessarel
