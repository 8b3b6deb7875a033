/*
 * Types into a text field by keyboard, from code and through a number pad, and checks the text
 * kept, the focus and the events raised. The fixture builds a field from a template, with a label
 * for its text and a placeholder for when it is empty. Keyboard input reaches the field while it
 * has the focus, which a tap gives and Enter or a touch elsewhere takes away. TypeText, SetText
 * and the number pad work without focus. Content type and character limit filter what is typed.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/widgets/number_pad.h"
#include "engine/ui/widgets/text_field.h"
#include "widget_fixture.h"

namespace tessarel {
namespace {

using ui::TextContent;
using ui::TextField;

/// A field with its label and placeholder at the screen's centre, a journal of its bindings, and a place to tap
/// elsewhere.
class TextFieldTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The paths in the template start at its root, so the field names its own children as
    // Answer/Text and Answer/Hint.
    built = &Build(R"(
children:
  - Log: {Journal: {}}
  - Elsewhere: {at: [0, 600], size: 200, RaycastTarget: {}}
  - Answer:
      size: [600, 150]
      RaycastTarget: {}
      TextField:
        textLabel: Answer/Text
        placeholder: Answer/Hint
        onChanged: {call: Ping, on: Log}
        onSubmit: {call: Say, on: Log, arg: submitted}
      children:
        - Text: {size: [560, 120], Label: {}}
        - Hint: {size: [560, 120], Label: {text: "Type here"}}
)");
    field = built->FindDescendant("Answer")->Get<TextField>();
  }
  std::string Shown() const { return built->FindDescendant("Text")->Get<ui::Label>()->text(); }
  bool HintShown() const { return built->FindDescendant("Hint")->activeSelf(); }
  // Feeding queues the event for the input system; the frame after it lets the field take it in.
  void Type(std::string text) {
    input.Feed(TextEvent{std::move(text)});
    Frame();
  }
  void Press(Key key) {
    input.Feed(KeyEvent{key});
    Frame();
  }
  std::vector<std::string>& Calls() { return JournalOf(*built).calls; }

  Node* built = nullptr;
  TextField* field = nullptr;
};

TEST_F(TextFieldTest, ATapFocusesItThenKeysEditAndEnterSubmits) {
  // Nothing has the focus yet, so the text is dropped and no Ping is noted.
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(HintShown());
  Tap(middle);
  ASSERT_TRUE(field->focused());
  Type("4");
  Type("2!");
  EXPECT_EQ(field->text(), "42!");
  EXPECT_EQ(Shown(), "42!");
  EXPECT_FALSE(HintShown());
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "42");
  std::string submitted;
  field->submitted.Add([&](const std::string& text) { submitted = text; });
  Press(Key::Enter);
  EXPECT_EQ(submitted, "42");
  EXPECT_FALSE(field->focused());
  // One Ping for each edit: "4", "2!" as a single event, and the backspace. The binding passes its
  // fixed argument, while the C++ handler gets the text itself.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping()", "Ping()", "Ping()", "Say(submitted)"}));
  Press(Key::Backspace);  // no focus, no edit
  EXPECT_EQ(field->text(), "42");
  field->Clear();
  EXPECT_TRUE(HintShown());
}

TEST_F(TextFieldTest, WhileTypingTheKeysThatMoveThePhoneOnlyType) {
  auto& motion = scene.System<InputSystem>().motion();
  Tap(middle);
  ASSERT_TRUE(field->focused());
  // On the desktop the S and arrow keys also type letters; they must not shake or turn the phone meanwhile.
  Press(Key::Shake);
  Press(Key::TurnLeft);
  EXPECT_EQ(motion.target(), DeviceOrientation::Portrait);
  // Enter gives up the focus, and from then on the same key turns the phone again.
  Press(Key::Enter);
  Press(Key::TurnLeft);
  EXPECT_EQ(motion.target(), DeviceOrientation::LandscapeLeft);
}

TEST_F(TextFieldTest, ATouchElsewhereTakesTheFocusAway) {
  Tap(middle);
  // The field reaches 75 above the centre, so this lands well clear of it, on Elsewhere.
  Tap(middle + glm::vec2(0, 600));
  EXPECT_FALSE(field->focused());
  Type("x");
  EXPECT_EQ(field->text(), "");
  // A field that is not interactable refuses the focus even when tapped directly.
  field->interactable = false;
  Tap(middle);
  EXPECT_FALSE(field->focused());
}

struct FilterCase {
  const char* name;
  TextContent content;
  // Counted in characters; 0 means no limit.
  int limit;
  // Typed in one call. Some literals in the table are split because a hex escape swallows every
  // hex digit after it: "\xFFb" would be read as one number.
  std::string typed;
  std::string kept;
};

TEST_F(TextFieldTest, ContentTypeAndLimitDecideWhatIsKept) {
  const FilterCase cases[] = {
      {"anything but control characters", TextContent::Any, 0, "h\xC3\xA9llo\n\tyou", "h\xC3\xA9lloyou"},
      {"integers: digits and a leading minus", TextContent::Integer, 0, "-12a3-4 5", "-12345"},
      {"letters of any alphabet", TextContent::Letters, 0, "ab1 \xC3\xA7!", "ab\xC3\xA7"},
      {"the limit counts characters, not bytes", TextContent::Any, 3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"broken UTF-8 is dropped", TextContent::Any, 0,
       "a\xFF"
       "b\xC3",
       "ab"},
      {"an overlong form is broken", TextContent::Any, 0,
       "a\xC0\xAF"
       "b",
       "ab"},
  };
  for (const FilterCase& c : cases) {
    // Emptied before each case, so that a leading minus really comes first and the limit counts
    // from zero.
    field->Clear();
    field->contentType = c.content;
    field->characterLimit = c.limit;
    field->TypeText(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.name;
  }
  field->contentType = TextContent::Integer;
  field->characterLimit = 4;
  field->SetText("12");
  // The minus is refused, 3 and 4 fill the four places, and 5 finds no room.
  field->TypeText("-345");  // a minus after digits is refused, and the limit counts what is there
  EXPECT_EQ(field->text(), "1234");
  field->contentType = TextContent::Any;
  field->SetText("h\xC3\xA9");
  // The last character takes two bytes, and both must go, or broken UTF-8 would be left behind.
  field->DeleteLast();
  EXPECT_EQ(field->text(), "h");
}

TEST_F(TextFieldTest, ANumberPadTypesIntoItsFieldThroughItsButtons) {
  // `./..` leads from a button to its parent, the pad, whose operations the buttons call.
  Node& pad = Build(R"(
at: [0, -500]
size: [600, 400]
NumberPad: {onOk: {call: Mark, on: PadLog, arg: 7}}
children:
  - PadLog: {Journal: {}}
  - Four: {at: [-200, 100], size: 150, RaycastTarget: {}, Button: {onClick: {call: TypeDigit, on: ./.., arg: 4}}}
  - Two: {at: [0, 100], size: 150, RaycastTarget: {}, Button: {onClick: {call: TypeDigit, on: ./.., arg: 2}}}
  - Delete: {at: [-200, -100], size: 150, RaycastTarget: {}, Button: {onClick: {call: DeleteLast, on: ./..}}}
  - Ok: {at: [200, -100], size: 150, RaycastTarget: {}, Button: {onClick: {call: Ok, on: ./..}}}
)");
  // The pad comes from a separate template, so its field is joined to it here in code.
  pad.Get<ui::NumberPad>()->field = field;
  field->contentType = TextContent::Integer;
  field->characterLimit = 2;
  std::string confirmed;
  pad.Get<ui::NumberPad>()->confirmed.Add([&](const std::string& text) { confirmed = text; });
  const glm::vec2 padAt = middle + glm::vec2(0, -500);
  // The keys are offsets from the pad's centre: Four, Two, Two, Delete. The field is not tapped in
  // this test, so the pad must type without focus.
  for (glm::vec2 key : {glm::vec2(-200, 100), glm::vec2(0, 100), glm::vec2(0, 100), glm::vec2(-200, -100)})
    Tap(padAt + key);
  EXPECT_EQ(field->text(), "4");  // 4, 2, 2 (over the limit), delete
  Tap(padAt + glm::vec2(0, 100));
  Tap(padAt + glm::vec2(200, -100));
  EXPECT_EQ(confirmed, "42");
  EXPECT_EQ(Shown(), "42");
  EXPECT_EQ(pad.FindDescendant("PadLog")->Get<Journal>()->calls, std::vector<std::string>{"Mark(7)"});
}

}  // namespace
}  // namespace tessarel
