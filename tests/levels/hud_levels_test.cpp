// The levels that borrow the game screen's controls, beside a stand-in of those controls
// (tests/fixtures/level-templates/hud-*.yaml): what they lay over the controls, and that nothing of them stays on the
// game screen, and nothing of theirs runs late, however early the player leaves.
#include "app/templates/level_template_fixture.h"
#include "device/audio/audio_manager.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/platform/clock.h"
#include "engine/scene/type_of.h"
#include "engine/templates/data.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"
#include "fixtures_folder.h"

namespace tessarel::testing {
namespace {

class HudLevels : public LevelTemplateTest {
 protected:
  /// Shows the controls first, then makes the level beside them, as the game screen has its controls before any
  /// level is made (what a level looks up when it is created must be there already). `under`: the level lies below
  /// the controls, drawn and touched under them as under the game screen's header, which lets touches through
  /// between its controls.
  BaseCellManager& OpenOnScreen(const std::string& fixture, bool under = false) {
    const std::string folder = tessarel::testing::FixturesFolder() + "/level-templates";
    OpenFile<ui::Image>(folder + "/hud-screen.yaml", "Hud");
    hud_ = &Node("");
    canvas_ = hud_.Get()->parent();
    const Data body = LoadYamlFile(folder + "/" + fixture + ".yaml", fixture);
    canvas_.Get()->Adopt(TemplateLibrary::Instance().Instantiate(host->scene(), body, folder));
    Wait(0.05);
    level_ = canvas_.Get()->Find("Level");
    if (under) {
      level_.Get()->SetAsFirstSibling();
      hud_.Get()->Get<ui::Image>()->SetRaycastTarget(false);
    }
    return *level_.Get()->Get<BaseCellManager>();
  }

  /// Opens the level and moves the controls out of it, where the game screen keeps them.
  BaseCellManager& OpenBeside(const std::string& fixture) {
    auto& level = Open(fixture);
    tessarel::Node& hud = Node("Hud");
    canvas_ = Node("").parent();
    hud.SetParent(canvas_.Get(), true);
    hud_ = &hud;
    return level;
  }
  tessarel::Node& InLevel(const std::string& path) { return *level_.Get()->Find(path); }
  tessarel::Node& Control(const std::string& path) { return *hud_.Get()->Find(path); }
  bool Shown(const std::string& path) { return Control(path).Get<ui::Image>()->enabled(); }
  /// Nodes that lie on the game screen's side: under the canvas but outside the level.
  int StrayCount(const std::string& name) {
    int count = 0;
    canvas_.Get()->ForEachChild([&](const tessarel::Node& child) { count += child.name() == name; });
    return count;
  }
  void Leave() {
    if (auto* shown = level_.Get())
      shown->Destroy();
    else
      Node("").Destroy();
    Wait(0.1);
  }

  Ref<tessarel::Node> canvas_;
  Ref<tessarel::Node> level_;
  Ref<tessarel::Node> hud_;
};

TEST_F(HudLevels, Level809MakesItsCoinsOverTheIconsInTurnAndGivesTheIconsBack) {
  OpenBeside("hud-809");
  Wait(0.8);
  EXPECT_EQ(StrayCount("Hud-coin"), 0);
  Wait(0.3);
  // Three coins over two icons: the first, the second, the first again; both icons hidden meanwhile.
  std::vector<glm::vec3> at;
  canvas_.Get()->ForEachChild([&](const tessarel::Node& child) {
    if (child.name() == "Hud-coin") at.push_back(child.WorldPosition());
  });
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0], Control("Disc").WorldPosition());
  EXPECT_EQ(at[1], Control("Disc2").WorldPosition());
  EXPECT_EQ(at[2], Control("Disc").WorldPosition());
  EXPECT_FALSE(Shown("Disc") || Shown("Disc2"));
  Leave();
  EXPECT_TRUE(Shown("Disc") && Shown("Disc2"));
  EXPECT_EQ(StrayCount("Hud-coin"), 0);
}

TEST_F(HudLevels, Level809LeftWithinTheFirstSecondMakesNothing) {
  OpenBeside("hud-809");
  Wait(0.5);
  Leave();
  Wait(1);
  EXPECT_EQ(StrayCount("Hud-coin"), 0);
  EXPECT_TRUE(Shown("Disc") && Shown("Disc2"));
  EXPECT_EQ(log.Count(LogSeverity::Error), 0);
}

