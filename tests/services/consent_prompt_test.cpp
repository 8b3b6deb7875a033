// The game's own consent prompt inside the consent module's start-up: it opens on a fresh start, stores Yes on OK and
// ends the start-up only at the end of its closing clip. And the prompt's consent text, and the consent-key reader.
#include <gtest/gtest.h>

#include "device/localization/polylo.h"
#include "engine/templates/template_library.h"
#include "engine/ui/label.h"
#include "services/consent/detailed_consent_view.h"
#include "services/privacy/privacy_policy.h"
#include "services/services_fixture.h"

namespace tessarel {
namespace {

using testing::ServicesTest;
using Answer = DataUsageConsent::UserResponse;

// Installs a template library over the packaged content for the length of one test, so the consent
// module can build its prompt. The destructor body runs before the members are destroyed, so the
// shared pointer is cleared while the library still exists.
class ConsentPromptTest : public ServicesTest {
 protected:
  ConsentPromptTest() : library(PackagedContentFolder()) { TemplateLibrary::SetInstance(&library); }
  ~ConsentPromptTest() override { TemplateLibrary::SetInstance(nullptr); }

  // Null until the prompt is in the scene and null again once it is destroyed, so tests poll it in
  // both directions and must not keep the pointer.
  DetailedConsentView* Prompt() { return scene.FindObjectOfType<DetailedConsentView>(false); }

  TemplateLibrary library;
};

TEST_F(ConsentPromptTest, AFreshStartWaitsForOkAndTheClosingClip) {
  Load();
  std::optional<InitializationResult> result;
  // Registered before Initialize so that the result cannot arrive unobserved; an empty optional
  // therefore means that the start-up is still running.
  DataUsageConsentManager::Instance().WhenReady([&](InitializationResult r) { result = r; });
  DataUsageConsentManager::Instance().Initialize();
  ASSERT_TRUE(RunUntil([&] { return Prompt() != nullptr; }, 3));
  Frames(50);
  EXPECT_FALSE(result) << "the start-up waits for the player without a time-out";
  auto* title = Prompt()->node().FindDescendant("Title")->Get<ui::Label>();
  EXPECT_EQ(title->text(), "Thanks for downloading Tessarel!");
  const std::string consent = Prompt()->node().FindDescendant("Consent")->Get<ui::Label>()->text();
  EXPECT_NE(consent.find("<b>Privacy Policy</b>"), std::string::npos);
  EXPECT_NE(consent.find("Quorvane Games"), std::string::npos);
  EXPECT_NE(consent.find("under 16"), std::string::npos);

  // The click has two effects at different times: the answer is stored at once, but the start-up
  // result follows only when the closing clip has played.
  Prompt()->OnOkClick();
  EXPECT_EQ(DataUsageConsentManager::UserConsent(), Answer::Yes);
  EXPECT_FALSE(result) << "the answer is handed on at the end of the closing clip";
  ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, 2));
  EXPECT_EQ(result, InitializationResult::Initialized);
  // The result is reported before the prompt is checked for removal, and these frames give the
  // scene time to drop it.
  Frames(2);
  EXPECT_EQ(Prompt(), nullptr) << "the module destroys the prompt";
}

TEST_F(ConsentPromptTest, ThePolicyLinksOpenTheirPopups) {
  Load();
  // No result is awaited, because this test never answers the prompt and only follows its links.
  DataUsageConsentManager::Instance().Initialize();
  ASSERT_TRUE(RunUntil([&] { return Prompt() != nullptr; }, 3));
  Prompt()->OpenTerms();
  Frames(2);
  auto* popup = scene.FindObjectOfType<PrivacyPolicyView>(false);
  // Fatal on purpose, since the next lines use the pointer.
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->node().FindDescendant("Title")->Get<ui::Label>()->text(), "Terms & Conditions");
  popup->Close();
  // Closing takes time as well, so the popup's disappearance is polled and not expected in the
  // same frame.
  ASSERT_TRUE(RunUntil([&] { return scene.FindObjectOfType<PrivacyPolicyView>(false) == nullptr; }, 2));
}

