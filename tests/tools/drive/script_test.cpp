/*
 * Gives script text to ParseScript and checks the commands it returns or the ScriptError it
 * throws, without a game or a runner. One test reads a script of valid lines, the other a table of
 * faulty ones.
 */
#include <gtest/gtest.h>

#include "script.h"

namespace tessarel::drive {
namespace {

TEST(DriveScript, ParsesEveryKindOfLine) {
  const auto script = ParseScript(R"(# a comment
tap Play
tap "Next level"
drag Cone Face 10,20
swipe left Board 2
pinch 1.5 Picture
twist -30
tilt left
type 1 2 3
wait 0.5
until won within 5
expect not visible "Game over"
shot out/first.png
online off
clock +3600
clock 09:41
)",
                                  "test");
  ASSERT_EQ(script.commands.size(), 15u);
  const auto& tap = script.commands[1];
  EXPECT_EQ(tap.targets[0].kind, Target::Kind::Text);
  EXPECT_EQ(tap.targets[0].text, "Next level");
  const auto& drag = script.commands[2];
  // Both words and the point are separate targets, so a drag can have more than two.
  ASSERT_EQ(drag.targets.size(), 3u);
  EXPECT_EQ(drag.targets[2].kind, Target::Kind::Point);
  EXPECT_EQ(drag.targets[2].y, 20);
  EXPECT_EQ(script.commands[3].numbers[0], 2);
  // The rest of the line is kept as one text, spaces included.
  EXPECT_EQ(script.commands[7].text, "1 2 3");
  const auto& until = script.commands[9];
  EXPECT_EQ(until.timeout, 5);
  EXPECT_EQ(until.condition->kind, Condition::Kind::Won);
  const auto& expect = script.commands[10];
  EXPECT_TRUE(expect.condition->negated);
  EXPECT_EQ(expect.condition->target.text, "Game over");
  EXPECT_EQ(script.commands[13].numbers[0], 3600);
  EXPECT_EQ(script.commands[13].line, 15);
  // A time of day gives two numbers, hours and minutes, where the `+` form above gives its seconds
  // as the first.
  EXPECT_EQ(script.commands[14].numbers, (std::vector<float>{9, 41}));
}

TEST(DriveScript, ErrorsNameTheLineAndTheNearestCommand) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap A\ntpa B", "line 2: no command 'tpa' (did you mean 'tap'?)"},
      {"wait soon", "line 1: 'soon' is not a number"},
      {"drag A", "line 1: usage: drag FROM TO"},
      {"until wun", "line 1: no condition 'wun' (did you mean 'won'?)"},
      {"tap \"open", "line 1: a quote is not closed"},
      {"swipe sideways", "line 1: swipe goes up, down, left or right"},
      {"clock 25:00", "line 1: clock HH:MM takes a time of day such as 09:41"},
  };
  for (const auto& [text, expected] : cases) {
    try {
      ParseScript(text, "t");
      // Reached only when ParseScript accepts the faulty text.
      ADD_FAILURE() << "no error for: " << text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tessarel::drive
