/*
 * Checks the debug page that a module's debugger builds, first as data and then as drawn on the
 * developer panel. A small module, its config and its debugger are defined here; each test writes
 * the config asset first, then builds the page or runs the load hook. Rows hold getters, setters
 * and press actions that reach into the live module and debugger, so tests act through a row and
 * look at the object behind it, or the other way round. The panel tests reuse the same fixture and
 * feed finger, key and text events instead of calling the rows directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/modules/debug_page_view.h"
#include "core/modules/module.h"
#include "core/modules/module_debugger.h"
#include "core/services/main_thread_dispatcher.h"

namespace tessarel {
namespace {

enum class Flavour { Plain = 0, Salted = 1 };

}  // namespace
}  // namespace tessarel

// These names are what the Flavour row shows and accepts: "Salted" sets the field, while "Sour"
// matches no name and leaves it as it was.
TESSAREL_ENUM_NAMES(tessarel::Flavour, {tessarel::Flavour::Plain, "Plain"}, {tessarel::Flavour::Salted, "Salted"});

namespace tessarel {
namespace {

class PantryConfig final : public ModuleConfig {
 public:
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  tessarel::LogFlags LogFlags() const override { return logFlags; }
  void SetLogFlags(tessarel::LogFlags flags) override { logFlags = flags; }
  bool InternetRequired() const override { return false; }

  // Ties keys of the config asset to fields. AutoInitialize, which one test also writes, is not
  // listed here and comes with the base description.
  static void Describe(Type<PantryConfig>& type) {
    type.Base<ModuleConfig>();
    type.Field("Enabled", &PantryConfig::enabled);
    type.Field("LogFlags", &PantryConfig::logFlags);
  }

  // Off unless the asset says otherwise, which is why the tests write "Enabled: true" before they
  // use the module.
  bool enabled = false;
  tessarel::LogFlags logFlags = tessarel::LogFlags::All;
};

// The debugger and the module name each other as template arguments, so one of them has to be
// declared before it is defined.
class Pantry;

// Debugger with three rows of its own, backed by public fields so that a test can compare a row
// with the value behind it.
class PantryDebugger final : public ModuleDebugger<PantryDebugger, Pantry, PantryConfig> {
 public:
  int jars = 3;
  Flavour flavour = Flavour::Plain;
  int refills = 0;
  /// Describes a row outside a page's description, as a stray caller would.
  void AddStrayRow() {
    AddOptionalButton(
        "Stray", [] {}, 5);
  }

 protected:
  // The last argument is the sort priority, given out of order on purpose of sorting: Flavour at
  // -1 comes first, Refill at 1 next and Jars at 2 last. The page's own CollapseOptions row lands
  // between -1 and 1.
  void InitializeOptionalParameters() override {
    AddOptionalView<std::int32_t>(
        "Jars", [this] { return jars; }, [this](std::int32_t n) { jars = n; }, 2);
    AddOptionalView<Flavour>(
        "Flavour", [this] { return flavour; }, [this](Flavour f) { flavour = f; }, -1);
    AddOptionalButton(
        "Refill", [this] { ++refills; }, 1);
  }
};

class Pantry final : public Module<Pantry, PantryConfig, PantryDebugger> {
 protected:
  // Answers before returning, so a press on the Initialize row has finished the start by the next
  // line of a test.
  void OnInitialize(SetResult setResult) override { setResult(InitializationResult::Initialized); }
};

class ModuleDebuggerTest : public testing::CoreTest {
 protected:
  // Called for its side effect alone; the returned dispatcher is not kept.
  ModuleDebuggerTest() { MainThreadDispatcher::Instance(); }

  static std::vector<std::string> Labels(const DebugPage& page) {
    std::vector<std::string> labels;
    for (const DebugRow& row : page.rows()) labels.push_back(row.label);
    return labels;
  }
  // Returns a reference into the page's own rows, the first one with that label. A missing label
  // throws, which fails the test with the label in the message. Look the row up again after the
  // page has been refreshed instead of keeping the reference.
  static const DebugRow& Row(const DebugPage& page, std::string_view label) {
    for (const DebugRow& row : page.rows())
      if (row.label == label) return row;
    throw std::runtime_error("no row " + std::string(label));
  }
};

TEST_F(ModuleDebuggerTest, TheLoadHookStartsTheBuilderWhichOnlyMarksItselfFiveSecondsLater) {
  WriteConfig("PantryConfig", "Enabled: true\n");
  Pantry::LoadHook();
  auto& debugger = PantryDebugger::Instance();
  ASSERT_EQ(ModuleDebuggerBase::Started().size(), 1u);
  EXPECT_EQ(ModuleDebuggerBase::Started()[0], &debugger);
  // 45 frames of 0.1 seconds are 4.5 seconds, still short of the five. The 10 frames below bring
  // the total to 5.5.
  Frames(45, 0.1);
  EXPECT_FALSE(debugger.initialized());
  Frames(10, 0.1);
  EXPECT_TRUE(debugger.initialized());
  EXPECT_TRUE(debugger.page().rows().empty());  // the start describes no rows
}

TEST_F(ModuleDebuggerTest, APageHasTheStandardRowsFirstThenTheModulesOwnByPriority) {
  WriteConfig("PantryConfig", "Enabled: true\nLogFlags: [Info, Error]\n");
  const DebugPage& page = PantryDebugger::Instance().BuildPage();
  EXPECT_EQ(page.title(), "Pantry");
  EXPECT_EQ(Labels(page),
            (std::vector<std::string>{"Enabled", "Ready", "State", "LogFlags", "Initialize", "InitializationDuration",
                                      "Flavour", "CollapseOptions", "Refill", "Jars"}));
  EXPECT_EQ(Row(page, "Enabled").sortPriority, std::numeric_limits<std::int32_t>::min());
  // The standard rows take consecutive priorities from the smallest 32-bit value upwards.
  // InitializationDuration is the sixth of them, hence the + 5, and a module's ordinary priorities
  // sort after them.
  EXPECT_EQ(Row(page, "InitializationDuration").sortPriority, std::numeric_limits<std::int32_t>::min() + 5);
  EXPECT_EQ(Row(page, "Enabled").group, DebugRow::Group::Required);
  EXPECT_EQ(Row(page, "CollapseOptions").group, DebugRow::Group::Optional);
  EXPECT_TRUE(Row(page, "Ready").IsReadOnly());
  EXPECT_TRUE(Row(page, "Initialize").IsButton());
  EXPECT_EQ(Row(page, "LogFlags").get(), DebugValue(std::string("Info | Error")));
}

TEST_F(ModuleDebuggerTest, RowsReadTheModuleLiveAndItsButtonStartsIt) {
  WriteConfig("PantryConfig", "Enabled: true\n");
  const DebugPage& page = PantryDebugger::Instance().BuildPage();
  EXPECT_EQ(Row(page, "Ready").get(), DebugValue(false));
  // A module that has not been started already reads as FailedToInitialize, so this state alone
  // does not show that a start was tried.
  EXPECT_EQ(Row(page, "State").get(), DebugValue(std::string("FailedToInitialize")));
  Row(page, "Initialize").press();
  EXPECT_EQ(Row(page, "Ready").get(), DebugValue(true));
  EXPECT_EQ(Row(page, "State").get(), DebugValue(std::string("Initialized")));
}

TEST_F(ModuleDebuggerTest, AModuleThatStartsByItselfHasNoInitializeButton) {
  WriteConfig("PantryConfig", "Enabled: true\nAutoInitialize: true\n");
  const DebugPage& page = PantryDebugger::Instance().BuildPage();
  for (const DebugRow& row : page.rows()) EXPECT_NE(row.label, "Initialize");
}

TEST_F(ModuleDebuggerTest, EditableRowsTakeValuesOfTheirKindOnly) {
  WriteConfig("PantryConfig", "Enabled: true\n");
  auto& debugger = PantryDebugger::Instance();
  const DebugPage& page = debugger.BuildPage();
  Row(page, "Jars").set(DebugValue(std::int32_t{7}));
  // A value of another kind is dropped without an exception, and jars keeps the 7 set just before.
  Row(page, "Jars").set(DebugValue(std::string("eight")));
  EXPECT_EQ(debugger.jars, 7);
  EXPECT_EQ(Row(page, "Flavour").get(), DebugValue(std::string("Plain")));
  Row(page, "Flavour").set(DebugValue(std::string("Salted")));
  // The kind is right here, since the row trades in text, but no member has this name, so Salted
  // stays.
  Row(page, "Flavour").set(DebugValue(std::string("Sour")));
  EXPECT_EQ(debugger.flavour, Flavour::Salted);
  Row(page, "Refill").press();
  EXPECT_EQ(debugger.refills, 1);
}

TEST_F(ModuleDebuggerTest, AddersDoNothingOutsideAPagesDescription) {
  WriteConfig("PantryConfig", "Enabled: true\n");
  auto& debugger = PantryDebugger::Instance();
  debugger.AddStrayRow();
  EXPECT_TRUE(debugger.page().rows().empty());
  debugger.BuildPage();
  // The page now has rows, so the second stray call is checked against their number and not
  // against an empty page.
  const std::size_t rows = debugger.page().rows().size();
  debugger.AddStrayRow();
  EXPECT_EQ(debugger.page().rows().size(), rows);
}

TEST_F(ModuleDebuggerTest, CollapsingFoldsTheOwnRowsAndSurvivesARefresh) {
  WriteConfig("PantryConfig", "Enabled: true\n");
  auto& debugger = PantryDebugger::Instance();
  debugger.RefreshOptionalContainer();
  EXPECT_TRUE(debugger.page().rows().empty());  // nothing to refresh before a page was built
  const DebugPage& page = debugger.BuildPage();
  // The fold is state of the page, and the refresh below has to carry it over while it describes
  // the module's own rows again.
  Row(page, "CollapseOptions").press();
  EXPECT_TRUE(debugger.page().optionsCollapsed());
  debugger.jars = 9;
  debugger.RefreshOptionalContainer();
  EXPECT_TRUE(debugger.page().optionsCollapsed());
  EXPECT_EQ(Row(debugger.page(), "Jars").get(), DebugValue(std::int32_t{9}));
}

/// The pages on the developer panel, without drawing them.
class DebugPageViewTest : public ModuleDebuggerTest {
 protected:
  // Runs whole panel frames at 60 per second. The pages are described anew between BeginFrame and
  // EndFrame in each one.
  void PanelFrames(int count) {
    for (int i = 0; i < count; ++i) {
      panel.BeginFrame(1.0f / 60);
      ShowModuleDebugPages(panel);
      panel.EndFrame();
    }
  }
  // Presses and releases one finger where the label was found, then runs three frames so the panel
  // can act on it. The label must have been drawn already, so run PanelFrames first. The assertion
  // leaves only this helper when it fails; the calling test goes on.
  void Tap(std::string_view label) {
    const auto at = panel.Find(label);
    ASSERT_TRUE(at) << label;
    panel.Feed(FingerEvent{FingerPhase::Down, 1, *at});
    panel.Feed(FingerEvent{FingerPhase::Up, 1, *at});
    PanelFrames(3);
  }

  DebugPanel panel;
};

TEST_F(DebugPageViewTest, AStartedModulesPageShowsItsRowsAndTheirButtonsPress) {
  WriteConfig("PantryConfig", "Enabled: true\n");
  // The hook starts the debugger, which is how the panel comes to have a page for this module
  // without BuildPage being called here.
  Pantry::LoadHook();
  PanelFrames(2);
  for (const char* label : {"Enabled", "Ready", "State", "Initialize", "Jars", "Flavour", "Refill"})
    EXPECT_TRUE(panel.Find(label)) << label;
  Tap("Refill");
  EXPECT_EQ(PantryDebugger::Instance().refills, 1);
  Tap("Initialize");
  EXPECT_TRUE(Pantry::Instance().Ready());
}

TEST_F(DebugPageViewTest, EditsReachTheSettersAndTheFoldHidesTheModulesOwnRows) {
  WriteConfig("PantryConfig", "Enabled: true\n");
  Pantry::LoadHook();
  PanelFrames(2);
  Tap("Flavour");  // the cursor lands after "Plain"; no part of the way to "Salted" names a member but the last
  // One backspace for each of the five letters of "Plain".
  for (int i = 0; i < 5; ++i) panel.Feed(KeyEvent{Key::Backspace});
  panel.Feed(TextEvent{"Salted"});
  PanelFrames(12);
  EXPECT_EQ(PantryDebugger::Instance().flavour, Flavour::Salted);

  Tap("CollapseOptions");
  // Jars belongs to the module's own rows and folds away, while Ready is a standard row and stays
  // in view.
  EXPECT_FALSE(panel.Find("Jars"));
  EXPECT_TRUE(panel.Find("Ready"));
}

TEST(DebugValueText, ShowsEachKindPlainly) {
  EXPECT_EQ(DebugValueText(true), "true");
  EXPECT_EQ(DebugValueText(std::int32_t{-4}), "-4");
  // 0.25 and 1.5 are exact in binary, so the expected text does not depend on how a rounded
  // fraction would print.
  EXPECT_EQ(DebugValueText(0.25), "0.25");
  EXPECT_EQ(DebugValueText(1.5f), "1.5");
  EXPECT_EQ(DebugValueText(std::string("Idle")), "Idle");
  EXPECT_EQ(LogFlagsText(LogFlags::None), "None");
  EXPECT_EQ(LogFlagsText(LogFlags::All), "Debug | Info | Warning | Error");
}

}  // namespace
}  // namespace tessarel
