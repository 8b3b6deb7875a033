/*
 * Writes the active language's texts into labels, on enable and again whenever Polylo raises
 * OnLanguageChange. AutoLocalizedView sends each key's text through one Subject to which the
 * labels of that key subscribe, while LocalizedText looks up its single key directly. Both write
 * through CheckAndFixRTL, which sets a label's direction together with its text.
 */
#include "device/localization/localized_view.h"

#include "device/localization/polylo.h"
#include "device/localization/right_to_left_text.h"
#include "engine/ui/label.h"

namespace tessarel {

TESSAREL_REGISTER(AutoLocalizedView);
TESSAREL_REGISTER(LocalizedText);

void LocalizedViewBase::Describe(Type<LocalizedViewBase>&) {}

void LocalizedViewBase::OnEnable() {
  // Initialize has to run before the refresh below, because it sets localizer and makes the
  // subjects that the refresh fills.
  if (!isInitialized_) {
    isInitialized_ = true;
    Initialize();
  }
  Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &LocalizedViewBase::CheckLanguageChange));
  if (localizer) {
    CheckLanguageChange(localizer->ActiveLanguage());
  } else {
    Polylo::logger().Error("localizer is null.");
  }
}

void LocalizedViewBase::OnDisable() {
  Polylo::OnLanguageChange().Remove(Callback<const std::string&>(this, &LocalizedViewBase::CheckLanguageChange));
}

// The new code is not compared with the old one; OnEnable relies on this to refresh a view even
// when the language is unchanged.
void LocalizedViewBase::CheckLanguageChange(const std::string& newLanguage) {
  activeLanguage_ = newLanguage;
  OnLanguageChange();
}

void AutoLocalizedView::Describe(Type<AutoLocalizedView>& type) {
  type.Base<LocalizedViewBase>();
  type.Field("LocalizedTexts", &AutoLocalizedView::LocalizedTexts);
}

void AutoLocalizedView::Initialize() {
  // Taken once, at the first enable, so the main service must be registered by then. LocalizedText
  // asks for it at every refresh instead.
  localizer = Polylo::MainService();
  for (const LocalizedItem& item : LocalizedTexts) Set(item.Key, item.Value);
}

void AutoLocalizedView::Set(const std::string& key, const Ref<ui::Label>& label) {
  auto it = subjects_.find(key);
  // Two items with the key "Settings_Title" share one Subject: the second logs the warning, then
  // adds its own subscription to it.
  if (it != subjects_.end()) {
    Polylo::logger().Warning(key + " already exists.");
  } else {
    const std::string text = localizer ? localizer->Get(key, "") : std::string();
    it = subjects_.emplace(key, std::make_unique<Subject<std::string>>(text)).first;
  }
  subscriptions_.push_back(it->second->Subscribe([label](bool, const std::string& value) {
    // The label is tested at each delivery, so an item without a label is passed over.
    if (label) UtilityExtensions::CheckAndFixRTL(*label, value);
  }));
}

void AutoLocalizedView::OnLanguageChange() {
  if (!localizer) return;
  for (auto& [key, subject] : subjects_) {
    if (auto text = localizer->TryGet(key)) subject->SetValue(*text);
  }
  OnLanguageChangeEvent.Raise();
}

void LocalizedText::Describe(Type<LocalizedText>& type) { type.Field("key", &LocalizedText::key); }

void LocalizedText::OnEnable() {
  Polylo::OnLanguageChange().Add(Callback<const std::string&>(this, &LocalizedText::OnLanguage));
  Refresh();
}

void LocalizedText::OnDisable() {
  Polylo::OnLanguageChange().Remove(Callback<const std::string&>(this, &LocalizedText::OnLanguage));
}

void LocalizedText::OnLanguage(const std::string&) { Refresh(); }

void LocalizedText::Refresh() {
  auto* label = node().Get<ui::Label>();
  if (!label) return;
  ILocalizeService* service = Polylo::MainService();
  UtilityExtensions::CheckAndFixRTL(*label, service ? service->Get(key, "") : std::string());
}

}  // namespace tessarel
