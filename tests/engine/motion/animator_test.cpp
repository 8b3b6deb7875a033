/*
 * Runs animators built from small descriptions and checks which state they are in after a known
 * number of updates. Time moves only through Update, so a test sets parameters or calls Play,
 * steps some frames and then reads the state, hook calls or sampled values. Most tests share one
 * machine with a looping state, a one-shot state and an any-state exit; the last ones alter it or
 * build their own to check error reports and layers. Errors go to a collector that must exist
 * before the animator, because construction can already report.
 */
#include "engine/motion/animator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "motion_errors.h"

namespace tessarel::motion {
namespace {

// A view-like machine: Idle loops, "Open" runs once on its trigger and then rests in Shown; "Close" leaves from any
// state on its trigger. Open's clip scales "content" from 0 to 1 over half a second.
AnimatorDescription ViewMachine() {
  // Clips are given as name, length in seconds, looping and curves. Idle's clip is one second
  // long, so for Idle seconds and normalised time are the same number; Open and Close run at twice
  // that rate.
  AnimatorDescription d;
  d.clips = {{"idle", 1, true, {}},
             {"open", 0.5f, false, {{"content.scale", Curve::Linear(0, 0, 0.5f, 1)}}},
             {"close", 0.5f, false, {{"content.scale", Curve::Linear(0, 1, 0.5f, 0)}}}};
  // Parameters and states are named separately: "Open" and "Close" are each both a trigger and a
  // state.
  d.parameters = {{"Open", ParameterKind::Trigger},
                  {"Close", ParameterKind::Trigger},
                  {"busy", ParameterKind::Bool},
                  {"speed", ParameterKind::Float, 1}};
  // The empty list is filled in just below; the last value names the state the layer starts in.
  // Shown has no clip.
  AnimatorLayer layer{"Base", {{"Idle", "idle"}, {"Open", "open"}, {"Shown", ""}, {"Close", "close"}}, {}, "Idle"};
  // A transition is from, to, conditions and exit time. Open leaves on exit time alone, and the
  // empty "from" means any state. Without an exit time, Close can be entered at any moment.
  layer.transitions = {
      {"Idle", "Open", {{"Open"}, {"busy", ConditionMode::IfNot}}, 0.5f},
      {"Open", "Shown", {}, 1.0f},
      {"", "Close", {{"Close"}}, std::nullopt},
  };
  d.layers = {layer};
  return d;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) animator.Update(dt);
  }

  // Declared before animator so that it is constructed first and catches what the animator's
  // constructor reports.
  CollectedMotionErrors errors;
  Animator animator{ViewMachine()};
};

TEST_F(AnimatorTest, ADescriptionThatIsSoundHasNoProblems) {
  EXPECT_TRUE(CheckAnimator(ViewMachine()).empty());
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(AnimatorTest, TriggerTransitionWaitsForItsExitTimeAndUsesTheTriggerUp) {
  // Frames of an eighth of a second keep the normalised times exact.
  Frames(1, 0.125f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  Frames(4, 0.125f);  // 0.625 of the first pass: past the exit time, but no trigger yet
  EXPECT_EQ(animator.CurrentState(), "Idle");
  // Half of this pass is already behind, so the trigger is taken on the very next frame. Taking it
  // resets it, which GetBool shows.
  animator.SetTrigger("Open");
  Frames(1, 0.125f);
  EXPECT_EQ(animator.CurrentState(), "Open");
  EXPECT_EQ(animator.GetBool("Open"), false);

  // Play starts Idle again from 0, so the exit point at 0.5 lies ahead once more. A trigger set at
  // 0.25 stays up through 0.375 and is used at exactly 0.5.
  animator.Play("Idle");
  Frames(2, 0.125f);  // 0.25: before this pass's exit point
  animator.SetTrigger("Open");
  Frames(1, 0.125f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_EQ(animator.GetBool("Open"), true);
  Frames(1, 0.125f);  // 0.5
  EXPECT_EQ(animator.CurrentState(), "Open");
}

// A set trigger is kept while another condition blocks it: here it waits two full passes for busy
// to clear. In a looping state the exit time counts anew in each pass, so the transition fires at
// 2.5 and not as soon as busy is false at 2.0.
TEST_F(AnimatorTest, ConditionsMustAllHoldAndExitTimeAloneMovesOn) {
  animator.SetBool("busy", true);
  animator.SetTrigger("Open");
  Frames(16, 0.125f);
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.SetBool("busy", false);
  Frames(3, 0.125f);  // 2.375 passes: this pass's exit point is still ahead
  EXPECT_EQ(animator.CurrentState(), "Idle");
  Frames(1, 0.125f);
  EXPECT_EQ(animator.CurrentState(), "Open");
  Frames(4, 0.125f);  // the open clip is half a second long; then on to Shown without any parameter
  EXPECT_EQ(animator.CurrentState(), "Shown");
  animator.SetTrigger("Close");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Close");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Close");  // an any-state transition does not restart its own state
}

TEST_F(AnimatorTest, HooksSeeEnterUpdateAndExitWithNormalisedTime) {
  // The hooks last as long as this owner does. They hold no share in it, so the reset further down
  // ends them without any call to remove them.
  auto owner = std::make_shared<int>(0);
  std::vector<std::string> calls;
  Animator::StateHooks hooks;
  // Cutting the text to three characters turns 0.500000 into 0.5.
  hooks.onEnter = [&](float n) { calls.push_back("enter " + std::to_string(n).substr(0, 3)); };
  hooks.onUpdate = [&](float n) { calls.push_back("update " + std::to_string(n).substr(0, 3)); };
  hooks.onExit = [&](float n) { calls.push_back("exit " + std::to_string(n).substr(0, 3)); };
  ASSERT_NE(animator.AddStateHooks("Open", hooks, owner), 0);
  std::vector<std::string> ended;
  animator.OnAnimationEnd([&](std::string_view state) { ended.emplace_back(state); }, owner);

  animator.Play("Open");
  // Steps of 0.25 s over a clip of 0.5 s give 0.5 and then 1.0, where Open exits. The third frame
  // passes in Shown, which has no hooks and reports no end.
  Frames(3, 0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"enter 0.0", "update 0.5", "update 1.0", "exit 1.0"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"Open"}));
  EXPECT_EQ(animator.CurrentState(), "Shown");

  owner.reset();
  calls.clear();
  animator.Play("Open");
  Frames(3, 0.25f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorTest, TheSamplerReceivesTheClipAndSpeedZeroFreezesIt) {
  // Starts at a value the clip never gives, so the check for 0 right after Play proves that Play
  // samples at once, without an update.
  float scale = -1;
  animator.SetSampler([&](std::string_view property, float value) {
    EXPECT_EQ(property, "content.scale");
    scale = value;
  });
  animator.Play("Open");
  EXPECT_EQ(scale, 0);
  Frames(1);
  EXPECT_NEAR(scale, 0.2f, 1e-5f);
  animator.SetSpeed(0);
  Frames(10);
  EXPECT_NEAR(scale, 0.2f, 1e-5f);
  EXPECT_EQ(animator.CurrentState(), "Open");
  animator.SetTrigger("Close");  // transitions on conditions still fire while frozen
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Close");
  // Close's curve starts at 1. Entering the state sampled it there, although the speed is still 0.
  EXPECT_EQ(scale, 1);
}

// Names of the wrong kind are refused like unknown ones: "speed" is a float and not a trigger,
// "busy" is a bool and not a float. The five refused calls add one message apiece.
TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
  EXPECT_FALSE(animator.SetTrigger("open!"));
  EXPECT_FALSE(animator.SetTrigger("speed"));
  EXPECT_FALSE(animator.SetFloat("busy", 2));
  EXPECT_FALSE(animator.Play("Nowhere"));
  EXPECT_EQ(animator.AddStateHooks("Nowhere", {}, {}), 0);
  EXPECT_EQ(errors.messages.size(), 5u);
  EXPECT_EQ(animator.GetFloat("speed"), 1);
  EXPECT_EQ(animator.GetBool("speed"), std::nullopt);
}

