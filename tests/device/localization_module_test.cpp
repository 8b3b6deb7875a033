/*
 * Follows the localization module from start to lookup: which language it picks, how the packaged
 * file becomes a working copy with a recorded digest, and what lookups give when a step fails. The
 * fixture writes the packaged files, but each test writes the configuration and starts the module
 * itself, because the order of those steps is often what is tested. The configuration takes its
 * digests from the packaged files as they are when it is written. Later tests cover change events,
 * a sheet table as a second text source and the shaping of Arabic.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "device/device_fixture.h"
#include "device/localization/data_store.h"
#include "device/localization/localization_manager.h"
#include "engine/platform/system_language.h"

namespace tessarel::testing {
namespace {

class LocalizationModuleTest : public DeviceTest {
 protected:
  LocalizationModuleTest() {
    WritePackaged("en", "Hello = Hello\nLevel_X = Level {x}\n");
    WritePackaged("es", "Hello = Hola\nLevel_X = Nivel {x}\n");
    WritePackaged("ar", "Hello = مرحبا 12\n");
    OverrideSystemLanguage("en");
  }
  // The override is process-wide and would otherwise reach the next test.
  ~LocalizationModuleTest() override { OverrideSystemLanguage(std::nullopt); }

  // The fallback differs from the English text "Hello", so a failed lookup cannot pass for an
  // English one.
  std::string Hello() { return LocalizationManager::Get("Hello", "fallback"); }
  std::optional<std::string> Stored() const { return preferences->GetText("PrefActiveLanguage"); }
};

TEST_F(LocalizationModuleTest, FirstStartTakesAConfiguredSystemLanguageAndCopiesItsFile) {
  WriteLanguageConfig();
  OverrideSystemLanguage("es");
  StartLocalization();
  EXPECT_TRUE(Polylo::Instance()->IsReady());
  EXPECT_EQ(Polylo::ActiveLanguageCode(), "es");
  EXPECT_EQ(Hello(), "Hola");
  EXPECT_EQ(Stored(), "es");
  EXPECT_TRUE(std::filesystem::exists(workingCopy("es")));
  // The digest recorded for the copy equals that of the packaged file; a later switch compares the
  // two to tell whether the copy is stale.
  EXPECT_EQ(LocalizationUtility::TryGetHash("es"), FileDigest(packaged() / "es.txt"));
}

TEST_F(LocalizationModuleTest, AnInactiveSystemLanguageLoadsTheDefaultAndStoresIt) {
  WriteLanguageConfig(/*arabicActive=*/false);
  OverrideSystemLanguage("ar");
  StartLocalization();
  // Two codes are in play: the module keeps reporting the selected ar, while the service that
  // answers lookups has loaded en. The stored preference follows the service.
  EXPECT_EQ(Polylo::ActiveLanguageCode(), "ar");
  EXPECT_EQ(Polylo::MainService()->ActiveLanguage(), "en");
  EXPECT_EQ(Hello(), "Hello");
  EXPECT_EQ(Stored(), "en");
  EXPECT_EQ(LinesWith("Selected Language ar is not among active locales, resetting to default en.").size(), 1u);
}

TEST_F(LocalizationModuleTest, AStoredLanguageNoLongerConfiguredFallsBackToTheDefault) {
  WriteLanguageConfig();
  // Must be set before the start, which is when the stored language is read.
  preferences->SetText("PrefActiveLanguage", "fr");
  StartLocalization();
  EXPECT_EQ(LinesWith("Cannot find a fr in existing locales.").size(), 1u);
  EXPECT_TRUE(Polylo::Instance()->IsReady());
  EXPECT_EQ(Polylo::ActiveLanguageCode(), "en");
  EXPECT_EQ(Hello(), "Hello");
}

