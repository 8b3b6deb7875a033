#include "engine/motion/cutout_skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motion_errors.h"

namespace tessarel::motion {
namespace {

// A flag on a pole: "01_IDLE" sways the flag over 2 s, "success" lifts it, "01_FLAG" fades the pole.
CutoutSkeletonDescription Flag() {
  CutoutSkeletonDescription d;
  d.parts = {{"pole", {{0, 0}, 0, {1, 1}, 1}}, {"flag", {{10, 50}, 0, {1, 1}, 1}}};
  d.animations = {
      {"01_IDLE", 0, {{"flag", PartChannel::Rotation, Curve::Linear(0, 0, 2, 20)}}},
      {"success", 1, {{"flag", PartChannel::Y, Curve::Linear(0, 50, 1, 150)}}},
      {"01_FLAG",
       0,
       {{"pole", PartChannel::Alpha, Curve::Linear(0, 1, 1, 0)},
        {"flag", PartChannel::Rotation, Curve::Linear(0, -5, 1, -5)}}},
  };
  return d;
}

TEST(CutoutSkeleton, SettingATrackReplacesItsAnimationFromTheStart) {
  CutoutSkeleton skeleton(Flag());
  ASSERT_TRUE(skeleton.SetAnimation(1, "01_IDLE", true));
  skeleton.Update(1);
  EXPECT_NEAR(skeleton.Pose("flag")->rotation, 10, 1e-4f);
  ASSERT_TRUE(skeleton.SetAnimation(1, "success", false));
  EXPECT_EQ(skeleton.AnimationOn(1), "success");
  EXPECT_EQ(skeleton.TrackTime(1), 0);
  EXPECT_EQ(skeleton.Pose("flag")->rotation, 0);  // the replaced sway no longer poses the flag
  skeleton.Update(0.5f);
  EXPECT_NEAR(skeleton.Pose("flag")->position.y, 100, 1e-4f);
  skeleton.Update(5);  // not looping: holds its last frame
  EXPECT_NEAR(skeleton.Pose("flag")->position.y, 150, 1e-4f);
  EXPECT_EQ(skeleton.Pose("flag")->position.x, 10);  // unkeyed channels keep the setup pose
}

TEST(CutoutSkeleton, TracksPlayTogetherAndTheHigherTrackWinsAChannel) {
  CutoutSkeleton skeleton(Flag());
  skeleton.SetAnimation(1, "01_IDLE", true);
  skeleton.SetAnimation(2, "success", true);
  skeleton.Update(0.5f);
  EXPECT_NEAR(skeleton.Pose("flag")->rotation, 5, 1e-4f);
  EXPECT_NEAR(skeleton.Pose("flag")->position.y, 100, 1e-4f);
  skeleton.SetAnimation(3, "01_FLAG", false);
  skeleton.Update(0.5f);
  EXPECT_NEAR(skeleton.Pose("flag")->rotation, -5, 1e-4f);
  EXPECT_NEAR(skeleton.Pose("pole")->alpha, 0.5f, 1e-4f);
  skeleton.Update(2.25f);  // the looping sway wraps round its 2 s
  skeleton.ClearTrack(3);
  EXPECT_NEAR(skeleton.Pose("flag")->rotation, 12.5f, 1e-3f);
  EXPECT_EQ(skeleton.Pose("pole")->alpha, 1);
}

TEST(CutoutSkeleton, TimeScaleZeroFreezesEveryTrack) {
  CutoutSkeleton skeleton(Flag());
  skeleton.SetAnimation(1, "01_IDLE", true);
  skeleton.Update(0.4f);
  skeleton.SetTimeScale(0);
  skeleton.Update(10);
  EXPECT_NEAR(skeleton.Pose("flag")->rotation, 4, 1e-4f);
  skeleton.SetTimeScale(2);
  skeleton.Update(0.1f);
  EXPECT_NEAR(skeleton.Pose("flag")->rotation, 6, 1e-4f);
}

TEST(CutoutSkeleton, BadTracksNamesAndPartsAreReported) {
  CollectedMotionErrors errors;
  CutoutSkeletonDescription d = Flag();
  d.animations[0].channels.push_back({"sail", PartChannel::X, Curve::Linear(0, 0, 1, 1)});
  CutoutSkeleton skeleton(std::move(d));
  EXPECT_FALSE(skeleton.SetAnimation(0, "01_IDLE", true));
  EXPECT_FALSE(skeleton.SetAnimation(4, "01_IDLE", true));
  EXPECT_FALSE(skeleton.SetAnimation(1, "02_ANIMATION", true));
  EXPECT_EQ(skeleton.AnimationOn(1), "");
  EXPECT_EQ(skeleton.Pose("sail"), nullptr);
  EXPECT_EQ(errors.messages.size(), 4u);
  EXPECT_EQ(ParsePartChannel("scalex"), PartChannel::ScaleX);
}

std::vector<std::string> Names(CutoutSkeleton& skeleton) {
  std::vector<std::string> names;
  for (const FiredCutoutEvent& fired : skeleton.TakeEvents()) names.push_back(fired.event->name);
  return names;
}

TEST(CutoutSkeleton, EventsFireAsTheTrackPassesThemOncePerRound) {
  auto d = Flag();
  d.animations[0].events = {{0, "start", ""}, {1, "step", "tap"}, {1.9f, "end", ""}};  // 01_IDLE, 2 s
  CutoutSkeleton skeleton(std::move(d));
  using Fired = std::vector<std::string>;
  skeleton.SetAnimation(1, "01_IDLE", true);
  skeleton.Update(0.5f);
  EXPECT_EQ(Names(skeleton), Fired{"start"});
  skeleton.Update(0.5f);  // reaching 1 s exactly does not yet pass it
  EXPECT_EQ(Names(skeleton), Fired{});
  skeleton.Update(1.5f);  // past the end of the round and into the next
  EXPECT_EQ(Names(skeleton), (Fired{"step", "end", "start"}));
  skeleton.Update(100);  // one long frame fires the last rounds only, not fifty of them
  EXPECT_LE(Names(skeleton).size(), 12u);
  skeleton.SetTimeScale(0);
  skeleton.Update(5);
  EXPECT_EQ(Names(skeleton), Fired{});

  skeleton.SetTimeScale(1);
  skeleton.SetAnimation(1, "01_IDLE", false);  // once: every event once, the last as the end is passed
  skeleton.Update(3);
  EXPECT_EQ(Names(skeleton), (Fired{"start", "step", "end"}));
  skeleton.Update(3);
  EXPECT_EQ(Names(skeleton), Fired{});
}

}  // namespace
}  // namespace tessarel::motion
