#include <gtest/gtest.h>

#include "monkey.h"

namespace tessarel::drive {
namespace {

// A screen is stuck only once it has stood still for the whole stretch and Back and each of its things have been tried
// since; tries made before (while it may still have been settling) do not count, and any change starts all again.
TEST(StuckWatchTest, StuckOnlyWhenStillWithEveryWayOutTried) {
  struct Case {
    const char* what;
    std::vector<std::string> tried;
    double triedAt;
    bool changedAfter;
    bool stuck;
  };
  const std::vector<std::string> ways = {"Panel/Ok", "Panel/Close"};
  const std::vector<Case> cases = {
      {"all tried once still", {"back", "Panel/Ok", "Panel/Close"}, 10, false, true},
      {"all tried before it was still", {"back", "Panel/Ok", "Panel/Close"}, 9.5, false, false},
      {"Back not tried", {"Panel/Ok", "Panel/Close"}, 10, false, false},
      {"a button not tried", {"back", "Panel/Ok"}, 10, false, false},
      {"the screen changed after the tries", {"back", "Panel/Ok", "Panel/Close"}, 10, true, false},
  };
  for (const auto& c : cases) {
    StuckWatch watch(10);
    watch.Saw("Panel/Ok\nPanel/Close\n", 0);
    for (const auto& way : c.tried) watch.Tried(way, c.triedAt);
    if (c.changedAfter) watch.Saw("Panel/Ok \"Sure?\"\n", 11);
    EXPECT_EQ(watch.Stuck(ways, 12), c.stuck) << c.what;
  }
}

TEST(StuckWatchTest, UntriedWaysComeBackFirstThenInOrderOnce) {
  StuckWatch watch(1);
  watch.Saw("A\nB\n", 0);
  EXPECT_EQ(watch.Untried({"A", "B", "A"}), (std::vector<std::string>{"back", "A", "B"}));
  watch.Tried("back", 1);
  watch.Tried("B", 1);
  EXPECT_EQ(watch.Untried({"A", "B"}), (std::vector<std::string>{"A"}));
  // A screen with nothing to touch is stuck once Back has been tried.
  StuckWatch bare(1);
  bare.Saw("\"Loading\"\n", 0);
  EXPECT_FALSE(bare.Still(0.5));
  bare.Tried("back", 1.5);
  EXPECT_TRUE(bare.Stuck({}, 2));
}

}  // namespace
}  // namespace tessarel::drive
