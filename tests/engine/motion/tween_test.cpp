/*
 * Drives single tweens through a runner in fixed steps and checks the values written, the
 * completions and the runner's count. Most tests animate the fixture's one number with a linear
 * ease, so each expected value follows from the elapsed time; the others bring their own variables
 * for colours, rotations, punches and jumps. A tween can end by completing, by being killed or by
 * losing its target or owner, and the tests keep these apart because only the first runs the
 * completion. The runner's delayed and repeating calls come last.
 */
#include "engine/motion/tween.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/motion/tween_runner.h"
#include "motion_errors.h"

namespace tessarel::motion {
namespace {

// One animated number with counted writes, and a runner stepped in fixed frames.
class TweenTest : public ::testing::Test {
 protected:
  // Animates the fixture's number from whatever it is when the tween begins. The counted writes
  // let a test tell "not written" from "written with the same value".
  std::shared_ptr<Tween> Move(float end, float duration) {
    auto tween = To(Getter<float>([this] { return value; }), Setter<float>([this](const float& v) {
                      value = v;
                      ++writes;
                    }),
                    end, duration);
    tween->SetEase(Ease::Linear);
    return tween;
  }
  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) runner.Update(dt, dt);
  }

  CollectedMotionErrors errors;
  TweenRunner runner;
  float value = 0;
  int writes = 0;
  int completions = 0;
};

TEST_F(TweenTest, CompletesOnceAtTheExactEnd) {
  auto tween = runner.Play(Move(10, 1));
  tween->OnComplete([this] {
    ++completions;
    EXPECT_EQ(value, 10);  // the final value is set before the action runs
  });
  Frames(5);
  EXPECT_NEAR(value, 5, 1e-4f);
  EXPECT_TRUE(tween->IsActive());
  // Uneven steps pass the end at 0.5 + 4 * 0.13 = 1.02 s. The value must be exactly 10 all the
  // same, not 10.2.
  Frames(10, 0.13f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_EQ(runner.Count(), 0u);
  // On a tween that has ended both calls do nothing, so the completion is not run a second time.
  tween->Complete();
  tween->Kill();
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SettingTheCompletionAgainReplacesIt) {
  int first = 0;
  auto tween = runner.Play(Move(1, 0.2f));
  // There is one completion, not a list: the second call drops the first action.
  tween->OnComplete([&] { ++first; }).OnComplete([this] { ++completions; });
  Frames(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillLeavesTheValueAndRunsNoCompletion) {
  auto tween = runner.Play(Move(10, 1));
  tween->OnComplete([this] { ++completions; });
  Frames(3);
  const float reached = value;
  tween->Kill();
  Frames(20);
  EXPECT_EQ(value, reached);
  EXPECT_EQ(completions, 0);
  // Inactive but not complete is what tells a killed tween from a finished one.
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsComplete());
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCompletionOnce) {
  auto tween = runner.Play(Move(10, 1));
  // Complete has to skip the delay as well, since not a single frame has run.
  tween->SetDelay(5).OnComplete([this] { ++completions; });
  tween->Complete();
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  // 10 s, more than delay and duration together, so a tween left in the runner would complete
  // again.
  Frames(100);
  EXPECT_EQ(completions, 1);

  value = 0;
  auto endless = runner.Play(Move(10, 1));
  endless->SetLoops(-1);
  Frames(25);
  endless->Complete();  // an endless tween ends at the end of the loop it is in
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(endless->IsActive());
}

TEST_F(TweenTest, GoneTargetOrOwnerEndsItSilently) {
  // The same story for both tokens: the loss of either must stop the writes and leave the
  // completion out, even when Complete is called afterwards.
  for (bool ownerDies : {false, true}) {
    value = 0;
    writes = 0;
    completions = 0;
    auto object = std::make_shared<int>(0);
    auto tween = runner.Play(Move(10, 1));
    if (ownerDies) {
      tween->SetOwner(object);
    } else {
      tween->SetTarget(object);
    }
    tween->OnComplete([this] { ++completions; });
    Frames(3);
    const int writesBefore = writes;
    // The tween holds the token weakly, so dropping the last reference here ends it.
    object.reset();
    Frames(20);
    EXPECT_EQ(writes, writesBefore) << "owner dies: " << ownerDies;
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween->IsActive());
    tween->Complete();
    EXPECT_EQ(completions, 0);
  }
  // A token that expired before the tween began means no write at all.
  auto gone = std::make_shared<int>(0);
  std::weak_ptr<const void> token = gone;
  gone.reset();
  writes = 0;
  runner.Play(Move(5, 1))->SetTarget(token);
  Frames(20);
  EXPECT_EQ(writes, 0);
}