TEST_F(ConsentPromptTest, TheTextsComeFromThePromptsSheetAndABadTranslationLeavesTheConsentTextAsItWas) {
  // A sheet of its own, without the consent pattern and the privacy-link text.
  const auto sheet = dataFolder() / "consent.tsv";
  // The stream is a temporary that closes at the end of this statement, so the sheet is complete
  // on disk before the view reads it. The columns are separated by tabs.
  std::ofstream(sheet) << "Key\tEnglish\n"
                          "ThanksForDownloading\tWelcome to {0}\n"
                          "ConfirmAndPlay\tGo\n"
                          "DataConsentParagraph\tStays here.\n"
                          "DataConsentCheckToS\tRules\n"
                          "ConsentPrompt_Terms\tRead the rules\n";
  Load();
  // Instantiated straight from the library, so the texts are tested without the consent module
  // running.
  auto prompt = library.Instantiate(scene, "screens/ConsentPrompt");
  auto& texts = *prompt->Get<DataConsentLocalizedView>();
  const auto* type = &TypeOf<DataConsentLocalizedView>();
  // Written through the type description, and before OnCreate, which fills the labels from the
  // sheet this field names.
  type->FindField("dataStore")->read(texts, Data::Scalar(sheet.string()), nullptr);
  texts.OnCreate();
  // The optional child narrows the search to one button, because several buttons have a descendant
  // called "Label".
  const auto text = [&](const char* name, const char* child = nullptr) {
    Node* node = prompt->FindDescendant(name);
    if (child) node = node->FindDescendant(child);
    return node->Get<ui::Label>()->text();
  };
  EXPECT_EQ(text("Title"), "Welcome to Tessarel");
  EXPECT_EQ(text("Ok", "Label"), "Go");
  EXPECT_EQ(text("Terms", "Label"), "Read the rules");
  EXPECT_EQ(text("Privacy", "Label"), "Privacy") << "a key the sheet lacks keeps the authored text";
  // The paragraph comes from the sheet, but the sentence after the blank line is the authored
  // pattern, as the sheet has no key for it.
  EXPECT_NE(text("Consent").find("Stays here.\n\nBy playing you agree to the"), std::string::npos);

  auto& label = *prompt->FindDescendant("Consent")->Get<ui::Label>();
  // A marker text: had the view rewritten the label in any way, the comparison below would show
  // it.
  label.SetText("as authored");
  // Index 7 is beyond the arguments supplied, so formatting fails and is logged. The sheet lacks
  // this key, so the language change does not replace the pattern set here.
  type->FindField("DataConsentCheck")->read(texts, Data::Scalar("Agree to {0} and {7}"), nullptr);
  texts.OnLanguageChange();
  EXPECT_EQ(label.text(), "as authored");
  EXPECT_EQ(LinesWith("Format error in: Agree to {0} and {7}").size(), 1u);
  type->FindField("DataConsentCheckPP")->read(texts, Data::Scalar(""), nullptr);
  // The pattern is valid again, so the unchanged label can only come from the privacy-link text
  // emptied above and not from a format error.
  type->FindField("DataConsentCheck")->read(texts, Data::Scalar("{0} {1} {2} {3}"), nullptr);
  texts.OnLanguageChange();
  EXPECT_EQ(label.text(), "as authored") << "a missing part leaves the text untouched";
}

TEST(TCFParserAndroid, OffThePlatformEveryReaderGivesItsDefault) {
  EXPECT_EQ(TCFParserAndroid::GetCmpSdkID(), -1);
  EXPECT_EQ(TCFParserAndroid::GetPublisherCC(), "AA");
  EXPECT_EQ(TCFParserAndroid::GetTCString(), "");
  const std::string text = TCFParserAndroid::GetHumanReadableTCString();
  // Cuts the text at its first line break to check that the listing opens with the SDK id at its
  // default, -1.
  EXPECT_EQ(text.substr(0, text.find('\n')), "IABTCF_CmpSdkID: -1");
  EXPECT_NE(text.find("IABTCF_PublisherCC: AA\n"), std::string::npos);
}

}  // namespace
}  // namespace tessarel
