// The animated-scene series' own rules, on small stand-ins (tests/fixtures/level-templates/scene-*.yaml): the memory
// cards, the tap counters that do not show the answer, the garden watered at once, the walker's bag, the bird's food
// button and the watch-video copy without a game screen around it.
#include <algorithm>

#include "app/templates/level_template_fixture.h"
#include "engine/motion/scene/cutout_animation.h"
#include "engine/scene/binding.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

/// Calls a template-bound operation by name, as a button, drag event or transition step would.
void Call(Object& target, const char* operation, Argument argument = {}) {
  const OperationInfo* op = target.RuntimeType()->FindOperation(operation);
  ASSERT_NE(op, nullptr) << operation;
  Binding{&target, op, {std::move(argument)}}.Invoke();
}

class SceneLevels : public LevelTemplateTest {
 protected:
  float Alpha(const std::string& path) { return Node(path).Get<ui::Image>()->color().a; }
  std::string Shown(const char* path) { return Node(path).Get<ui::Label>()->text(); }
  /// The component of that type on the node.
  Object& Part(const std::string& path, std::string_view type) {
    for (auto* component : Node(path).GetAll<Component>())
      if (component->RuntimeType()->name == type) return *component;
    ADD_FAILURE() << path << " has no " << type;
    return Node(path);
  }
};