TEST_F(TweenTest, LoopTypes) {
  auto yoyo = runner.Play(Move(10, 1));
  yoyo->SetLoops(2, LoopType::Yoyo).OnComplete([this] { ++completions; });
  // 1.5 s is half way through the second, backward pass. The whole tween therefore ends at 0, not
  // at 10.
  Frames(15);
  EXPECT_NEAR(value, 5, 1e-3f);
  Frames(10);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(completions, 1);

  value = 0;
  auto incremental = runner.Play(Move(10, 1));
  // Each pass begins where the last one ended: 0 to 10, 10 to 20, 20 to 30. After 1.5 s that gives
  // 15.
  incremental->SetLoops(3, LoopType::Incremental);
  Frames(15);
  EXPECT_NEAR(value, 15, 1e-3f);
  Frames(20);
  EXPECT_EQ(value, 30);

  value = 0;
  auto endless = runner.Play(Move(10, 1));
  endless->SetLoops(-1, LoopType::Restart).OnComplete([this] { ++completions; });
  // A hundred full passes. The three frames after them show that the value still goes from 0 to 10
  // without drifting noticeably.
  Frames(1000);
  EXPECT_TRUE(endless->IsActive());
  Frames(3);
  EXPECT_NEAR(value, 3, 1e-2f);
  EXPECT_EQ(completions, 1);  // only the yoyo's
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
  float real = 0;
  auto game = runner.Play(Move(10, 1));
  auto unscaled = runner.Play(
      To(Getter<float>([&] { return real; }), Setter<float>([&](const float& v) { real = v; }), 10.0f, 1.0f));
  unscaled->SetEase(Ease::Linear).SetTimeMode(TimeMode::Unscaled);
  // The first argument is scaled time and the second unscaled, so the game tween stays at 0 while
  // the other gets half way.
  for (int i = 0; i < 5; ++i) runner.Update(0, 0.1f);  // time scale 0
  EXPECT_EQ(value, 0);
  EXPECT_NEAR(real, 5, 1e-4f);
  EXPECT_TRUE(game->IsActive());
}

TEST_F(TweenTest, RestartedEveryFrameItStartsFromTheCurrentValueAndDoesNotPileUp) {
  float previous = 0;
  // Object and property name together make the key, and a new tween with the same key replaces the
  // old one. The value goes 1, 1.9, 2.71 and so on, each tween living for one frame only.
  for (int frame = 0; frame < 30; ++frame) {
    // The key may be given before or after the tween is played.
    if (frame % 2 == 0) {
      runner.Play(Move(10, 1))->SetKey(&value, "value");
    } else {
      auto tween = Move(10, 1);
      tween->SetKey(&value, "value");
      runner.Play(tween);
    }
    EXPECT_EQ(runner.Count(), 1u);
    runner.Update(0.1f, 0.1f);
    // Each new tween covers a tenth of what is left: 10 - 10 * 0.9^n.
    EXPECT_NEAR(value, 10 - 10 * std::pow(0.9f, static_cast<float>(frame + 1)), 1e-3f);
    EXPECT_GT(value, previous);
    previous = value;
  }
  // A different property of the same object runs alongside.
  runner.Play(Move(10, 1))->SetKey(&value, "other");
  EXPECT_EQ(runner.Count(), 2u);
  // Given the object alone, Kill ends its tweens under every property name and returns how many
  // there were: "value" and "other".
  EXPECT_EQ(runner.Kill(&value), 2u);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItBegins) {
  auto tween = runner.Play(Move(10, 1));
  tween->SetDelay(0.5f);
  Frames(3);
  EXPECT_EQ(writes, 0);
  value = 6;  // changed during the delay
  // One second has passed: 0.5 of delay and 0.5 of the tween. The start is the 6 found after the
  // delay, so half way to 10 is 8.
  Frames(7);
  EXPECT_NEAR(value, 6 + 4 * 0.5f, 1e-3f);
}

