#include "saved_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessarel::drive {
namespace {

struct LostCase {
  const char* what;
  SavedState before;
  SavedState last;
  SavedState after;
  std::vector<std::string> lost;
};

// A change is saved on the frame after it, so a launch after a kill may hold either recorded frame's value; a value
// the frame before did not hold at all may be missing.
TEST(SavedStateTest, ALaunchMayHoldEitherRecordedFrame) {
  const std::vector<LostCase> cases = {
      {"a chapter first won on the last frame, not saved yet",
       {{"Coin", "20"}},
       {{"Coin", "20"}, {"chapter Logo", "1"}},
       {{"Coin", "20"}},
       {}},
      {"an item first granted on the last frame, not saved yet",
       {{"Coin", "20"}},
       {{"Coin", "20"}, {"item it-noads", "1"}},
       {{"Coin", "20"}},
       {}},
      {"a chapter held on both frames and gone",
       {{"chapter Logo", "1"}},
       {{"chapter Logo", "1"}},
       {},
       {"chapter Logo was 1 (a frame before: 1) and is gone after the launch"}},
      {"a chapter's progress behind both frames",
       {{"chapter Logo", "3"}},
       {{"chapter Logo", "4"}},
       {{"chapter Logo", "2"}},
       {"chapter Logo was 4 (a frame before: 3) and is 2 after the launch"}},
      {"a chapter that moved on after the last frame", {}, {{"chapter Logo", "1"}}, {{"chapter Logo", "2"}}, {}},
      {"a setting of the frame before", {{"pref Music", "1"}}, {{"pref Music", "0"}}, {{"pref Music", "1"}}, {}},
      {"a setting that neither frame held",
       {{"pref Music", "1"}},
       {{"pref Music", "0"}},
       {{"pref Music", "2"}},
       {"pref Music was 0 (a frame before: 1) and is 2 after the launch"}},
  };
  for (const auto& c : cases) {
    KillRecord record;
    record.before = c.before;
    record.last = c.last;
    EXPECT_EQ(LostSince(record, c.after), c.lost) << c.what;
  }
}

}  // namespace
}  // namespace tessarel::drive
