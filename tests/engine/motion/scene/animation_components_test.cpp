/*
 * Builds nodes from YAML templates, steps the scene frame by frame and compares the nodes'
 * positions and angles with what the template's curves give at that time. The fixture hangs each
 * built node under the scene's root, because the frames that drive the animation run on that
 * scene. Copies are made with Clone and must move their own children while the original stays
 * still. Templates with wrong names go through ErrorOf, which turns the thrown DataError into text
 * to search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/scene/animator_component.h"
#include "engine/motion/scene/cutout_animation.h"
#include "engine/motion/scene/scene_motion_fixture.h"
#include "engine/templates/template_library.h"
#include "fixtures_folder.h"

namespace tessarel {
namespace {

// Idle has no clip, so nothing moves until the trigger fires. Half way through the 1 s charge, x
// is 200 and the horn stands at 45 degrees.
constexpr const char* kBull = R"(
name: Bull
Animator:
  parameters: {move: Trigger}
  clips:
    - name: charge
      length: 1
      curves:
        x: [[0, 0], [1, 400]]
        Horn.rotation: [[0, 0], [1, 90]]
  states: [Idle, {name: Charge, clip: charge}]
  transitions: [{from: Idle, to: Charge, when: move}]
children:
  - Horn: {}
)";

// The flag's curve gives its position outright, not an offset from its own `at` of 10: half way
// through 01_FLAG y is 25, not 35. The success curve is flat, so the hand reads 180 from its first
// frame.
constexpr const char* kClock = R"(
name: Clock
CutoutAnimation:
  animations:
    - name: 01_CLOCK_IDLE
      channels: {Hand.rotation: [[0, 0], [1, 90]]}
    - name: 01_FLAG
      channels: {Flag.y: [[0, 0], [1, 50]]}
    - name: success
      channels: {Hand.rotation: [[0, 180], [1, 180]]}
children:
  - Hand: {}
  - Flag: {at: [0, 10]}
)";

class AnimationComponentTest : public testing::SceneMotionTest {
 protected:
  Node& Build(const char* text) { return root.Adopt(library.Instantiate(scene, ParseYaml(text, "bull.yaml"), "")); }
  // Gives the text of the DataError, or "no error", which contains none of the names the tests
  // look for, so a template that loads by mistake fails the check.
  std::string ErrorOf(const std::string& text) {
    try {
      library.Instantiate(scene, ParseYaml(text, "bull.yaml"), "");
    } catch (const DataError& e) {
      return e.what();
    }
    return "no error";
  }
  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/templates"};
};

TEST_F(AnimationComponentTest, ATriggerStartsAClipThatDrivesTheNodeAndItsChildren) {
  Node& bull = Build(kBull);
  auto* animator = bull.Get<AnimatorComponent>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->TypeName(), "Animator");
  std::vector<std::string> ended;
  animator->animationEnded.Add(bull.LifeToken(), [&](std::string_view state) { ended.emplace_back(state); });
  Run(0.5);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(bull.anchoredPosition().x, 0);

  animator->SetTrigger("move");
  Run(0.5);
  EXPECT_EQ(animator->CurrentState(), "Charge");
  // At 400 units a second one frame covers about 6.7, so 12 allows for a start less than two
  // frames off.
  EXPECT_NEAR(bull.anchoredPosition().x, 200, 12);
  EXPECT_NEAR(bull.Find("Horn")->localEulerAngles().z, 45, 3);
  // 1.1 s after the trigger the 1 s clip is over, so x is compared exactly.
  Run(0.6);
  EXPECT_EQ(bull.anchoredPosition().x, 400);
  EXPECT_NE(std::find(ended.begin(), ended.end(), "Charge"), ended.end());
}

TEST_F(AnimationComponentTest, ACopyOfATemplateKeepsItsChildsAnimatorAndPlaysOnItsOwn) {
  // A spawner clones a template whose child carries the animator; the copy drives its own nodes, at the same speed.
  Node& herd = Build("name: Herd\n");
  herd.Adopt(library.Instantiate(scene, ParseYaml(kBull, "bull.yaml"), ""));
  // Set before the clone is made, so the copy has to carry the speed over.
  herd.Find("Bull")->Get<AnimatorComponent>()->SetSpeed(2);
  Node& copy = root.Adopt(herd.Clone());
  auto* animator = copy.Find("Bull")->Get<AnimatorComponent>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->description().layers.size(), 1u);
  EXPECT_EQ(animator->speed(), 2);

  animator->SetTrigger("move");
  // At speed 2, 0.25 s of game time is 0.5 s of the clip, which gives 200 and 45 again. Each frame
  // covers twice as much, hence the doubled tolerances.
  Run(0.25);
  EXPECT_EQ(animator->CurrentState(), "Charge");
  EXPECT_NEAR(copy.Find("Bull")->anchoredPosition().x, 200, 24);
  EXPECT_NEAR(copy.Find("Bull/Horn")->localEulerAngles().z, 45, 6);
  EXPECT_EQ(herd.Find("Bull")->anchoredPosition().x, 0);
}

TEST_F(AnimationComponentTest, ACopyOfACutoutPlaysItsAnimationsOnItsOwnParts) {
  Node& clock = Build(kClock);
  Node& copy = root.Adopt(clock.Clone());
  auto& cutout = *copy.Get<CutoutAnimation>();
  ASSERT_TRUE(cutout.SetAnimation(1, "01_CLOCK_IDLE", true));
  Run(0.5);
  EXPECT_NEAR(copy.Find("Hand")->localEulerAngles().z, 45, 3);
  EXPECT_NEAR(clock.Find("Hand")->localEulerAngles().z, 0, 1e-3);
}

TEST_F(AnimationComponentTest, AnAnimatorNamingWhatDoesNotExistIsRefused) {
  // Valid as far as it goes, so the one wrong name added below is what the error has to mention.
  const std::string base =
      "Animator:\n  parameters: {move: Trigger}\n  clips: [{name: run, curves: {x: [[0, 0], [1, 1]]}}]\n";
  EXPECT_NE(ErrorOf(base + "  states: [{name: Run, clip: walk}]\n").find("walk"), std::string::npos);
  EXPECT_NE(ErrorOf(base + "  states: [Idle]\n  transitions: [{to: Idle, when: mvoe}]\n").find("mvoe"),
            std::string::npos);
  EXPECT_NE(ErrorOf("Animator:\n  clips: [{name: run, curves: {rotaton: [[0, 0]]}}]\n").find("did you mean 'rotation'"),
            std::string::npos);
  EXPECT_NE(ErrorOf("Animator:\n  clips: [{name: run, curves: {Tail.x: [[0, 0]]}}]\n  states: [Idle]\n").find("'Tail'"),
            std::string::npos);
}

TEST_F(AnimationComponentTest, CutoutTracksPlayTogetherAndSettingOneReplacesIt) {
  Node& clock = Build(kClock);
  auto& cutout = *clock.Get<CutoutAnimation>();
  Node& hand = *clock.Find("Hand");
  Node& flag = *clock.Find("Flag");
  ASSERT_TRUE(cutout.SetAnimation(1, "01_CLOCK_IDLE", true));
  // Another track and another part: the two animations run side by side, since each track holds
  // its own.
  ASSERT_TRUE(cutout.SetAnimation(3, "01_FLAG", false));
  Run(0.5);
  EXPECT_NEAR(hand.localEulerAngles().z, 45, 3);
  EXPECT_NEAR(flag.anchoredPosition().y, 25, 3);

  // Stops the whole component. Without it the hand would have gone on from 45 degrees during the
  // next half second.
  cutout.SetTimeScale(0);
  Run(0.5);
  EXPECT_NEAR(hand.localEulerAngles().z, 45, 3);
  cutout.SetTimeScale(1);

  ASSERT_TRUE(cutout.SetAnimation(1, "success", false));
  EXPECT_EQ(cutout.AnimationOn(1), "success");
  Run(0.1);
  EXPECT_NEAR(hand.localEulerAngles().z, 180, 1e-2);
  // The flag had played 0.5 s before the stop and gets 1.1 s after it, well past its 1 s length.
  // It does not loop, so it stays at 50.
  Run(1);
  EXPECT_NEAR(flag.anchoredPosition().y, 50, 1e-3);  // held on its last frame

  // The name is known here, so the track number is what gets refused; the next line has a good
  // track and an unknown name. Neither failure disturbs what track 1 holds.
  EXPECT_FALSE(cutout.SetAnimation(4, "success", true));
  EXPECT_FALSE(cutout.SetAnimation(1, "02_ANIMATION", true));
  EXPECT_EQ(cutout.AnimationOn(1), "success");
}

}  // namespace
}  // namespace tessarel