TEST_F(TweenTest, ZeroOrNaNDurationCompletesAtOnce) {
  // NaN compares false with everything, so a plain test for `<= 0` would let it through.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    value = 0;
    completions = 0;
    auto tween = runner.Play(Move(7, duration));
    // An endless loop of passes without length could never get anywhere, so the tween ends after
    // one step in spite of the -1.
    tween->SetLoops(-1).OnComplete([this] { ++completions; });
    Frames(1);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
  }
}

TEST_F(TweenTest, RelativeMovesByTheGivenAmount) {
  value = 3;
  // The 5 is an amount, not an end: from 3 the value goes to 8.
  runner.Play(
      By(Getter<float>([this] { return value; }), Setter<float>([this](const float& v) { value = v; }), 5.0f, 1.0f));
  Frames(11);
  EXPECT_EQ(value, 8);
}

TEST_F(TweenTest, IntegersRoundAndColoursBlend) {
  int coins = 0;
  runner.Play(To(Getter<int>([&] { return coins; }), Setter<int>([&](const int& v) { coins = v; }), 10, 1.0f))
      ->SetEase(Ease::Linear);
  glm::vec4 colour(1, 1, 1, 1);
  runner
      .Play(To(Getter<glm::vec4>([&] { return colour; }), Setter<glm::vec4>([&](const glm::vec4& v) { colour = v; }),
               glm::vec4(1, 1, 1, 0), 1.0f))
      ->SetEase(Ease::Linear);
  // At 0.26 the coins stand at 2.6 and show 3, so they are rounded, not cut off to 2. The alpha
  // has gone from 1 to 0.74.
  runner.Update(0.26f, 0.26f);
  EXPECT_EQ(coins, 3);
  EXPECT_NEAR(colour.a, 0.74f, 1e-5f);
  Frames(10);
  EXPECT_EQ(coins, 10);
  EXPECT_EQ(colour.a, 0);
}

TEST_F(TweenTest, QuaternionsTurnTheShortestWay) {
  glm::quat rotation(1, 0, 0, 0);
  // 350 degrees is the same orientation as -10, so the short way is 10 degrees backwards.
  const glm::quat end = glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 0, 1));
  runner
      .Play(To(Getter<glm::quat>([&] { return rotation; }),
               Setter<glm::quat>([&](const glm::quat& q) { rotation = q; }), end, 1.0f))
      ->SetEase(Ease::Linear);
  Frames(5);
  // Half way along the short way is -5 degrees, not 175.
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 5, 1e-2f);
  Frames(6);
  // A quaternion and its negative are the same rotation, so the sign of the dot product does not
  // count.
  EXPECT_NEAR(std::abs(glm::dot(rotation, end)), 1, 1e-6f);
}

