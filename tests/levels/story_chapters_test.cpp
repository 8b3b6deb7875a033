// The story chapters with rules of their own: the lighthouse's compass code, the sooty mural wiped by swipes, and the
// torn map whose outlines answer their own pieces.
#include <cmath>

#include "app/templates/level_template_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

class StoryChapters : public LevelTemplateTest {
 protected:
  /// The needle's angle in [0, 360).
  float Needle() {
    const float z = std::fmod(Node("Dial/Needle").localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
  }
  std::string Code() { return Node("Code").Get<ui::Label>()->text(); }
  float Grown(const char* node) { return Node(node).localScale().x; }
  ui::Image& Soot(int index) { return *Node("Wall/Soot" + std::to_string(index)).Get<ui::Image>(); }
};

TEST_F(StoryChapters, TheCompassDialsTheKeepersNumberTheShorterWayRound) {
  Open("story-compass");
  Play("tap Dial/Ring/D6\nwait 0.3\ntap Dial/Ring/D2\n");  // the second press comes while the needle turns
  EXPECT_EQ(Code(), "");
  Wait(1);
  EXPECT_EQ(Code(), "6");  // left of the centre is 90 degrees
  EXPECT_NEAR(Needle(), 90, 0.01);

  Play("tap Dial/Ring/D2\n");
  Wait(2);
  EXPECT_EQ(Code(), "62");
  EXPECT_NEAR(Needle(), 270, 0.01);  // right of the centre

  // From 270 to the upper left (45) the short way passes through straight up, never through the bottom.
  Play("tap Dial/Ring/D8\n");
  for (int frame = 0; frame < 40; ++frame) {
    Wait(1 / drive::Runner::kFrameRate);
    EXPECT_TRUE(Needle() >= 268 || Needle() <= 47) << Needle();
  }
  Wait(1);
  EXPECT_EQ(Code(), "628");
  EXPECT_TRUE(reported.empty());
  Play("tap Dial/Ring/D4\n");
  Wait(2);
  EXPECT_EQ(Code(), "6284");
  EXPECT_EQ(reported, Results{"won"});
  Play("tap Dial/Ring/D0\n");  // the door is open: the compass is still for good
  Wait(2);
  EXPECT_EQ(Code(), "6284");
}

TEST_F(StoryChapters, AWrongCodeFailsAndIsWipedBeforeTheCompassListensAgain) {
  Open("story-compass");
  Play("tap Dial/Ring/D0\ntap Dial/Ring/D0\ntap Dial/Ring/D0\n");  // already pointing there: written at once
  EXPECT_EQ(Code(), "000");
  Play("tap Dial/Ring/D0\n");
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(Code(), "0000");
  Play("tap Dial/Ring/D0\n");  // within the half second: ignored
  Wait(0.5);
  EXPECT_EQ(Code(), "");
  Play("tap Dial/Ring/D0\n");
  EXPECT_EQ(Code(), "0");
}

TEST_F(StoryChapters, ClosingTheCompassFirstThrowsAwayAHalfDialledCode) {
  Open("story-compass");
  Play("tap Dial/Ring/D0\ntap Dial/Ring/D0\n");
  Play("tap Close\n");
  EXPECT_EQ(Code(), "");
  EXPECT_EQ(Grown("Dial"), 1);  // still open
  Play("tap Close\n");
  EXPECT_EQ(Grown("Dial"), 11);  // its second transition: closed
}

TEST_F(StoryChapters, EachSootPatchWipesOnceTowardsTheFingerThenThePanelsEndTheLevel) {
  Open("story-wipe");
  Play("drag Wall/Soot0 Right\n");
  EXPECT_EQ(Soot(0).fillMethod(), ui::ImageFillMethod::Horizontal);
  EXPECT_EQ(Soot(0).fillOrigin(), FillOrigin::Right);
  EXPECT_GT(Soot(0).fillAmount(), 0);
  Wait(0.5);
  EXPECT_EQ(Soot(0).fillAmount(), 0);
  Play("drag Wall/Soot0 Right\ndrag Outside Wall/Soot1\n");  // again on a clean patch; from outside every patch
  EXPECT_EQ(Soot(0).fillAmount(), 0);
  EXPECT_EQ(Soot(1).fillAmount(), 1);
  EXPECT_FALSE(Node("Show").activeSelf());

  Play("drag Wall/Soot1 Below\n");
  EXPECT_EQ(Soot(1).fillOrigin(), FillOrigin::Bottom);
  Wait(0.4);
  EXPECT_FALSE(Node("Show").activeSelf());
  Wait(0.2);
  EXPECT_TRUE(Node("Show").activeSelf());
  EXPECT_EQ(Grown("Clean"), 2);

  Play("tap Show\n");
  EXPECT_EQ(Grown("Second"), 2);
  Play("tap Go\n");
  EXPECT_EQ(Grown("Third"), 2);
  Wait(1.8);
  EXPECT_TRUE(reported.empty());
  Wait(0.3);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(StoryChapters, AnOutlineAnswersOnlyItsOwnPiece) {
  auto& level = Open("story-map");
  level.NextStepWithInteraction(Objects{&Node("Mill"), &Node("HarbourGap")});
  Wait(0.1);
  EXPECT_EQ(Grown("HarbourGap"), 1);
  Wait(2);
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(level.stepSize(), 0);

  level.NextStepWithInteraction(Objects{&Node("Harbour"), &Node("HarbourGap")});
  Wait(0.1);
  EXPECT_EQ(Grown("HarbourGap"), 2);
  EXPECT_EQ(level.stepSize(), 1);
  level.NextStepWithInteraction(Objects{&Node("Mill"), &Node("MillGap")});
  Wait(2.1);
  EXPECT_EQ(Grown("MillGap"), 2);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

}  // namespace
}  // namespace tessarel::testing
