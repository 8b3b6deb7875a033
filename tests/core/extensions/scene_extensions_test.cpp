/*
 * Exercises the helpers that act on a running scene: tag search, resizing of rectangles, delayed
 * calls, iteration, web requests and the reachability check. Time passes only when a test calls
 * Frames, so delays are counted in frames of 0.1 s. The request and reachability tests also change
 * settings that outlive the fixture, and put them back themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/extensions/transform_extensions.h"
#include "core/extensions/utility_extensions.h"
#include "core/services/internet_connection_manager.h"
#include "core/services/routine_manager.h"
#include "engine/scene/node.h"
#include "sdk/later.h"
#include "sdk/settings.h"

namespace tessarel {
namespace {

using testing::CoreTest;

class SceneExtensionsTest : public CoreTest {};

TEST_F(SceneExtensionsTest, FindsTaggedDescendantsDepthFirstParentBeforeChild) {
  Node& root = scene.CreateRoot("Root");
  root.SetTag("Hint");  // the parent itself is never tested
  Node& first = root.AddChild("First");
  first.SetTag("Hint");
  Node& grandchild = first.AddChild("Grandchild");
  grandchild.SetTag("Hint");
  Node& other = root.AddChild("Other");
  other.SetTag("hint");  // case matters
  Node& deep = other.AddChild("Deep");
  deep.SetTag("Hint");

  // A node without the tag is still searched below: other does not match, yet deep is found after
  // the whole branch of first.
  EXPECT_EQ(TransformExtensions::FindObjectsWithTag(root, "Hint"), (std::vector<Node*>{&first, &grandchild, &deep}));
  EXPECT_TRUE(TransformExtensions::FindObjectsWithTag(deep, "Hint").empty());
}

TEST_F(SceneExtensionsTest, NewSizeGrowsAroundThePivot) {
  Node& parent = scene.CreateRoot("Parent");
  parent.MakeRect();
  parent.SetSize({400, 400});
  Node& rect = parent.AddChild("Rect");
  rect.MakeRect();
  rect.SetAnchors({0, 0}, {1, 0});  // stretched across: the size delta is not the width
  rect.SetPivot({0.25f, 1});
  // With the parent 400 wide the rectangle is 400 - 100 = 300 wide, while its height is the plain
  // 50. Setting 500 as the raw delta would give a width of 900.
  rect.SetSizeDelta({-100, 50});
  rect.SetAnchoredPosition({10, 20});
  const glm::vec3 pivotBefore = rect.localPosition();

  UiRectExtensions::SetSizeDelta(rect, {500, 80});
  EXPECT_EQ(rect.Size(), glm::vec2(500, 80));
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10, 20));
  EXPECT_EQ(rect.localPosition(), pivotBefore);

  // Changes the height alone; the width stays at 500.
  UiRectExtensions::SetHeight(rect, 30);
  EXPECT_EQ(rect.Size(), glm::vec2(500, 30));
}

TEST_F(SceneExtensionsTest, RunWithDelayWaitsGameTime) {
  int calls = 0;
  UtilityExtensions::RunWithDelay([&] { ++calls; }, 0.5f);
  UtilityExtensions::RunWithDelay({}, 0.1f);  // nothing to run: nothing fails
  // Four frames make 0.4 s, still short of 0.5 s. Two more reach 0.6 s, and the last ten show that
  // the call is not repeated.
  Frames(4, 0.1);
  EXPECT_EQ(calls, 0);
  Frames(2, 0.1);
  EXPECT_EQ(calls, 1);
  Frames(10, 0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SceneExtensionsTest, ForEachRunsInOrderAndLogsWhatIsMissing) {
  const std::vector<int> numbers{3, 1, 2};
  std::vector<int> seen;
  UtilityExtensions::ForEach(&numbers, [&](const int& n) { seen.push_back(n); });
  EXPECT_EQ(seen, numbers);

  // The container type must be spelled out, because nullptr gives nothing to deduce it from.
  UtilityExtensions::ForEach<std::vector<int>>(nullptr, [&](const int& n) { seen.push_back(n); });
  // A missing action is logged like a missing container, which makes two errors and no further
  // calls.
  UtilityExtensions::ForEach(&numbers, {});
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Count(LogSeverity::Error), 2);
}

TEST_F(SceneExtensionsTest, GetRequestLastsUntilItsRequestIsAnswered) {
  // Settings and queued answers are shared by the whole process, so leftovers would upset the
  // timing and the Pending count.
  sdk::Settings::Reset();
  sdk::Later::Clear();
  sdk::Settings::SetBehaviour("http", {std::nullopt, false, 1.0});
  RoutineHandle request = RoutineExtensions::Start(UtilityExtensions::GetRequest("https://tessarel.invalid/ping"));
  // Each round pumps the queued answers and then advances 0.1 s. Five rounds stop at 0.5 s, and
  // seven more pass the due time at 1.2 s.
  for (int i = 0; i < 5; ++i) {
    sdk::Later::Pump();
    Frames(1);
  }
  EXPECT_TRUE(request.IsRunning()) << "the answer is due after 1 s";
  for (int i = 0; i < 7; ++i) {
    sdk::Later::Pump();
    Frames(1);
  }
  EXPECT_FALSE(request.IsRunning());
  EXPECT_EQ(sdk::Later::Pending(), 0u);
  sdk::Settings::Reset();
}

TEST_F(SceneExtensionsTest, InternetCountsAsThereUnlessThePlatformSaysNotReachable) {
  NetworkReachability network = NetworkReachability::ReachableViaCarrierDataNetwork;
  // The function refers to a local variable, so it must be removed before the test returns, as the
  // last line does.
  InternetConnectionManager::SetPlatformReachability([&] { return network; });
  EXPECT_TRUE(UtilityExtensions::IsHaveInternetConnection());
  network = NetworkReachability::NotReachable;
  EXPECT_FALSE(UtilityExtensions::IsHaveInternetConnection()) << "the platform is asked, not the kept value";
  InternetConnectionManager::SetPlatformReachability({});
}

}  // namespace
}  // namespace tessarel