TEST_F(HudLevels, Level826ShowsItsPresentLateAndTakesItAlongWhenLeft) {
  OpenBeside("hud-826");
  // Laid over the watch-ads button, invisible until 1.5 s in, also with the game paused.
  ASSERT_EQ(StrayCount("Present"), 1);
  tessarel::Node* present = canvas_.Get()->Find("Present");
  EXPECT_EQ(present->WorldPosition(), Control("Gift").WorldPosition());
  EXPECT_EQ(present->Get<ui::Image>()->color().a, 0);
  Clock().timeScale = 0;
  Wait(1.5);
  Clock().timeScale = 1;
  EXPECT_EQ(present->Get<ui::Image>()->color().a, 1);
  Leave();
  EXPECT_EQ(StrayCount("Present"), 0);
}

TEST_F(HudLevels, Level826LeftBeforeItsPresentShowsRunsNothingLate) {
  OpenBeside("hud-826");
  Wait(0.5);
  Leave();
  Wait(1.5);
  EXPECT_EQ(StrayCount("Present"), 0);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0);
}

TEST_F(HudLevels, Level827TakesATapOnTheTitleThroughTheHeaderAndLeavesNothingOnTheGameScreen) {
  OpenOnScreen("hud-827", true);
  // Laid over the title at its width, and raised out of the level above the header, where a finger reaches it.
  ASSERT_EQ(StrayCount("Number"), 1);
  tessarel::Node* number = canvas_.Get()->Find("Number");
  EXPECT_EQ(number->WorldPosition(), Control("Title").WorldPosition());
  EXPECT_EQ(number->Size(), glm::vec2(300, 100));
  // A floor button fails; the title wins, and a floor pressed while the win is on its way fails nothing.
  Play("tap Level/Floor\nwait 0.3\ntap Number\ntap Level/Floor\nwait 1");
  EXPECT_EQ(reported, (std::vector<std::string>{"failed", "won"}));
  Leave();
  EXPECT_EQ(StrayCount("Number"), 0);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0);
}

// Both gift levels clean the game screen: a gift still lying on an icon goes with the level, and a level left before
// its gifts rose never lifts them.
class GiftLevels : public HudLevels, public ::testing::WithParamInterface<const char*> {};

TEST_P(GiftLevels, LeaveNoGiftOnTheGameScreen) {
  for (const double leaveAfter : {2.0, 0.5}) {
    SCOPED_TRACE(leaveAfter);
    OpenOnScreen(GetParam());
    Wait(leaveAfter);
    const bool lifted = leaveAfter > 1.5;
    EXPECT_EQ(Control("Gift/Present").ChildCount(), lifted ? 1u : 0u);
    Leave();
    Wait(1.5);
    EXPECT_EQ(Control("Gift/Present").ChildCount(), 0u);
    EXPECT_EQ(Control("Gift/Clapper").ChildCount(), 0u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 0);
  }
}
INSTANTIATE_TEST_SUITE_P(, GiftLevels, ::testing::Values("hud-313", "hud-314"));

TEST_F(HudLevels, Level314CountsOnlyAGiftBroughtToItsOwnPlace) {
  auto& level = OpenOnScreen("hud-314");
  // A place without an id, someone else's place, a report without its pair; then the right place.
  level.NextStepWithInteraction(Objects{&InLevel("Gift1"), &InLevel("Shelf")});
  level.NextStepWithInteraction(Objects{&InLevel("Gift1"), &InLevel("Omar")});
  level.NextStepWithInteraction(Objects{&InLevel("Gift1")});
  EXPECT_EQ(level.stepSize(), 0);
  level.NextStepWithInteraction(Objects{&InLevel("Gift1"), &InLevel("Nia")});
  EXPECT_EQ(level.stepSize(), 1);
}

TEST_F(HudLevels, Level67KeepsItsSkipButtonInTheLevelAndLeavesTheFootersAlone) {
  OpenOnScreen("hud-67");
  Wait(0.1);
  // The footer's button shows its own price or count of owned skips: the level's copy lies where the level put it.
  EXPECT_EQ(StrayCount("Skip"), 0);
  EXPECT_EQ(InLevel("Skip").parent(), level_.Get());
  EXPECT_NE(InLevel("Skip").WorldPosition(), Control("Skip").WorldPosition());
  EXPECT_TRUE(Control("Skip").Get<ui::Image>()->enabled());
  EXPECT_NE(InLevel("Skip").Get<ui::Draggable>(), nullptr);
}

TEST_F(HudLevels, Level67FollowsTheSoundSwitchFromItsStart) {
  Open("hud-67");
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  audio->SetIsSfxOn(false);
  // Shown again with sound effects off, its sounds start muted, as every level's do.
  host->ShowTemplate(tessarel::testing::FixturesFolder() + "/level-templates/hud-67.yaml");
  Wait(0.05);
  EXPECT_TRUE(Node("Radio").Get<AudioSourceComponent>()->mute());
  audio->SetIsSfxOn(true);
}

}  // namespace
}  // namespace tessarel::testing
