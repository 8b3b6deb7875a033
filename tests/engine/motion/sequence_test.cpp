/*
 * Puts tweens, pauses, callbacks and whole sequences on one timeline and steps a runner through it
 * in frames of 0.1 s. Each part writes its name to a shared log when it completes, so the tests
 * can check the order of events as well as the values of x and y. They also cover looping,
 * killing, lost targets and unscaled time, and the last one counts the errors reported for misuse.
 */
#include "engine/motion/sequence.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/motion/tween_runner.h"
#include "motion_errors.h"

namespace tessarel::motion {
namespace {

// Two animated numbers and a log of what happened, in order.
class SequenceTest : public ::testing::Test {
 protected:
  // Linear, so the value at any time can be worked out by hand. The start is not given: the getter
  // supplies it when the tween begins. The target is held by reference and has to outlive the
  // tween.
  std::shared_ptr<Tween> Move(float& target, float end, float duration, const std::string& name) {
    auto tween = To(Getter<float>([&target] { return target; }),
                    Setter<float>([&target](const float& v) { target = v; }), end, duration);
    tween->SetEase(Ease::Linear).OnComplete([this, name] { log.push_back(name); });
    return tween;
  }
  std::function<void()> Note(const std::string& name) {
    return [this, name] { log.push_back(name); };
  }
  // Scaled and unscaled time advance alike here; the test of stopped time calls Update itself.
  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) runner.Update(dt, dt);
  }

  // Declared before the runner, so it listens for as long as the runner exists.
  CollectedMotionErrors errors;
  TweenRunner runner;
  float x = 0;
  float y = 0;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackRunInTimelineOrder) {
  auto sequence = Sequence::Make();
  // x moves from 0 to 1 s with y beside it until 0.5, the pause lasts until 1.5, the callback sits
  // there, and the second move ends at 2.5. Joined tweens and callbacks add nothing to the length.
  // The inserted callback is added last but fires first, since its place is given as a time.
  sequence->Append(Move(x, 10, 1, "x"))
      .Join(Move(y, 5, 0.5f, "y"))
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback"))
      .Append(Move(x, 20, 1, "x again"))
      .InsertCallback(0.25f, Note("inserted"));
  sequence->OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
  runner.Play(sequence);

  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"inserted"}));
  EXPECT_NEAR(x, 3, 1e-3f);
  EXPECT_NEAR(y, 3, 1e-3f);  // joined: runs together with x
  Frames(11);                // 1.4 s: inside the pause
  EXPECT_EQ(log, (std::vector<std::string>{"inserted", "y", "x"}));
  EXPECT_EQ(x, 10);
  Frames(1);  // 1.5 s
  EXPECT_EQ(log.back(), "callback");
  Frames(5);  // 2.0 s: the second move started from where the first ended
  EXPECT_NEAR(x, 15, 1e-3f);
  Frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"inserted", "y", "x", "callback", "x again", "done"}));
  EXPECT_EQ(x, 20);
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, EndlessLoopWithAPauseReplaysFromTheSameStart) {
  auto sequence = Sequence::Make();
  sequence->Append(Move(x, 10, 1, "move")).AppendInterval(2).AppendCallback(Note("pause over"));
  sequence->SetLoops(-1);
  runner.Play(sequence);
  // A pass is 3 s long. Each has to begin at 0 again: if it read its start anew it would go from
  // 10 to 10, and x would not be 5 now.
  Frames(95);  // 9.5 s: three full passes, then half way through the fourth move
  EXPECT_TRUE(sequence->IsActive());
  EXPECT_EQ(std::count(log.begin(), log.end(), "pause over"), 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "move"), 3);
  EXPECT_NEAR(x, 5, 1e-2f);
}

