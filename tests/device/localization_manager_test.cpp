/*
 * Checks the localization manager from lookup to screen: texts with numbered arguments, the
 * language list, the language screen, the culture and the font. Packaged files for three languages
 * are written first, then the configuration, and the module starts in English. A switch changes
 * lookups at once, whereas listeners such as the manager's culture and the label font are checked
 * after a frame has run.
 */
#include <gtest/gtest.h>

#include "device/device_fixture.h"
#include "device/localization/localization_manager.h"
#include "device/localization/polylo.h"
#include "device/screens/language_screen.h"
#include "engine/platform/system_language.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"

namespace tessarel::testing {
namespace {

class LocalizationManagerTest : public DeviceTest {
 protected:
  LocalizationManagerTest() {
    // Each {x} stands for the next argument in order, while {1} names the second one outright.
    // Wrong and Mixed are there for calls that pass a single argument, which leaves {1} with
    // nothing to fill it.
    WritePackaged("en",
                  "Level_X = Level {x}\n"
                  "Pair = {x} of {x} done\n"
                  "Wrong = Level {1}\n"
                  "Mixed = {x} and {1}\n");
    WritePackaged("es", "Level_X = Nivel {x}\n");
    WritePackaged("ar", "Level_X = المستوى {x}\n");
    WriteLanguageConfig();
    OverrideSystemLanguage("en");
    StartLocalization();
  }
};

TEST_F(LocalizationManagerTest, NumberedTextsFillTheirArgumentsInOrder) {
  EXPECT_EQ(LocalizationManager::LocalizedLevelText(12), "Level 12");
  EXPECT_EQ(LocalizationManager::GetFormatted("Pair", "{0}/{1}", 3, 5), "3 of 5 done");
  // With no arguments the text is not formatted, so the numbered places show: the two {x} have
  // become {0} and {1}.
  EXPECT_EQ(LocalizationManager::GetFormatted("Pair", "{0}/{1}"), "{0} of {1} done");
  EXPECT_EQ(LocalizationManager::LocalizedDayText(4), "Day 4");  // no translation: the fallback
  LocalizationManager::SetLanguage("es");
  EXPECT_EQ(LocalizationManager::LocalizedLevelText(7), "Nivel 7");
}

TEST_F(LocalizationManagerTest, ATranslationThatDoesNotFitItsArgumentsGivesTheFallback) {
  // "Level {1}" asks for a second argument and only 9 is given. The error is logged and the
  // fallback "Level {0}" is filled with the same argument, which gives "Level 9".
  EXPECT_EQ(LocalizationManager::GetFormatted("Wrong", "Level {0}", 9), "Level 9");
  EXPECT_EQ(Count(LogSeverity::Error), 1);
  EXPECT_EQ(LocalizationManager::GetFormatted("Mixed", "{0}", 1), "1");
}

TEST_F(LocalizationManagerTest, TheLanguageListHoldsTheOfferedLanguagesWithTheirOwnNames) {
  using Pair = std::pair<std::string, std::string>;
  // The names come in each language's own spelling and case, so "español" is lower case here; the
  // language screen shows the same name with a capital.
  EXPECT_EQ(LocalizationManager::GetLanguageList(),
            (std::vector<Pair>{{"en", "English"}, {"es", "español"}, {"ar", "العربية"}}));
}

TEST_F(LocalizationManagerTest, TheLanguageScreenListsTheLanguagesMarksTheActiveOneAndSwitchesOnATap) {
  Node& screen = scene.CreateRoot("Canvas").Adopt(templates.Instantiate(scene, "screens/LanguageController"));
  auto* controller = screen.GetInChildren<LanguageController>(true);
  ASSERT_TRUE(controller && controller->View());
  std::vector<LanguageItemControls*> rows;
  controller->View()->scrollContent->ForEachChild([&](Node& row) { rows.push_back(row.Get<LanguageItemControls>()); });
  ASSERT_EQ(rows.size(), 3u);
  // Puts row order and selection in one string, so a single comparison catches a wrong order, a
  // lost mark and a second mark alike.
  auto marks = [&] {
    std::string marked;
    for (auto* row : rows) marked += row->code() + (row->selected() ? "* " : " ");
    return marked;
  };
  EXPECT_EQ(marks(), "en* es ar ");
  EXPECT_EQ(rows[1]->label->text(), "Español");

  rows[1]->button->clicked.Raise();
  Frames(1);
  EXPECT_EQ(marks(), "en es* ar ");
  EXPECT_EQ(LocalizationManager::ActiveLanguageCode(), "es");
  EXPECT_EQ(LocalizationManager::LocalizedLevelText(2), "Nivel 2");

  // The active language again: only the marks, no change event.
  int changes = 0;
  // Added after the switch to Spanish has been announced, so the count covers the second tap
  // alone.
  Polylo::OnLanguageChange().Add(
      Callback<const std::string&>(controller->LifeToken(), [&](const std::string&) { ++changes; }));
  rows[1]->button->clicked.Raise();
  Frames(1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(marks(), "en es* ar ");
}

TEST_F(LocalizationManagerTest, TheManagerFollowsEveryChangeWithItsCulture) {
  LocalizationManager* manager = LocalizationManager::Instance();
  int changes = 0;
  LocalizationManager::OnLanguageChange().Add(Callback<>([&] { ++changes; }));
  manager->Initialize(nullptr);
  // Initialize itself raises the change event once, so a listener added beforehand hears the
  // starting language; the later switch brings the count to 2.
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(manager->ActiveCulture());
  EXPECT_EQ(manager->ActiveCulture()->name, "English");
  LocalizationManager::SetLanguage("es");
  Frames(1);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(manager->ActiveCulture()->name, "Spanish");
}

TEST_F(LocalizationManagerTest, EachLanguageIsShownInItsOwnFont) {
  LocalizationManager::SetLanguage("ar");
  Frames(1);
  EXPECT_EQ(ui::Label::DefaultFamily(), "Noto Sans Arabic");
  // A label created just now, with no family of its own, takes the current default, so the switch
  // also reaches labels made after it.
  EXPECT_EQ(ui::Label().Style().family, "Noto Sans Arabic");
  LocalizationManager::SetLanguage("en");
  Frames(1);
  EXPECT_EQ(ui::Label::DefaultFamily(), "Quicksand");
}

}  // namespace
}  // namespace tessarel::testing
