/*
 * Builds small node trees from YAML, taps or steps them as a player would, and checks what the
 * answer widgets show and report. The number and text inputs pass their answer to the
 * RecordingLevel on the root, whose heard list the tests read. Choice buttons, toggles and the
 * snapping picker are checked through their events, colours and scale instead. Component fields
 * name nodes by a path that starts below the root, while At() takes the path with the root's name
 * in front.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>

#include "app/level_piece_fixture.h"
#include "app/widgets/answer_inputs.h"
#include "app/widgets/choice_controls.h"
#include "app/widgets/magnetic_swipe_drop_down.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/scroll_list.h"
#include "engine/ui/widgets/text_field.h"

namespace tessarel {
namespace {

using ::testing::ElementsAre;

// The buttons' positions differ by at least 200 on one axis and each is 144 wide, so a tap aimed
// at one cannot land on another. Each button calls its method on the Answer node by name, so
// renaming a SingleInput method breaks this text without a compile error.
constexpr const char* kCounter = R"(
name: Level
RecordingLevel: {}
children:
  - Answer: {}
    SingleInput: {increase: Answer/Plus, decrease: Answer/Minus, defaultText: Answer/Shown, numpad: Answer/Pad, numpadText: Answer/PadShown}
    children:
      - Shown: {size: [200, 100], text: ""}
      - Plus: {at: [200, 0], size: 144, color: "#FFC93C"}
        Button: {onClick: {call: IncreaseNumber, on: Answer}}
      - Minus: {at: [-200, 0], size: 144, color: "#FFC93C"}
        Button: {onClick: {call: DecreaseNumber, on: Answer}}
      - Ok: {at: [0, -200], size: 144, color: "#0E8A82"}
        Button: {onClick: {call: Submit, on: Answer}}
      - Pad: {}
        TextField: {}
      - PadShown: {size: [200, 100], text: ""}
)";

TEST_F(LevelPieceTest, ThePlusAndMinusNumberNeverGoesBelowZeroAndSubmitsItsDigits) {
  Build(kCounter);
  Step();
  auto& answer = *At("Level/Answer").Get<SingleInput>();
  // The template does not switch the number pad on, so the pad is hidden and the plus and minus
  // buttons are the way to enter a number.
  EXPECT_FALSE(At("Level/Answer/Pad").activeSelf());
  // Minus is tapped while the number is still 0, the one moment at which a missing lower bound
  // would give -1.
  Tap(ScreenOf("Level/Answer/Minus"));
  EXPECT_EQ(answer.number, 0);
  for (int i = 0; i < 3; ++i) Tap(ScreenOf("Level/Answer/Plus"));
  EXPECT_EQ(At("Level/Answer/Shown").Get<ui::Label>()->text(), "3");
  Tap(ScreenOf("Level/Answer/Ok"));
  // The answer arrives as text behind a "values:" prefix, so three taps on Plus end as "values:3".
  EXPECT_THAT(At("Level").Get<RecordingLevel>()->heard, ElementsAre("values:3"));
}

// Here the pad replaces the counter: the default text and, with the side buttons off, the Plus
// node are both hidden. The decrease field is left out on purpose of the template, so the widget
// has to cope without it.
TEST_F(LevelPieceTest, InNumberPadModeWhatWasTypedIsSubmittedAsItStands) {
  Build(R"(
name: Level
RecordingLevel: {}
children:
  - Answer: {}
    SingleInput: {isNumpadEnabled: true, enableSideButtons: false, increase: Answer/Plus, numpad: Answer/Pad, numpadText: Answer/PadShown, defaultText: Answer/Shown}
    children:
      - Shown: {size: [200, 100], text: ""}
      - Plus: {size: 10}
      - PadShown: {size: [200, 100], text: ""}
      - Pad: {}
        TextField: {contentType: Integer}
)");
  Step();
  EXPECT_FALSE(At("Level/Answer/Shown").activeSelf());
  EXPECT_FALSE(At("Level/Answer/Plus").activeSelf());
  auto& field = *At("Level/Answer/Pad").Get<ui::TextField>();
  EXPECT_EQ(field.text(), "0");
  // The leading zero is the point of this value. Were the text turned into a number on the way,
  // the level would hear 42 instead of 042.
  field.SetText("042");
  At("Level/Answer").Get<SingleInput>()->Submit();
  EXPECT_THAT(At("Level").Get<RecordingLevel>()->heard, ElementsAre("values:042"));
}

// TextField and TextInput sit on the same node, and defaultText points at that node. The blanks
// around the word must reach the level untouched, so any trimming is left to whoever judges the
// answer.
TEST_F(LevelPieceTest, ATextAnswerIsSubmittedRawAndTheFieldEmptied) {
  Build(R"(
name: Level
RecordingLevel: {}
children:
  - Field: {}
    TextField: {}
    TextInput: {defaultText: Field}
)");
  Step();
  auto& field = *At("Level/Field").Get<ui::TextField>();
  field.SetText(" Owl ");
  At("Level/Field").Get<TextInput>()->Submit();
  EXPECT_THAT(At("Level").Get<RecordingLevel>()->heard, ElementsAre("values: Owl "));
  EXPECT_EQ(field.text(), "");
}

// Both buttons start white so that a change to green or red is visible. Wrong does not set
// IsCorrect and relies on its default of false.
constexpr const char* kOptions = R"(
name: Quiz
children:
  - Right: {at: [0, 200], size: [400, 150], color: "#FFFFFF"}
    Button: {}
    AnswerButtonController: {IsCorrect: true}
  - Wrong: {at: [0, -200], size: [400, 150], color: "#FFFFFF"}
    Button: {}
    AnswerButtonController: {}
)";

TEST_F(LevelPieceTest, AnAnswerButtonReactsToItsFirstClickOnlyAndShowsRightOrWrongHalfASecondLater) {
  Build(kOptions);
  auto& right = *At("Quiz/Right").Get<AnswerButtonController>();
  int clicks = 0;
  right.OnClick.Add([&] { ++clicks; });
  Tap(ScreenOf("Quiz/Right"));
  Tap(ScreenOf("Quiz/Right"));
  // Wrong is tapped as well because its own red is checked at the end. The click counter listens
  // to Right alone, so this tap does not add to it.
  Tap(ScreenOf("Quiz/Wrong"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(right.IsPressed);
  // Ten steps stay short of the half-second delay. The thirty that follow carry both buttons past
  // it.
  Step(10);
  EXPECT_EQ(right.background->color(), Color::White()) << "nothing shows before half a second";
  Step(30);
  EXPECT_EQ(right.background->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(At("Quiz/Wrong").Get<ui::Graphic>()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(LevelPieceTest, AnAnswerButtonThatGoesBeforeItsRevealIsLeftAlone) {
  Build(kOptions);
  Tap(ScreenOf("Quiz/Right"));
  // The tree goes while the reveal of the tapped button is still pending. The forty steps then run
  // past the moment it was due, and a callback touching the dead button would show up as a logged
  // exception.
  At("Quiz").Destroy();
  Step(40);
  EXPECT_EQ(Count(LogSeverity::Exception), 0);
}

// Builds a group with one toggle for each character of states, where 'x' means checked and
// anything else unchecked. The group argument is a complete YAML line for the root's controller,
// and it must list the same names A, B, C that are made here.
std::string Toggles(const std::string& group, const std::string& states) {
  std::ostringstream yaml;
  yaml << "name: Group\n" << group << "\nchildren:\n";
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string name(1, char('A' + i));
    // The cast to int matters: the third toggle sits at 300 - 500 = -200, which would wrap to a
    // huge number in unsigned arithmetic. Steps of 250 between toggles 150 high keep taps apart.
    yaml << "  - " << name << ": {at: [0, " << 300 - 250 * int(i) << "], size: [400, 150], color: \"#FFFFFF\"}\n"
         << "    Button: {}\n"
         << "    ToggleController: {toggleButton: " << name << ", foreground: " << name << "/Mark, toggleText: " << name
         << "/Caption, isChecked: " << (states[i] == 'x' ? "true" : "false") << "}\n"
         << "    children:\n      - Mark: {size: 40, color: \"#0E8A82\"}\n        Image: {}\n"
         << "      - Caption: {size: [300, 80], text: " << name << "}\n";
  }
  return yaml.str();
}

TEST_F(LevelPieceTest, SingleChoiceKeepsOneToggleCheckedAtMost) {
  // A and C both start checked, which single choice does not allow. The first one wins, and C
  // loses its mark as well as its flag.
  Build(Toggles("MultipleChoiceSelectionController: {toggles: [A, B, C]}", "x.x"));
  auto& group = *At("Group").Get<MultipleChoiceSelectionController>();
  EXPECT_EQ(group.ActiveIndexList(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(At("Group/C/Mark").activeSelf());
  std::vector<std::vector<bool>> changes;
  group.OnSelectionChanged.Add([&](const std::vector<bool>& flags) { changes.push_back(flags); });
  Tap(ScreenOf("Group/B"));
  EXPECT_EQ(group.ActiveSelectionIfSingleChoice(), 1);
  Tap(ScreenOf("Group/B"));
  EXPECT_EQ(group.ActiveSelectionIfSingleChoice(), -1) << "clicking the checked one leaves none";
  // Each tap gives one report, although checking B also unchecks A. The listener was added after
  // the build, so the correction made at the start is not in the list.
  EXPECT_THAT(changes, ElementsAre(std::vector<bool>{false, true, false}, std::vector<bool>{false, false, false}));
}

TEST_F(LevelPieceTest, MultipleChoiceJoinsTheCheckedCaptionsInOrder) {
  Build(Toggles("MultipleChoiceSelectionController: {toggles: [A, B, C], allowMultipleSelection: true}", "..."));
  auto& group = *At("Group").Get<MultipleChoiceSelectionController>();
  EXPECT_EQ(group.ActiveSelection(), "");
  Tap(ScreenOf("Group/C"));
  Tap(ScreenOf("Group/A"));
  // C was tapped before A, yet A comes first: the captions follow the order of the toggles list,
  // not that of the taps.
  EXPECT_EQ(group.ActiveSelection(), "A,C");
  EXPECT_TRUE(At("Group/A/Mark").activeSelf());
}

TEST_F(LevelPieceTest, AnAdaptiveToggleRestylesItsCaption) {
  Build(R"(
name: T
Button: {}
ToggleControllerWithAdaptiveText: {toggleButton: ., toggleText: Caption, activeTextColor: "#0E8A82", passiveTextColor: "#2D2A4A", activeTextFontSize: 56, passiveTextFontSize: 44}
size: [400, 150]
color: "#FFFFFF"
children:
  - Caption: {size: [300, 80], text: "Yes"}
)");
  auto& caption = *At("T/Caption").Get<ui::Label>();
  // isChecked is not given, so the toggle starts in its passive style with size 44. The tap swaps
  // size and colour together.
  EXPECT_FLOAT_EQ(caption.size(), 44);
  Tap(ScreenOf("T"));
  EXPECT_FLOAT_EQ(caption.size(), 56);
  EXPECT_EQ(caption.color(), *Color::FromHex("#0E8A82"));
}

TEST(MagneticPicker, GrowsItemsTowardTheCentreLine) {
  // The picker needs no node for this, since the scale depends only on the distance and its
  // default settings. It falls evenly from 1.4 at the centre to 0.8 at 150, so 75 gives the middle
  // value 1.1, and anything farther stays at 0.8.
  MagneticSwipeDropDownController picker;
  EXPECT_FLOAT_EQ(picker.ScaleAt(0), 1.4f);
  EXPECT_FLOAT_EQ(picker.ScaleAt(75), 1.1f);
  EXPECT_FLOAT_EQ(picker.ScaleAt(150), 0.8f);
  EXPECT_FLOAT_EQ(picker.ScaleAt(900), 0.8f);
}

TEST_F(LevelPieceTest, AMagneticPickerReportsTheItemItSettlesOn) {
  Build(R"(
name: Picker
size: [400, 600]
MagneticSwipeDropDownController: {scrollRect: List, elements: [List/Items/Cat, List/Items/Dog, List/Items/Owl]}
children:
  - List: {size: [400, 600], color: "#FFFFFF"}
    ScrollList: {content: List/Items, snap: true}
    children:
      - Items: {size: [400, 900]}
        children:
          - Cat: {at: [0, 150], size: [400, 150], text: Cat}
          - Dog: {at: [0, 0], size: [400, 150], text: Dog}
          - Owl: {at: [0, -150], size: [400, 150], text: Owl}
)");
  Step();
  auto& picker = *At("Picker").Get<MagneticSwipeDropDownController>();
  // Dog lies on the centre line and is fully grown. Cat is 150 away, exactly where the growth has
  // run out.
  EXPECT_NEAR(At("Picker/List/Items/Dog").localScale().x, 1.4f, 0.01f);
  EXPECT_NEAR(At("Picker/List/Items/Cat").localScale().x, 0.8f, 0.01f);
  std::vector<int> picked;
  picker.OnSelectionChange.Add([&](int index) { picked.push_back(index); });
  At("Picker/List").Get<ui::ScrollList>()->SnapTo(2);
  Step(150);
  ASSERT_FALSE(picked.empty());
  // Only the last report is checked, because items passed on the way to Owl may be reported too.
  EXPECT_EQ(picked.back(), 2);
  EXPECT_EQ(picker.CurrentSelectionText(), "Owl");
  // The scale changes by 0.6 over 150 units, so this tolerance of 0.05 lets the list come to rest
  // about 12 units from the exact centre.
  EXPECT_NEAR(At("Picker/List/Items/Owl").localScale().x, 1.4f, 0.05f);
  EXPECT_NEAR(At("Picker/List/Items/Dog").localScale().x, 0.8f, 0.01f);
}

}  // namespace
}  // namespace tessarel