TEST_F(LocalizationModuleTest, ANewDigestReplacesAStaleWorkingCopy) {
  WriteLanguageConfig();
  OverrideSystemLanguage("es");
  StartLocalization();
  ASSERT_EQ(Hello(), "Hola");
  // Moves away from Spanish so that the later switch back is a real change and loads the file
  // again.
  LocalizationManager::SetLanguage("en");

  // An update ships a new file; the working copy from before is still there.
  WritePackaged("es", "Hello = Buenas\n");
  // Written after the new file, so that it carries the new digest. The folder is then set to its
  // present value for the rewritten configuration to be picked up.
  WriteLanguageConfig();
  ConfigAssets::SetFolder(ConfigAssets::Folder());
  LocalizationManager::SetLanguage("es");
  // The digest recorded at the first start no longer matches the configured one, so the old "Hola"
  // copy is overwritten.
  EXPECT_EQ(ReadTextFile(workingCopy("es")), "Hello = Buenas\n");
  EXPECT_EQ(LocalizationUtility::TryGetHash("es"), FileDigest(packaged() / "es.txt"));
}

TEST_F(LocalizationModuleTest, AFailedCopyRecordsNoDigestAndTheTextsStillCome) {
  WriteLanguageConfig();
  // Not the installation's first start (which makes the working folder afresh); the working copy's place is taken by
  // a folder, so the copy cannot be written.
  preferences->SetInt("PlayerPrefsFirstLangInitialization", 1);
  // The child folder keeps the place from being empty, so a plain remove cannot clear it for the
  // copy.
  std::filesystem::create_directories(workingCopy("es") / "blocked");
  StartLocalization();
  LocalizationManager::SetLanguage("es");
  // A digest recorded here would claim a good copy where there is none, and the next switch would
  // skip the copying. The text still comes, from the packaged file.
  EXPECT_EQ(LocalizationUtility::TryGetHash("es"), std::nullopt);
  EXPECT_EQ(Hello(), "Hola");
  EXPECT_FALSE(Polylo::MainService() && dynamic_cast<BaseLocalizeHelper*>(Polylo::MainService())->IsBusy());
}

TEST_F(LocalizationModuleTest, ALanguageWithoutADigestWarnsAndIsCopiedAfreshEachTime) {
  // Order matters: the file is gone while the configuration is written, so no digest is listed for
  // es, and it is put back before the start.
  std::filesystem::remove(packaged() / "es.txt");
  WriteLanguageConfig();  // no digest for the missing file
  WritePackaged("es", "Hello = Hola\n");
  StartLocalization();
  LocalizationManager::SetLanguage("es");
  EXPECT_EQ(Hello(), "Hola");
  EXPECT_FALSE(LinesWith("No digest is configured for the language es").empty());
  EXPECT_EQ(LocalizationUtility::TryGetHash("es"), std::nullopt);

  // The configuration is left as it was, yet the new text gets through: with no digest to compare,
  // the copy is made again at each switch.
  WritePackaged("es", "Hello = Buenas\n");
  LocalizationManager::SetLanguage("en");
  LocalizationManager::SetLanguage("es");
  EXPECT_EQ(ReadTextFile(workingCopy("es")), "Hello = Buenas\n");
}

TEST_F(LocalizationModuleTest, DamagedOrMissingFilesGiveALoggedErrorAndFallbacks) {
  // The text ends inside a two-byte sequence. The file is damaged before its digest is taken, so
  // the digest matches and it is the content check that must catch it.
  WritePackaged("es", "Hello = Hol\xC3");
  std::filesystem::remove(packaged() / "ar.txt");
  WriteLanguageConfig();
  StartLocalization();
  LocalizationManager::SetLanguage("es");
  // The English text loaded before does not linger: a failed load leaves the caller's fallback.
  EXPECT_EQ(Hello(), "fallback");
  EXPECT_FALSE(LinesWith("is damaged").empty());
  LocalizationManager::SetLanguage("ar");
  EXPECT_EQ(Hello(), "fallback");
  EXPECT_FALSE(LinesWith("No readable language file for ar").empty());
  EXPECT_TRUE(Polylo::Instance()->IsReady());
}