TEST(AnimatorDescriptionCheck, NamesWhatIsWrong) {
  AnimatorDescription d = ViewMachine();
  // Index 1 is the state Open. Its clip name is now unknown, but the state itself stays usable.
  d.layers[0].states[1].clip = "opne";
  d.layers[0].transitions.push_back({"Idle", "Gone", {{"Open"}}, std::nullopt});
  d.layers[0].transitions.push_back({"Idle", "Open", {{"missing"}}, std::nullopt});
  d.layers[0].transitions.push_back({"Idle", "Open", {{"speed", ConditionMode::If}}, std::nullopt});
  // With no condition and no exit time nothing could say when to leave, so this is reported too.
  d.layers[0].transitions.push_back({"Shown", "Idle", {}, std::nullopt});
  const std::vector<std::string> problems = CheckAnimator(d);
  // Stops the test before the indexing below if the count differs. Problems come in a fixed order,
  // the state first and then the transitions as they were added.
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_NE(problems[0].find("opne"), std::string::npos);
  EXPECT_NE(problems[1].find("Gone"), std::string::npos);
  EXPECT_NE(problems[2].find("missing"), std::string::npos);
  EXPECT_NE(problems[3].find("speed"), std::string::npos);
  EXPECT_NE(problems[4].find("neither"), std::string::npos);

  // The sound parts still run.
  CollectedMotionErrors errors;
  Animator animator(d);
  EXPECT_EQ(errors.messages.size(), 5u);
  animator.SetTrigger("Open");
  // Six frames bring Idle to about 0.6, past its exit time of 0.5 with a frame to spare for
  // rounding in the sums of 0.1.
  for (int i = 0; i < 6; ++i) animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Open");
}

// Neither layer names a starting state, so each begins in its first one. "Enter" exists only in
// the second layer, and Play changes that layer at once, leaving the first in Spin until slice
// equals 3.
TEST(AnimatorLayers, PlayUsesTheFirstLayerThatHasTheStateAndIntsCompare) {
  AnimatorDescription d;
  d.parameters = {{"slice", ParameterKind::Int}};
  d.layers = {{"Wheel", {{"Spin"}, {"Stop"}}, {{"Spin", "Stop", {{"slice", ConditionMode::Equals, 3}}}}},
              {"Glow", {{"Off"}, {"Enter"}}, {}}};
  Animator animator(std::move(d));
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentState(1), "Off");
  EXPECT_TRUE(animator.Play("Enter"));
  EXPECT_EQ(animator.CurrentState(1), "Enter");
  animator.SetInteger("slice", 2);
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentState(0), "Spin");
  animator.SetInteger("slice", 3);
  animator.Update(0.1f);
  EXPECT_EQ(animator.CurrentState(0), "Stop");
}

}  // namespace
}  // namespace tessarel::motion
