// The game's own consent prompt: a thank-you line with the product's name, the consent paragraph with its privacy and
// terms parts highlighted, links to both pages, and a button that confirms. It answers through its close clip.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "device/localization/data_store.h"
#include "engine/scene/object.h"
#include "services/consent/data_usage_consent_manager.h"

namespace tessarel {

namespace ui {
class Label;
class Button;
}  // namespace ui
class AnimatorComponent;

/// Templates set popupAnimator (with a bool "close" that leads to the closing state "Close"), thanksForDownloadingText
/// (a format with {0} for the product name), consentText and okButton, and bind the buttons to OnOkClick,
/// OpenPrivacyPolicy and OpenTerms. The policy pages open in the game's own popups.
class DetailedConsentView final : public ConsentPromptViewBase {
 public:
  static void Describe(Type<DetailedConsentView>& type);

  void Set(DataUsageConsentConfig& config) override;
  void OnOkClick();
  /// The end of the closing clip.
  void OnClose();
  void OpenPrivacyPolicy();
  void OpenTerms();

  void OnDisable() override;

 private:
  void OnAnimationEnded(std::string_view state);

  Ref<AnimatorComponent> popupAnimator_;
  Ref<ui::Label> thanksForDownloadingText_;
  Ref<ui::Label> consentText_;
  Ref<ui::Button> okButton_;
  DataUsageConsentConfig* config_ = nullptr;
  bool closing_ = false;
};

/// Fills the prompt's texts in the active language, after every language change: each key's text from the prompt's own
/// sheet (`dataStore`, tab-separated, one column per language), else the default language's; a key the sheet does not
/// have keeps its text, at first the template's own English.
class DataConsentLocalizedView final : public Component {
 public:
  static constexpr std::string_view highlightFormat = "<color=#0B6F68><b>{1}</b></color>";
  /// The language keys of the prompt.
  struct Keys {
    static constexpr std::string_view ThanksForDownloading = "ThanksForDownloading",
                                      DataConsentParagraph = "DataConsentParagraph",
                                      DataConsentCheck = "DataConsentCheck", DataConsentCheckPP = "DataConsentCheckPP",
                                      DataConsentCheckToS = "DataConsentCheckToS", ConfirmAndPlay = "ConfirmAndPlay",
                                      PrivacyButton = "ConsentPrompt_Privacy", TermsButton = "ConsentPrompt_Terms";
  };

  static void Describe(Type<DataConsentLocalizedView>& type);

  void OnCreate() override;
  void OnLanguageChange();

 private:
  void SetConsentCheckText();

  /// The sheet of the prompt's texts, relative to the packaged content.
  std::string dataStore_;
  RawDataStore store_;
  std::unique_ptr<BasicLocalizeHelper> localizer_;
  Ref<ui::Label> ThanksForDownloadingText_;
  Ref<ui::Label> DataConsentCheckText_;
  Ref<ui::Label> ConfirmAndPlayText_;
  /// The labels of the two policy buttons, with short texts of their own.
  Ref<ui::Label> PrivacyButtonText_;
  Ref<ui::Label> TermsButtonText_;
  std::string thanksForDownloading_;
  std::string confirmAndPlay_;
  std::string dataConsentCheckMainText_;
  std::string dataConsentParagraph_;
  std::string dataConsentCheckPpPart_ = "Privacy Policy";
  std::string dataConsentCheckTosPart_ = "Terms of Service";
};

/// The consent framework's keys that the consent platform keeps in the device's shared preferences. This build does
/// not run on that platform, so every reader answers its default.
struct TCFParserAndroid {
  static int GetCmpSdkID() { return GetInt("IABTCF_CmpSdkID", -1); }
  static int GetCmpSdkVersion() { return GetInt("IABTCF_CmpSdkVersion", -1); }
  static int GetPolicyVersion() { return GetInt("IABTCF_PolicyVersion", -1); }
  static int GetGDPRApplicability() { return GetInt("IABTCF_gdprApplies", -1); }
  static std::string GetPublisherCC() { return GetString("IABTCF_PublisherCC", "AA"); }
  static int GetPurposeOneTreatment() { return GetInt("IABTCF_PurposeOneTreatment", 0); }
  static int GetUseNonStandardTexts() { return GetInt("IABTCF_UseNonStandardTexts", 0); }
  static std::string GetTCString() { return GetString("IABTCF_TCString", ""); }
  static std::string GetVendorConsents() { return GetString("IABTCF_VendorConsents", ""); }
  static std::string GetVendorLegitimateInterests() { return GetString("IABTCF_VendorLegitimateInterests", ""); }
  static std::string GetPurposeConsents() { return GetString("IABTCF_PurposeConsents", ""); }
  static std::string GetPurposeLegitimateInterests() { return GetString("IABTCF_PurposeLegitimateInterests", ""); }
  static std::string GetSpecialFeaturesOptIns() { return GetString("IABTCF_SpecialFeaturesOptIns", ""); }
  static std::string GetPublisherRestrictions(int id);
  static std::string GetPublisherConsent() { return GetString("IABTCF_PublisherConsent", ""); }
  static std::string GetPublisherLegitimateInterests() { return GetString("IABTCF_PublisherLegitimateInterests", ""); }
  static std::string GetPublisherCustomPurposesConsents() {
    return GetString("IABTCF_PublisherCustomPurposesConsents", "");
  }
  static std::string GetPublisherCustomPurposesLegitimateInterests() {
    return GetString("IABTCF_PublisherCustomPurposesLegitimateInterests", "");
  }
  static std::string GetHumanReadableTCString();

  static int GetInt(std::string_view key, int defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  static std::string GetString(std::string_view key, std::string defaultValue);
};

}  // namespace tessarel
