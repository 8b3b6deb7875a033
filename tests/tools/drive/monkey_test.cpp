#include <gtest/gtest.h>

#include "monkey.h"

namespace tessarel::drive {
namespace {

// A screen is stuck only once it has stood still for the whole stretch with Back and each of its things tried since
// it last changed; any change starts the count and the tries again.
TEST(StuckWatchTest, StuckOnlyWhenStillWithEveryWayOutTried) {
  struct Case {
    const char* what;
    std::vector<std::string> tried;
    double now;
    bool changedAt5;
    bool stuck;
  };
  const std::vector<std::string> ways = {"Panel/Ok", "Panel/Close"};
  const std::vector<Case> cases = {
      {"all tried, still long enough", {"back", "Panel/Ok", "Panel/Close"}, 10, false, true},
      {"all tried, not still long enough", {"back", "Panel/Ok", "Panel/Close"}, 9.5, false, false},
      {"Back not tried", {"Panel/Ok", "Panel/Close"}, 10, false, false},
      {"a button not tried", {"back", "Panel/Ok"}, 10, false, false},
      {"the screen changed after the tries", {"back", "Panel/Ok", "Panel/Close"}, 14, true, false},
  };
  for (const auto& c : cases) {
    StuckWatch watch(10);
    watch.Saw("Panel/Ok\nPanel/Close\n", 0);
    for (const auto& way : c.tried) watch.Tried(way);
    if (c.changedAt5) watch.Saw("Panel/Ok \"Sure?\"\n", 5);
    EXPECT_EQ(watch.Stuck(ways, c.now), c.stuck) << c.what;
  }
}

TEST(StuckWatchTest, UntriedWaysComeBackFirstThenInOrderOnce) {
  StuckWatch watch(1);
  watch.Saw("A\nB\n", 0);
  EXPECT_EQ(watch.Untried({"A", "B", "A"}), (std::vector<std::string>{"back", "A", "B"}));
  watch.Tried("back");
  watch.Tried("B");
  EXPECT_EQ(watch.Untried({"A", "B"}), (std::vector<std::string>{"A"}));
  // A screen with nothing to touch is stuck once Back has been tried.
  StuckWatch bare(1);
  bare.Saw("\"Loading\"\n", 0);
  bare.Tried("back");
  EXPECT_TRUE(bare.Stuck({}, 2));
  EXPECT_FALSE(bare.Still(0.5));
}

}  // namespace
}  // namespace tessarel::drive