TEST_F(LocalizationModuleTest, ChangesAreAnnouncedOnTheNextFrameAndOnlyWhenTheLanguageChanges) {
  WriteLanguageConfig();
  StartLocalization();
  std::vector<std::string> heard;
  Polylo::OnLanguageChange().Add(Callback<const std::string&>([&](const std::string& code) { heard.push_back(code); }));
  // Lets any announcement left from the start go out and drops it, so the list holds later changes
  // alone.
  Frames(1);
  heard.clear();
  LocalizationManager::SetLanguage("en");
  Frames(2);
  EXPECT_TRUE(heard.empty());
  LocalizationManager::SetLanguage("es");
  EXPECT_TRUE(heard.empty());
  Frames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"es"});
}

TEST_F(LocalizationModuleTest, ASheetTableAnswersInTheLanguageOrTheDefaultAndReportsItsFaults) {
  WriteLanguageConfig(/*arabicActive=*/false);
  StartLocalization();
  const auto sheet = packaged() / "table.tsv";
  std::ofstream(sheet) << "Key\tKlingon\n"                            // no language: read as a header again
                          "Key\tEnglish\tSpanish\tEnglish\tArabic\n"  // a column twice; an inactive one counts
                          "Hello\tHello\tHola\tHi\tمرحبا\n"
                          "Only\tOnly English\n"
                          "Hello\tAgain\tOtra\n";
  RawDataStore store;
  // The trailing comma leaves an empty entry at the end of the path list, which must not disturb
  // the import.
  store.importPaths = sheet.string() + ",";
  store.Import();
  EXPECT_EQ(LinesWith("Klingon title is not a valid language.").size(), 1u);
  EXPECT_EQ(LinesWith("English title not unique.").size(), 1u);
  EXPECT_EQ(LinesWith("Hello key not unique.").size(), 1u);
  ASSERT_TRUE(store.Data);
  EXPECT_EQ(store.Data->at("Hello").at("ar"), "مرحبا");

  // The table keeps a pointer to the store, so the store is declared first and destroyed last.
  BasicLocalizeHelper table(&store);
  table.InitializeDefault();
  // The first English column and the first Hello row win: neither "Hi" nor "Again" replaces this
  // text.
  EXPECT_EQ(table.Get("Hello", "-"), "Hello");
  Polylo::Instance()->ChangeLanguageByCode("es");
  EXPECT_EQ(table.ActiveLanguage(), "es") << "a table follows the module like every text source";
  EXPECT_EQ(table.Get("Hello", "-"), "Hola");
  EXPECT_EQ(table.Get("Only", "-"), "Only English") << "a text missing in the language comes in the default one";
  EXPECT_EQ(table.Get("Missing", "-"), "-");
  store.Delete();
  // Deleting the store's data reaches the table at once, and the lookup falls back to what the
  // caller passed.
  EXPECT_EQ(table.Get("Hello", "-"), "-");
}

TEST_F(LocalizationModuleTest, WithoutConfigurationTheModuleFailsAndLookupsFallBack) {
  StartLocalization();
  EXPECT_EQ(Polylo::Instance()->State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(LinesWith("LanguageConfig does not exist.").size(), 1u);
  EXPECT_EQ(Hello(), "fallback");
}

TEST_F(LocalizationModuleTest, RightToLeftLanguagesAreShapedWhenLoaded) {
  WriteLanguageConfig();
  StartLocalization();
  LocalizationManager::SetLanguage("ar");
  EXPECT_TRUE(LocalizationManager::IsRtlLanguage());
  const std::string text = Hello();
  // Joined letters are presentation forms (U+FE70 to U+FEFF); the plain letter meem (U+0645) is gone.
  EXPECT_EQ(text.find("\u0645"), std::string::npos) << text;
  // Meem opens the word and joins the next letter, hence its initial form.
  EXPECT_NE(text.find("\uFEE3"), std::string::npos) << text;  // meem, initial form
  // The file's "12" comes out in Arabic-Indic digits and still in reading order, not reversed to
  // 21.
  EXPECT_NE(text.find("١٢"), std::string::npos) << text;
}

}  // namespace
}  // namespace tessarel::testing