TEST_F(TweenTest, RotationModes) {
  glm::quat rotation(1, 0, 0, 0);
  const auto get = [&] { return rotation; };
  const auto set = [&](const glm::quat& q) { rotation = q; };
  // A half turn can come back as 180 or as -180, which is why the check below takes the absolute
  // value.
  const auto zDegrees = [&] { return glm::degrees(glm::eulerAngles(rotation).z); };

  // Through the angles themselves, a whole turn comes round: half way is 180 degrees, not the start.
  runner.Play(Rotate(get, set, {0, 0, 360}, 1, RotateMode::Beyond360))->SetRelative().SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(std::abs(zDegrees()), 180, 1e-2f);
  Frames(6);
  EXPECT_NEAR(std::abs(glm::dot(rotation, glm::quat(1, 0, 0, 0))), 1, 1e-5f);

  // Adding about the object's own axes composes with its orientation.
  rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  const glm::quat start = rotation;
  runner.Play(Rotate(get, set, {0, 0, 30}, 1, RotateMode::LocalAxisAdd))->SetEase(Ease::Linear);
  Frames(11);
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  const glm::quat expected = start * glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
  EXPECT_NEAR(std::abs(glm::dot(rotation, expected)), 1, 1e-5f);
  EXPECT_EQ(ParseRotateMode("beyond360"), RotateMode::Beyond360);
  EXPECT_EQ(ParseLoopType("yoyo"), LoopType::Yoyo);

  // The shortest way from 350 degrees to 10 goes up through 0, never back down through 340.
  rotation = glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 0, 1));
  runner.Play(Rotate(get, set, {0, 0, 10}, 1, RotateMode::Shortest))->SetEase(Ease::Linear);
  Frames(5);
  // Half way is 0 degrees, the identity, with a dot product of 1. The long way round would be at
  // 180 by now and give 0.
  EXPECT_NEAR(std::abs(glm::dot(rotation, glm::quat(1, 0, 0, 0))), 1, 1e-3f);
}

TEST_F(TweenTest, PunchSwingsAndSettlesOnTheStart) {
  glm::vec3 position(4, 5, 0);
  // Both start beyond any height that can occur, so the first write replaces them.
  float lowest = 1e9f;
  float highest = -1e9f;
  auto punch =
      runner.Play(Punch(Getter<glm::vec3>([&] { return position; }), Setter<glm::vec3>([&](const glm::vec3& p) {
                          position = p;
                          lowest = std::min(lowest, p.y);
                          highest = std::max(highest, p.y);
                        }),
                        glm::vec3(0, 10, 0), 1.0f, 10, 0.0f));
  // 1.01 s, just over the duration. The last write must put back the exact start, not a nearby
  // value left by the swing.
  for (int i = 0; i < 101; ++i) runner.Update(0.01f, 0.01f);
  EXPECT_FALSE(punch->IsActive());
  EXPECT_EQ(position, glm::vec3(4, 5, 0));
  // More than half of the 10 units upwards from 5 has to show.
  EXPECT_GT(highest, 10);
  EXPECT_GE(lowest, 5);  // no elasticity: it never swings back past the start
}

TEST_F(TweenTest, JumpHopsOverThePathAndLands) {
  glm::vec2 position(0, 0);
  float peak = 0;
  std::vector<float> heights;
  runner
      .Play(Jump(Getter<glm::vec2>([&] { return position; }), Setter<glm::vec2>([&](const glm::vec2& p) {
                   position = p;
                   peak = std::max(peak, p.y);
                   heights.push_back(p.y);
                 }),
                 glm::vec2(100, 0), 50, 2, 1.0f))
      ->SetEase(Ease::Linear);
  // Two hops in 1 s take 0.5 s each, so every step is a quarter of a hop. A parabola of height 50
  // gives 4 * 0.25 * 0.75 * 50 = 37.5 after the first quarter, 50 at the top and 0 at the landing.
  for (int i = 0; i < 4; ++i) runner.Update(0.125f, 0.125f);
  EXPECT_NEAR(heights.at(0), 50 * 0.75f, 1e-3f);  // a quarter of the first hop
  EXPECT_NEAR(heights.at(1), 50, 1e-3f);
  EXPECT_NEAR(heights.at(3), 0, 1e-3f);  // between the two hops
  EXPECT_NEAR(position.x, 50, 1e-3f);
  // Nine steps make 1.125 s, past the end, so the landing is compared exactly.
  for (int i = 0; i < 5; ++i) runner.Update(0.125f, 0.125f);
  EXPECT_EQ(position, glm::vec2(100, 0));
  EXPECT_NEAR(peak, 50, 1e-3f);
}

