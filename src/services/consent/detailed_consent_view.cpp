/*
 * Drives the game's own consent prompt, from filling its texts to storing a Yes and reporting that
 * it is finished. The module calls Set, which subscribes to the animator; a confirming click
 * stores the answer and starts the closing clip, and the end of that clip runs the dismissal
 * callback. A separate component looks up the texts in the active language and composes the
 * consent paragraph again after every language change. The readers at the end print the consent
 * framework's keys, with the caller's default standing for each value.
 */
#include "services/consent/detailed_consent_view.h"

#include <fmt/format.h>

#include "core/runtime/app_storage.h"
#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "device/localization/right_to_left_text.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "services/privacy/privacy_policy.h"

namespace tessarel {

namespace {

// Falls back to a fixed name when the storage is not attached yet or holds an empty product name,
// so the title has a name to show either way.
std::string ProductName() {
  return AppStorage::IsAttached() && !AppStorage::app().productName.empty() ? AppStorage::app().productName
                                                                            : "Tessarel";
}

}  // namespace

// The quoted names are what templates use to set fields and bind buttons, so renaming one here
// means changing the templates too.
void DetailedConsentView::Describe(Type<DetailedConsentView>& type) {
  type.Field("popupAnimator", &DetailedConsentView::popupAnimator_);
  type.Field("thanksForDownloadingText", &DetailedConsentView::thanksForDownloadingText_);
  type.Field("consentText", &DetailedConsentView::consentText_);
  type.Field("okButton", &DetailedConsentView::okButton_);
  type.Operation("OnOkClick", &DetailedConsentView::OnOkClick);
  type.Operation("OnClose", &DetailedConsentView::OnClose);
  type.Operation("OpenPrivacyPolicy", &DetailedConsentView::OpenPrivacyPolicy);
  type.Operation("OpenTerms", &DetailedConsentView::OpenTerms);
}

TESSAREL_REGISTER(DetailedConsentView);

// Must run before the closing clip can finish the prompt, because the animator subscription is
// made here.
void DetailedConsentView::Set(DataUsageConsentConfig& config) {
  config_ = &config;
  if (thanksForDownloadingText_) {
    try {
      // The label's own text is the pattern: "Thanks, {0}!" becomes "Thanks, Tessarel!" for that
      // product name. If formatting throws, SetText is not reached and the label keeps its text.
      thanksForDownloadingText_->SetText(Format(thanksForDownloadingText_->text(), ProductName()));
    } catch (const FormatError& error) {
      LogException("DetailedConsentView", error);
    }
  }
  // The buttons call the view's operations through their own bindings.
  if (popupAnimator_) popupAnimator_->animationEnded.Add(this, &DetailedConsentView::OnAnimationEnded);
}

void DetailedConsentView::OnOkClick() {
  // The flag is not reset here, so a second tap during the closing clip neither stores the answer
  // again nor restarts the clip.
  if (closing_) return;
  closing_ = true;
  if (okButton_) okButton_->SetInteractable(false);
  // Stored before the clip starts, so whoever is told of the dismissal can already read the
  // answer.
  DataUsageConsentManager::SetUserConsent(DataUsageConsent::UserResponse::Yes);
  // Without an animator, or when it does not accept the "close" flag, no clip end would arrive, so
  // the prompt finishes at once.
  if (!popupAnimator_ || !popupAnimator_->SetBool("close", true)) OnClose();
}

// The end of other states, such as an opening clip, must not dismiss the prompt, hence the check
// on the name.
void DetailedConsentView::OnAnimationEnded(std::string_view state) {
  if (state == "Close") OnClose();
}

void DetailedConsentView::OnClose() { NotifyPromptDismissed(); }

void DetailedConsentView::OpenPrivacyPolicy() { PrivacyPolicy::ShowPrivacyPopup(); }

void DetailedConsentView::OpenTerms() { PrivacyPolicy::ShowTermsAndConditions(); }

// Undoes the subscription made in Set. Enabling the view again does not restore it; only another
// call to Set does.
void DetailedConsentView::OnDisable() {
  if (popupAnimator_) popupAnimator_->animationEnded.Remove(this, &DetailedConsentView::OnAnimationEnded);
}

// Names ending in "Text" are labels to write to; the similar names without it, such as
// "ThanksForDownloading", are the strings that serve as fallback texts.
void DataConsentLocalizedView::Describe(Type<DataConsentLocalizedView>& type) {
  type.Field("dataStore", &DataConsentLocalizedView::dataStore_);
  type.Field("ThanksForDownloadingText", &DataConsentLocalizedView::ThanksForDownloadingText_);
  type.Field("DataConsentCheckText", &DataConsentLocalizedView::DataConsentCheckText_);
  type.Field("ConfirmAndPlayText", &DataConsentLocalizedView::ConfirmAndPlayText_);
  type.Field("PrivacyButtonText", &DataConsentLocalizedView::PrivacyButtonText_);
  type.Field("TermsButtonText", &DataConsentLocalizedView::TermsButtonText_);
  type.Field("ThanksForDownloading", &DataConsentLocalizedView::thanksForDownloading_);
  type.Field("ConfirmAndPlay", &DataConsentLocalizedView::confirmAndPlay_);
  type.Field("DataConsentCheck", &DataConsentLocalizedView::dataConsentCheckMainText_);
  type.Field("DataConsentCheckPP", &DataConsentLocalizedView::dataConsentCheckPpPart_);
  type.Field("DataConsentCheckToS", &DataConsentLocalizedView::dataConsentCheckTosPart_);
  type.Field("DataConsentParagraph", &DataConsentLocalizedView::dataConsentParagraph_);
}

TESSAREL_REGISTER(DataConsentLocalizedView);

void DataConsentLocalizedView::OnCreate() {
  // The prompt's own lookup: it follows every language change of the module like any other text source.
  store_.importPaths = dataStore_;
  // The paths must be in place before the import, and the import comes before the helper that
  // reads from the store.
  store_.Import();
  // The helper is given the address of store_. The store is declared before the helper, so it is
  // destroyed after it.
  localizer_ = std::make_unique<BasicLocalizeHelper>(&store_);
  localizer_->InitializeDefault();
  // The lambda captures this, so the callback is tied to the component's life token.
  Polylo::OnLanguageChange().Add(
      Callback<const std::string&>(LifeToken(), [this](const std::string&) { OnLanguageChange(); }));
  // The subscription reports later changes only; this call fills the labels for the language
  // already active.
  OnLanguageChange();
}

void DataConsentLocalizedView::OnLanguageChange() {
  // A key the sheet does not have keeps the text it had: at first the template's own English.
  const auto lookUp = [this](std::string_view key) -> std::optional<std::string> {
    // Empty when there is no helper or the key is not found; callers then leave the text alone.
    auto text = localizer_ ? localizer_->TryGet(key) : std::nullopt;
    // Shaped for display as the language files' right-to-left texts are when they load.
    if (text && LocalizationManager::IsRtl(localizer_->ActiveLanguage())) text = LocalizationManager::FixRtl(*text);
    return text;
  };
  // Overwrites the string only when a translation was found, so a missing key cannot blank a
  // label.
  const auto take = [&](std::string_view key, std::string& text) {
    if (auto translated = lookUp(key)) text = std::move(*translated);
  };
  take(Keys::ThanksForDownloading, thanksForDownloading_);
  take(Keys::ConfirmAndPlay, confirmAndPlay_);
  take(Keys::DataConsentCheck, dataConsentCheckMainText_);
  take(Keys::DataConsentCheckPP, dataConsentCheckPpPart_);
  take(Keys::DataConsentCheckToS, dataConsentCheckTosPart_);
  take(Keys::DataConsentParagraph, dataConsentParagraph_);
  if (ThanksForDownloadingText_ && !thanksForDownloading_.empty()) {
    // The title names the product; a translation with a broken pattern keeps the text it had.
    try {
      // The stored string keeps its placeholder and only the formatted copy reaches the label, so
      // the name can be filled in again at the next language change.
      UtilityExtensions::CheckAndFixRTL(*ThanksForDownloadingText_, Format(thanksForDownloading_, ProductName()));
    } catch (const FormatError& error) {
      LogException("DataConsentLocalizedView", error);
    }
  }
  if (ConfirmAndPlayText_ && !confirmAndPlay_.empty())
    UtilityExtensions::CheckAndFixRTL(*ConfirmAndPlayText_, confirmAndPlay_);
  // The two button labels have no stored fallback string: when the key is missing, the label
  // simply keeps what it shows.
  for (const auto& [label, key] : {std::pair{PrivacyButtonText_.Get(), Keys::PrivacyButton},
                                   std::pair{TermsButtonText_.Get(), Keys::TermsButton}}) {
    if (auto translated = lookUp(key); label && translated) UtilityExtensions::CheckAndFixRTL(*label, *translated);
  }
  // Comes last because it joins strings that the lookups above have just replaced.
  SetConsentCheckText();
}

void DataConsentLocalizedView::SetConsentCheckText() {
  // The paragraph is written only when all four parts and the label exist; otherwise the label
  // stays as it was, rather than showing a text with gaps.
  if (dataConsentCheckMainText_.empty() || dataConsentCheckPpPart_.empty() || dataConsentCheckTosPart_.empty() ||
      dataConsentParagraph_.empty() || !DataConsentCheckText_)
    return;
  // The highlight pattern uses only {1}, so the word "privacy" does not appear in the output:
  // "Privacy Policy" becomes "<color=#0B6F68><b>Privacy Policy</b></color>".
  const std::string privacy = Format(highlightFormat, "privacy", dataConsentCheckPpPart_);
  const std::string terms = Format(highlightFormat, "terms", dataConsentCheckTosPart_);
  const DataUsageConsentConfig* config = DataUsageConsentManager::Config();
  // Without a configuration the company and age take the same values that the configuration class
  // has as defaults.
  const std::string company = config ? config->companyName : "Quorvane Games";
  const int age = config ? config->ageRestriction : 16;
  try {
    // Paragraph and check text are joined before formatting, so both share one numbering: {0}
    // privacy part, {1} terms part, {2} company, {3} age.
    UtilityExtensions::CheckAndFixRTL(
        *DataConsentCheckText_,
        Format(dataConsentParagraph_ + "\n\n" + dataConsentCheckMainText_, privacy, terms, company, age));
  } catch (const FormatError&) {
    Log(LogSeverity::Error, "<TESSAREL>DataConsentLocalizedView: Format error in: " + dataConsentCheckMainText_);
  }
}

// The id is appended straight to the key: 0 reads "IABTCF_PublisherRestrictions0".
std::string TCFParserAndroid::GetPublisherRestrictions(int id) {
  return GetString(fmt::format("IABTCF_PublisherRestrictions{}", id), "");
}

// Builds one "key: value" line per entry, each ending in a line break. With the readers below, the
// first line is "IABTCF_CmpSdkID: -1" and the country line ends in "AA".
std::string TCFParserAndroid::GetHumanReadableTCString() {
  std::string text;
  const auto line = [&](const std::string& label, const std::string& value) { text += label + value + "\n"; };
  line("IABTCF_CmpSdkID: ", std::to_string(GetCmpSdkID()));
  line("IABTCF_CmpSdkVersion: ", std::to_string(GetCmpSdkVersion()));
  line("IABTCF_PolicyVersion: ", std::to_string(GetPolicyVersion()));
  line("IABTCF_gdprApplies: ", std::to_string(GetGDPRApplicability()));
  line("IABTCF_PublisherCC: ", GetPublisherCC());
  line("IABTCF_PurposeOneTreatment: ", std::to_string(GetPurposeOneTreatment()));
  line("IABTCF_UseNonStandardTexts: ", std::to_string(GetUseNonStandardTexts()));
  line("IABTCF_TCString: ", GetTCString());
  line("IABTCF_VendorConsents: ", GetVendorConsents());
  line("IABTCF_VendorLegitimateInterests: ", GetVendorLegitimateInterests());
  line("IABTCF_PurposeConsents: ", GetPurposeConsents());
  line("IABTCF_PurposeLegitimateInterests: ", GetPurposeLegitimateInterests());
  line("IABTCF_SpecialFeaturesOptIns: ", GetSpecialFeaturesOptIns());
  // Only the restrictions of id 0 are listed, and the label leaves the id out.
  line("IABTCF_PublisherRestrictions: ", GetPublisherRestrictions(0));
  line("IABTCF_PublisherConsent: ", GetPublisherConsent());
  line("IABTCF_PublisherLegitimateInterests: ", GetPublisherLegitimateInterests());
  line("IABTCF_PublisherCustomPurposesConsents: ", GetPublisherCustomPurposesConsents());
  line("IABTCF_PublisherCustomPurposesLegitimateInterests: ", GetPublisherCustomPurposesLegitimateInterests());
  return text;
}

// The three readers ignore the key and hand back the default, so the defaults chosen by the
// callers in the header decide what is reported.
int TCFParserAndroid::GetInt(std::string_view, int defaultValue) { return defaultValue; }
float TCFParserAndroid::GetFloat(std::string_view, float defaultValue) { return defaultValue; }
std::string TCFParserAndroid::GetString(std::string_view, std::string defaultValue) { return defaultValue; }

}  // namespace tessarel
