/*
 * Drives buttons built from template text with simulated fingers and mouse buttons, then checks
 * the click, the dipping face and the sound. Every button carries its own Log child, whose journal
 * records the click binding as "Mark(n)", so a test can tell which button was clicked. Input is
 * followed by a frame before its effects are read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/rounded_box.h"
#include "engine/ui/widgets/button.h"
#include "widget_fixture.h"

namespace tessarel {
namespace {

using ui::Button;

class ButtonTest : public WidgetTest {
 protected:
  /// A button at `at` with a face that dips, whose click marks `mark` in the journal.
  Node& MakeButton(const std::string& name, glm::vec2 at, int mark) {
    // The raw string is broken off to splice in the name, position and mark. Face and Log must
    // keep their names: the button's content and binding refer to them, and so do the helpers
    // below.
    return Build("name: " + name + R"(
at: [)" + std::to_string(at.x) +
                 ", " + std::to_string(at.y) + R"(]
size: [300, 160]
RaycastTarget: {}
Button: {onClick: {call: Mark, on: Log, arg: )" +
                 std::to_string(mark) + R"(}, content: Face, dip: 12, clickSound: Pop}
children:
  - Face: {size: [300, 150]}
  - Log: {Journal: {}}
)");
  }
  static Button& ButtonOf(Node& node) { return *node.Get<Button>(); }
  // The face rests at 0, so a dip of 12 reads as -12.
  static float FaceY(Node& node) { return node.Find("Face")->localPosition().y; }
  std::vector<std::string>& Calls(Node& node) { return JournalOf(node).calls; }
};

TEST_F(ButtonTest, ATapClicksThroughHitTestingWithEventBindingAndSound) {
  Node& ok = MakeButton("Ok", {0, 0}, 3);
  int clicks = 0;
  ButtonOf(ok).clicked.Add([&] { ++clicks; });
  std::vector<std::string> sounds;
  // This signal is shared by the whole Button class and outlives the test, whereas the listener
  // holds a reference to a local vector. It must therefore be removed before the test returns.
  const auto key = Button::ClickSounds().Add([&](const std::string& name) { sounds.push_back(name); });
  Tap(middle);
  Button::ClickSounds().Remove(key);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Calls(ok), std::vector<std::string>{"Mark(3)"});
  EXPECT_EQ(sounds, std::vector<std::string>{"Pop"});
}

// One way to spoil a click: beforeTouch runs before the finger lands, whilePressed once a frame
// has handled the press, and liftAt is the scene point where the finger leaves.
struct NoClickCase {
  const char* name;
  std::function<void(Node& button)> beforeTouch;
  std::function<void(Node& button)> whilePressed;
  glm::vec2 liftAt;
};

TEST_F(ButtonTest, NoClickWhenTheButtonCannotTakeIt) {
  const auto nothing = [](Node&) {};
  const NoClickCase cases[] = {
      {"not interactable", [](Node& b) { ButtonOf(b).SetInteractable(false); }, nothing, {540, 960}},
      {"component disabled", [](Node& b) { ButtonOf(b).SetEnabled(false); }, nothing, {540, 960}},
      {"made not interactable while pressed", nothing, [](Node& b) { ButtonOf(b).SetInteractable(false); }, {540, 960}},
      {"lifted off the button", nothing, nothing, {540, 1300}},
      {"node deactivated while pressed", nothing, [](Node& b) { b.SetActive(false); }, {540, 960}},
  };
  for (const NoClickCase& c : cases) {
    Node& button = MakeButton(c.name, {0, 0}, 1);
    c.beforeTouch(button);
    Down(0, middle);
    Frame();
    c.whilePressed(button);
    // The lift at y = 1300 is 340 above the centre, well past the button's half height of 80. The
    // other cases lift on the button, so only their change of state can prevent the click.
    Move(0, c.liftAt);
    Frame();
    Up(0, c.liftAt);
    Frame();
    EXPECT_TRUE(Calls(button).empty()) << c.name;
    EXPECT_FALSE(ButtonOf(button).IsDipped()) << c.name;
    // The face must be back at rest even where the button was switched off or deactivated while it
    // was down.
    EXPECT_EQ(FaceY(button), 0) << c.name;
    button.Destroy();
    // Lets the destroyed button go before the next case builds one in the same place.
    Frame();
  }
}

TEST_F(ButtonTest, TheFaceDipsWhilePressedAndOverTheButton) {
  Node& ok = MakeButton("Ok", {0, 0}, 1);
  auto& box = ok.Add<ui::RoundedBox>();
  Down(0, middle);
  Frame();
  EXPECT_EQ(FaceY(ok), -12);
  EXPECT_TRUE(box.pressed());
  Move(0, middle + glm::vec2(0, 400));  // off the button: it comes up
  Frame();
  EXPECT_EQ(FaceY(ok), 0);
  EXPECT_FALSE(box.pressed());
  Move(0, middle + glm::vec2(20, 0));  // back over it
  Frame();
  EXPECT_EQ(FaceY(ok), -12);
  // The face went down by 12, so raising it by the new dip of 30 would leave it at 18 instead of
  // 0.
  ButtonOf(ok).dip = 30;  // a change meanwhile still restores what was taken
  Up(0, middle + glm::vec2(20, 0));
  Frame();
  EXPECT_EQ(FaceY(ok), 0);
  EXPECT_FALSE(box.pressed());
  // Leaving the button and coming back does not forfeit the click, and the whole journey counts as
  // one.
  EXPECT_EQ(Calls(ok), std::vector<std::string>{"Mark(1)"});
}

TEST_F(ButtonTest, TwoFingersHoldTwoButtonsAndEachClicksItsOwn) {
  // The buttons are 300 wide with centres 600 apart, so neither finger can touch both.
  Node& left = MakeButton("Left", {-300, 0}, 1);
  Node& right = MakeButton("Right", {300, 0}, 2);
  // The desktop's right button leaves a finger resting on the left button.
  input.desktop().ButtonDown(MouseButton::Right, middle + glm::vec2(-300, 0), {});
  input.desktop().ButtonDown(MouseButton::Left, middle + glm::vec2(300, 0), {});
  Frame();
  EXPECT_TRUE(ButtonOf(left).IsDipped());
  EXPECT_TRUE(ButtonOf(right).IsDipped());
  // Lifting one finger must click and raise only the button it held.
  input.desktop().ButtonUp(MouseButton::Left, middle + glm::vec2(300, 0));
  Frame();
  EXPECT_TRUE(ButtonOf(left).IsDipped());
  EXPECT_FALSE(ButtonOf(right).IsDipped());
  EXPECT_TRUE(Calls(left).empty());
  EXPECT_EQ(Calls(right), std::vector<std::string>{"Mark(2)"});
  input.desktop().ButtonDown(MouseButton::Right, middle + glm::vec2(-300, 0), {});  // lifts the resting finger
  Frame();
  EXPECT_EQ(Calls(left), std::vector<std::string>{"Mark(1)"});
  EXPECT_FALSE(ButtonOf(left).IsDipped());
}

TEST_F(ButtonTest, ASecondFingerKeepsAButtonDownUntilTheLastLifts) {
  Node& ok = MakeButton("Ok", {0, 0}, 1);
  Down(0, middle);
  Down(1, middle + glm::vec2(50, 0));
  Frame();
  // The remaining finger is 50 from the centre, still on the button, so the first lift must not
  // raise the face.
  Up(0, middle);
  Frame();
  EXPECT_TRUE(ButtonOf(ok).IsDipped());
  Up(1, middle + glm::vec2(50, 0));
  Frame();
  EXPECT_FALSE(ButtonOf(ok).IsDipped());
  EXPECT_EQ(FaceY(ok), 0);
}

}  // namespace
}  // namespace tessarel