TEST_F(TweenTest, AThrowingCallbackIsReportedAndTheFrameGoesOn) {
  auto failing = runner.Play(Move(1, 0.1f));
  failing->OnComplete([] { throw std::runtime_error("broken"); });
  float other = 0;
  runner.Play(To(Getter<float>([&] { return other; }), Setter<float>([&](const float& v) { other = v; }), 1.0f, 0.1f));
  // Both tweens end within these frames. The exception must not leave Update, or the second would
  // not reach 1; its text turns up in the one logged error.
  Frames(2);
  EXPECT_EQ(other, 1);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("broken"), std::string::npos);
}

TEST_F(TweenTest, PlayingTwiceIsRefused) {
  auto tween = runner.Play(Move(1, 1));
  // The tween is already in the runner, so this adds no second entry and logs an error.
  runner.Play(tween);
  EXPECT_EQ(runner.Count(), 1u);
  EXPECT_EQ(errors.messages.size(), 1u);
}

TEST_F(TweenTest, TweensPlayedFromACallbackStartNextFrame) {
  std::shared_ptr<Tween> follower;
  // Played while the runner is in the middle of its update. The follower must not advance in that
  // same frame, so the value is still 1 after it.
  runner.Play(Move(1, 0.1f))->OnComplete([&] { follower = runner.Play(Move(3, 0.2f)); });
  Frames(1);
  ASSERT_TRUE(follower);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(runner.Count(), 1u);
  Frames(1);
  // The follower started from 1, and half of its 0.2 s on the way to 3 gives 2.
  EXPECT_NEAR(value, 2, 1e-4f);
}

TEST_F(TweenTest, DelayedCalls) {
  auto owner = std::make_shared<int>(0);
  int once = 0;
  int repeated = 0;
  int unscaled = 0;
  runner.DelayedCall(
      0.35f, [&] { ++once; }, owner, TimeMode::Scaled);
  // The first call comes after 0.2 s, then one every 0.25 s.
  auto repeating = runner.RepeatingCall(
      0.2f, 0.25f, [&] { ++repeated; }, owner, TimeMode::Scaled);
  runner.DelayedCall(
      0.25f, [&] { ++unscaled; }, owner, TimeMode::Unscaled);
  // Only unscaled time moves, by 0.3 s, which is enough for the unscaled call at 0.25 and leaves
  // the two scaled ones waiting.
  for (int i = 0; i < 3; ++i) runner.Update(0, 0.1f);  // paused game time
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(once + repeated, 0);
  Frames(3);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeated, 1);  // at 0.2
  // 0.4 s of game time, past the single call's 0.35.
  Frames(1);
  EXPECT_EQ(once, 1);
  Frames(3);  // to 0.7: calls at 0.2, 0.45 and 0.7
  EXPECT_EQ(repeated, 3);
  // Repeating calls have no end of their own; losing the owner is what ends this one.
  owner.reset();
  Frames(10);
  EXPECT_EQ(repeated, 3);
  EXPECT_FALSE(repeating->IsActive());
  // With an interval of 0 the next call would be due at once, for ever, so no call is made and
  // null comes back.
  EXPECT_EQ(runner.RepeatingCall(
                0, 0, [] {}, {}, TimeMode::Scaled),
            nullptr);
}

TEST_F(TweenTest, ADelayedCallCanBeCancelled) {
  int calls = 0;
  auto call = runner.DelayedCall(
      0.2f, [&] { ++calls; }, {}, TimeMode::Unscaled);
  Frames(1);
  // Cancelled at 0.1 s, half way to the call; the frames after it run well past 0.2 s.
  call->Kill();
  Frames(5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tessarel::motion