TEST_F(SceneLevels, CardsCountPairsAtOnceAndCloseAMismatchWithAnythingTurnedMeanwhile) {
  auto& level = Open("scene-1221");
  Call(level, "Anger1ButtonClicked");  // 0
  Call(level, "Anger2ButtonClicked");  // 1: its pair, counted at once
  EXPECT_EQ(level.stepSize(), 1);
  Wait(0.7);
  EXPECT_EQ(Alpha("C0"), 1);
  EXPECT_EQ(Alpha("C1"), 1);
  Call(level, "Anger1ButtonClicked");  // an open card: nothing
  EXPECT_EQ(level.stepSize(), 1);

  Call(level, "Happy1ButtonClicked");  // 2
  Call(level, "Love1ButtonClicked");   // 4: a mismatch, both close in 0.5 s
  Wait(0.2);
  Call(level, "Sad1ButtonClicked");  // 6: turned within that half second, closed with them
  Wait(0.5);
  EXPECT_NEAR(Alpha("C2"), 0.004f, 1e-6f);
  EXPECT_NEAR(Alpha("C4"), 0.004f, 1e-6f);
  EXPECT_NEAR(Alpha("C6"), 0.004f, 1e-6f);
  EXPECT_EQ(Alpha("C0"), 1);  // a found pair stays open

  for (const char* card : {"Happy1ButtonClicked", "Happy2ButtonClicked", "Love2ButtonClicked", "Love1ButtonClicked",
                           "Sad2ButtonClicked", "Sad1ButtonClicked"})
    Call(level, card);
  Wait(0.1);
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(SceneLevels, CountersWinOnTheTapsNotTheShownNumbersAndResetTo753) {
  auto& level = Open("scene-1222");
  EXPECT_EQ(Shown("Yellow") + Shown("Pink") + Shown("Blue"), "755");
  for (int i = 0; i < 5; ++i) Call(level, "TapBlueButton");
  for (int i = 0; i < 7; ++i) Call(level, "TapYellowButton");
  for (int i = 0; i < 2; ++i) Call(level, "TapPinkButton");
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(Shown("Blue"), "0");
  Call(level, "TapPinkButton");
  Wait(0.1);
  EXPECT_EQ(reported, Results{"won"});

  auto& again = Open("scene-1222");
  reported.clear();
  for (int i = 0; i < 4; ++i) Call(again, "TapPinkButton");  // one too many: no win until all show 0
  for (int i = 0; i < 7; ++i) Call(again, "TapYellowButton");
  for (int i = 0; i < 5; ++i) Call(again, "TapBlueButton");
  EXPECT_TRUE(reported.empty());
  Call(again, "TapPinkButton");  // pink reaches 0 as well
  Wait(0.1);
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(Shown("Yellow") + Shown("Pink") + Shown("Blue"), "753");
  for (int i = 0; i < 7; ++i) Call(again, "TapYellowButton");
  for (int i = 0; i < 3; ++i) Call(again, "TapPinkButton");
  for (int i = 0; i < 5; ++i) Call(again, "TapBlueButton");
  Wait(0.1);
  EXPECT_EQ(reported, (Results{"failed", "won"}));
}

TEST_F(SceneLevels, FlowersMustBeFullTogetherAtTheCheckAndThenTheGardenFreezes) {
  Open("scene-1226");
  auto& fountain = *Node("Fountain").Get<ui::Draggable>();
  Object& controller = Part("Fountain", "Level1226FountainController");
  // The jet waters the rose, then moves on to the tulip: never both at once, so no check finds them full.
  Node("Fountain").SetAnchoredPosition({-200, 0});
  Call(controller, "DragOnBegin");
  Wait(0.8);
  EXPECT_NEAR(Alpha("Rose/Happy"), 1, 1e-4f);
  Node("Fountain").SetAnchoredPosition({200, 0});
  Wait(2.5);
  EXPECT_LT(Alpha("Rose/Happy"), 0.5f);
  EXPECT_TRUE(reported.empty());

  // The jet over both: the next check wins a second later, and the garden and fountain freeze.
  Call(controller, "DragOnEnd");
  Node("Fountain").SetAnchoredPosition({0, 0});
  Wait(0.3);
  Call(controller, "DragOnBegin");
  Wait(1.5);
  EXPECT_FALSE(fountain.enabled());
  EXPECT_TRUE(reported.empty());
  Wait(1);
  // Each flower's contact scheduled a check of its own, and each that found the garden full counts a step.
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(std::count(reported.begin(), reported.end(), "won"), std::ssize(reported));
  Call(controller, "DragOnEnd");
  Wait(0.5);
  EXPECT_NEAR(Alpha("Tulip/Happy"), 1, 1e-4f);  // they keep their look
}

TEST_F(SceneLevels, TheBagIsTakenAnywhereButTheButtonRestartsOnlyNearTheStart) {
  auto& level = Open("scene-1214");
  Wait(1.6);  // the walker is halfway
  EXPECT_GT(Node("Walker").anchoredPosition().x, -160);
  Call(level, "ButtonClicked");  // too far from the start: nothing, the bag stays within reach
  EXPECT_NE(Node("Walker/Bag").Get<ui::Draggable>(), nullptr);
  Wait(1.6);

  Call(level, "Failure");  // it got away: back at the start, the bag can be taken again
  Wait(0.1);
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_NEAR(Node("Walker").anchoredPosition().x, -200, 5);
  Call(level, "ButtonClicked");  // near the start: the walk restarts and takes the bag out of reach
  Wait(0.1);
  EXPECT_EQ(Node("Walker/Bag").Get<ui::Draggable>(), nullptr);
  Wait(3.1);
  Call(level, "Failure");
  Wait(0.1);
  ASSERT_NE(Node("Walker/Bag").Get<ui::Draggable>(), nullptr);  // a new drag, which reports its begin

  Call(level, "DragOnBegin");
  EXPECT_NEAR(Node("Walker").anchoredPosition().x, -200, 5);
  EXPECT_EQ(Node("Hand/Bag").parent(), &Node("Hand"));
  auto* clock = Node("Clock").Get<CutoutAnimation>();
  Wait(0.9);
  EXPECT_EQ(clock->timeScale(), 1);
  Wait(0.2);
  EXPECT_EQ(clock->timeScale(), 0);  // stopped 1 s after the success
  EXPECT_EQ(reported, (Results{"failed", "failed"}));
  Wait(1);
  EXPECT_EQ(reported, (Results{"failed", "failed", "won"}));
  Call(level, "Failure");  // a late failure after the success does nothing
  Wait(0.1);
  EXPECT_EQ(reported.size(), 3u);
}

TEST_F(SceneLevels, TheFoodButtonFailsUnlessTheBirdIsTakenFirst) {
  auto& level = Open("scene-1216");
  const Objects contact{&Node("Bird"), &Node("Box")};
  level.NextStepWithInteraction(contact);  // the bird still at its start: nothing
  Wait(0.5);
  EXPECT_TRUE(Node("Box").activeSelf());
  Call(level, "FoodButtonClicked");  // off it flies; 3.5 s later the level fails
  Wait(3.7);
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_EQ(Node("Bird").localPosition().x, 0);  // back at its start

  Call(level, "FoodButtonClicked");
  Wait(0.8);
  level.NextStepWithInteraction(contact);  // it has moved: taken out of its box
  Wait(0.3);
  EXPECT_FALSE(Node("Box").activeSelf());
  const float x = Node("Bird").localPosition().x;
  Wait(3);
  EXPECT_EQ(Node("Bird").localPosition().x, x);     // it stays where it was taken
  EXPECT_EQ(reported, (Results{"failed", "won"}));  // and the pending failure was cancelled
}

TEST_F(SceneLevels, WithoutTheWatchVideoButtonTheCopyStaysAtItsTemplatePlace) {
  auto& level = Open("scene-1213");
  tessarel::Node& copy = Node("Carrier/Copy");
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.anchoredPosition(), glm::vec2(25, 5));
  level.NextStepWithInteraction(Objects{&copy});  // any contact reported wins, a single object too
  Wait(3.2);
  EXPECT_EQ(reported, Results{"won"});
}

}  // namespace
}  // namespace tessarel::testing