TEST_F(SequenceTest, YoyoPlaysBackToTheStart) {
  auto sequence = Sequence::Make();
  sequence->Append(Move(x, 10, 1, "x")).Append(Move(y, 4, 1, "y"));
  sequence->SetLoops(2, LoopType::Yoyo).OnComplete(Note("done"));
  runner.Play(sequence);
  Frames(25);  // 2.5 s: on the way back, y undone, x still at its end
  EXPECT_NEAR(y, 2, 1e-2f);
  EXPECT_EQ(x, 10);
  // 4.1 s, just past the two passes of 2 s.
  Frames(16);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(log.back(), "done");
}

TEST_F(SequenceTest, NestedSequencesLoopWithTheirParent) {
  auto inner = Sequence::Make();
  inner->Append(Move(x, 10, 1, "x")).AppendCallback(Note("inner end"));
  auto outer = Sequence::Make();
  outer->Append(inner).Append(Move(y, 4, 1, "y"));
  outer->SetLoops(2).OnComplete(Note("done"));
  runner.Play(outer);
  // Each outer pass takes 2 s, so 2.5 s is half a second into the second one. y is back at 0,
  // because the new pass rewinds the parts that come later too.
  Frames(25);  // the second pass, half way through the inner move again
  EXPECT_NEAR(x, 5, 1e-2f);
  EXPECT_EQ(y, 0);
  Frames(16);
  EXPECT_EQ(log, (std::vector<std::string>{"x", "inner end", "y", "x", "inner end", "y", "done"}));
  EXPECT_EQ(y, 4);
}

TEST_F(SequenceTest, KillStopsEverythingAndCompletesNothing) {
  auto sequence = Sequence::Make();
  sequence->Append(Move(x, 10, 1, "x")).AppendCallback(Note("callback"));
  sequence->OnComplete(Note("done"));
  runner.Play(sequence);
  Frames(5);
  // At half way: x stays at 5, and the move, the callback and the sequence all leave the log
  // empty.
  sequence->Kill();
  Frames(20);
  EXPECT_NEAR(x, 5, 1e-3f);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, AGoneChildTargetIsSkippedAndTheRestPlays) {
  auto target = std::make_shared<int>(0);
  auto sequence = Sequence::Make();
  auto first = Move(x, 10, 1, "x");
  first->SetTarget(target);
  sequence->Append(first).Join(Move(y, 10, 1, "y"));
  runner.Play(sequence);
  Frames(3);
  // The tween does not keep its target alive. x stops at the 3 it reached in 0.3 s and logs
  // nothing, while y finishes.
  target.reset();
  Frames(10);
  EXPECT_NEAR(x, 3, 1e-3f);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"y"}));
}

TEST_F(SequenceTest, UnscaledSequencePlaysWhileTimeIsStopped) {
  auto sequence = Sequence::Make();
  sequence->Append(Move(x, 10, 1, "x")).AppendCallback(Note("callback"));
  sequence->SetTimeMode(TimeMode::Unscaled);
  runner.Play(sequence);
  // Game time gets 0 and real time 0.1. The children are left in their default mode, so it is the
  // sequence's clock that drives them.
  for (int i = 0; i < 11; ++i) runner.Update(0, 0.1f);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"x", "callback"}));
}

TEST_F(SequenceTest, ChildrenBelongToOneSequenceAndItIsBuiltBeforeItPlays) {
  auto child = Move(x, 1, 1, "x");
  auto sequence = Sequence::Make();
  sequence->Append(child);
  // The first of three errors: the child already belongs to another sequence. Playing it on its
  // own is the second, and adding to a sequence that has begun is the third. Each is refused
  // without effect, so the runner stays empty and the length stays 1.
  Sequence::Make()->Append(child);
  runner.Play(child);
  EXPECT_EQ(runner.Count(), 0u);
  runner.Play(sequence);
  Frames(1);
  sequence->AppendInterval(1);
  EXPECT_EQ(sequence->Duration(), 1);
  EXPECT_EQ(errors.messages.size(), 3u);
}

}  // namespace
}  // namespace tessarel::motion
