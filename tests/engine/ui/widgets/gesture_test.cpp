/*
 * Drives touch and wheel gestures on widgets and checks what they report and how they change their
 * nodes. A test builds nodes from template text or in code, feeds fingers or wheel turns through
 * the input system, then runs a frame so that they are handled. Results are read from the node
 * itself, from a handler added in C++, or from the Journal that the template's bindings call.
 * Journal entries pile up during a test, so an expected list holds everything since the last
 * clear.
 */
#include <gtest/gtest.h>

#include "engine/ui/widgets/input_blocker.h"
#include "engine/ui/widgets/pinch_scale.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/swipe_gesture.h"
#include "engine/ui/widgets/tap_gesture.h"
#include "engine/ui/widgets/twist_rotate.h"
#include "widget_fixture.h"

namespace tessarel {
namespace {

class GestureTest : public WidgetTest {
 protected:
  /// Fingers `count` touching side by side at `from`, moved together to `to` and lifted, quickly.
  void SwipeWith(int count, glm::vec2 from, glm::vec2 to) {
    // Finger ids run from 0 and neighbours stand 60 apart: for two fingers, the second touches 60
    // to the right of `from`. The frame after each stage keeps touch, move and lift from falling
    // into one frame.
    for (int i = 0; i < count; ++i) Down(i, from + glm::vec2(60 * i, 0));
    Frame();
    for (int i = 0; i < count; ++i) Move(i, to + glm::vec2(60 * i, 0));
    Frame();
    for (int i = 0; i < count; ++i) Up(i, to + glm::vec2(60 * i, 0));
    Frame();
  }
};

TEST_F(GestureTest, TapsOnTheNodeCallTheirBindingsUnlessCovered) {
  Node& built = Build(R"(
children:
  - Log: {Journal: {}}
  - Lamp: {at: [-300, 0], size: 200, RaycastTarget: {}, TapGesture: {onTap: {call: Mark, on: Log, arg: 5}}}
  - Sky: {TapGesture: {anywhere: true, onTap: {call: Say, on: Log, arg: sky}}}
)");
  auto& calls = JournalOf(built).calls;
  // The lamp covers x -400 to -200, so this tap reaches both the lamp and the sky, which listens
  // anywhere. The next one, at x 300, misses the lamp.
  Tap(middle + glm::vec2(-300, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"Mark(5)", "Say(sky)"}));
  calls.clear();
  Tap(middle + glm::vec2(300, 0));
  EXPECT_EQ(calls, std::vector<std::string>{"Say(sky)"});
  calls.clear();
  // Added after the lamp and lying over it, the blocker keeps the same tap from the lamp, while
  // the gesture that listens anywhere still hears it.
  Node& lock = canvas.AddChild("Lock");
  lock.Add<ui::InputBlocker>();
  Tap(middle + glm::vec2(-300, 0));
  EXPECT_EQ(calls, std::vector<std::string>{"Say(sky)"});
}

struct SwipeCase {
  const char* name;
  ui::SwipeFilter direction;
  // When set, the swipe must begin inside the node's rectangle; it may end outside.
  bool area;
  int fingers;  // listened for
  // Fingers that really touch; fewer than `fingers` in the last case, which must stay silent.
  int used;
  glm::vec2 from, to;
  bool reported;
};

TEST_F(GestureTest, SwipesPassTheirDirectionAreaAndFingerCount) {
  // The box made in the loop spans y -600 to -200 from the centre: this point is its middle, and
  // `outside` lies 600 above its top edge.
  const glm::vec2 inArea = middle + glm::vec2(0, -400);
  const glm::vec2 outside = middle + glm::vec2(0, 400);
  using F = ui::SwipeFilter;
  const SwipeCase cases[] = {
      {"any direction", F::Any, false, 1, 1, outside, outside + glm::vec2(-300, 0), true},
      {"the direction listened for", F::Left, false, 1, 1, outside, outside + glm::vec2(-300, 0), true},
      {"another direction", F::Up, false, 1, 1, outside, outside + glm::vec2(-300, 0), false},
      {"a short movement is a tap", F::Any, false, 1, 1, outside, outside + glm::vec2(-40, 0), false},
      {"begun in the area", F::Up, true, 1, 1, inArea, inArea + glm::vec2(0, 400), true},
      {"begun outside the area", F::Up, true, 1, 1, outside, outside + glm::vec2(0, 400), false},
      {"two fingers for two", F::Down, false, 2, 2, outside, outside + glm::vec2(0, -300), true},
      {"one finger for two", F::Down, false, 2, 1, outside, outside + glm::vec2(0, -300), false},
  };
  for (const SwipeCase& c : cases) {
    Node& area = Box(canvas, "Area", {0, -400}, {600, 400});
    // With the box out of hit testing, a reported swipe cannot depend on a finger hitting the
    // node.
    area.Get<RaycastTarget>()->raycastTarget = false;
    auto& swipe = area.Add<ui::SwipeGesture>();
    swipe.direction = c.direction;
    swipe.area = c.area;
    swipe.fingers = c.fingers;
    std::vector<ui::Swipe> seen;
    swipe.swiped.Add([&](const ui::Swipe& s) { seen.push_back(s); });
    SwipeWith(c.used, c.from, c.to);
    EXPECT_EQ(seen.size(), c.reported ? 1u : 0u) << c.name;
    // A failed EXPECT does not end the test, so an empty list must be kept from seen[0].
    if (c.reported && !seen.empty()) {
      EXPECT_EQ(seen[0].fingerCount, c.fingers) << c.name;
      EXPECT_EQ(seen[0].direction, SwipeDirectionOf(c.to - c.from)) << c.name;
    }
    // The handler holds a reference to this round's `seen`, so the gesture has to go before the
    // list does, and before the next case swipes.
    area.Destroy();
    Frame();
  }
}

TEST_F(GestureTest, TheWheelPinchesANodeUnderThePointerWithinItsLimits) {
  Node& built = Build(R"(
children:
  - Log: {Journal: {}}
  - Photo: {size: 300, PinchScale: {minScale: 0.5, maxScale: 1.5, onScaled: {call: Ping, on: Log}}}
)");
  Node& photo = *built.FindDescendant("Photo");
  auto& desktop = input.desktop();
  desktop.Wheel(2, middle + glm::vec2(600, 0), {});  // off the photo
  Frame();
  EXPECT_EQ(photo.localScale(), glm::vec3(1));
  // Ends what the wheel began off the photo, so that the next turn starts afresh over it.
  desktop.LiftAll();
  Frame();
  desktop.Wheel(2, middle, {});
  Frame();
  EXPECT_NEAR(photo.localScale().x, 1.21f, 1e-4);
  EXPECT_NEAR(photo.localScale().y, 1.21f, 1e-4);
  // Two notches gave 1.1 * 1.1 = 1.21, a factor of 1.1 each. Ten more would give about 3.14, so
  // maxScale cuts it to exactly 1.5; z stays 1.
  desktop.Wheel(10, middle, {});
  Frame();
  EXPECT_EQ(photo.localScale(), glm::vec3(1.5f, 1.5f, 1));
  EXPECT_EQ(JournalOf(built).calls.size(), 2u);  // at the limit nothing changes, nothing is called
  // Thirty notches back from 1.5 would leave about 0.09, so minScale holds it at 0.5.
  desktop.Wheel(-30, middle, {});
  Frame();
  EXPECT_EQ(photo.localScale().x, 0.5f);
}

TEST_F(GestureTest, ShiftAndTheWheelTwistANodeCounterClockwise) {
  Node& dial = Box(canvas, "Dial", {0, 0}, {300, 300});
  auto& twist = dial.Add<ui::TwistRotate>();
  float turned = 0;
  // The handler receives changes, not the angle reached, so they are summed. Three notches make 30
  // degrees, 10 a notch.
  twist.twisted.Add([&](float degrees) { turned += degrees; });
  input.desktop().Wheel(3, middle, {.shift = true});
  Frame();
  EXPECT_NEAR(turned, 30, 1e-3);
  EXPECT_NEAR(dial.localEulerAngles().z, 30, 1e-3);
  twist.SetEnabled(false);
  input.desktop().Wheel(3, middle, {.shift = true});
  Frame();
  EXPECT_NEAR(dial.localEulerAngles().z, 30, 1e-3);
}

TEST_F(GestureTest, ASelectionGroupHoldsOneAtATime) {
  Node& built = Build(R"(
children:
  - Log: {Journal: {}}
  - A: {at: [-300, 0], size: 200, RaycastTarget: {}, Selectable: {group: g, selected: true, onSelected: {call: Mark, on: Log, arg: 1}, onDeselected: {call: Mark, on: Log, arg: -1}}}
  - B: {at: [0, 0], size: 200, RaycastTarget: {}, Selectable: {group: g, selected: true, onSelected: {call: Mark, on: Log, arg: 2}, onDeselected: {call: Mark, on: Log, arg: -2}}}
  - C: {at: [300, 0], size: 200, RaycastTarget: {}, Selectable: {onSelected: {call: Mark, on: Log, arg: 3}}}
)");
  auto selected = [&](const char* name) { return built.FindDescendant(name)->Get<ui::Selectable>()->selected(); };
  // Both start selected: the first created keeps it.
  EXPECT_TRUE(selected("A"));
  EXPECT_FALSE(selected("B"));
  // This tap lands on B and the next on C. B's selection first deselects A, hence Mark(-1) before
  // Mark(2); C leaves B selected.
  Tap(middle);
  Tap(middle + glm::vec2(300, 0));
  EXPECT_FALSE(selected("A"));
  EXPECT_TRUE(selected("B"));
  EXPECT_TRUE(selected("C"));  // in no group, it stands alone
  EXPECT_EQ(ui::Selectable::SelectedIn(scene, "g"), built.FindDescendant("B")->Get<ui::Selectable>());
  // Neither Mark(1) nor Mark(-2) appears: settling the starting selection calls no binding.
  EXPECT_EQ(JournalOf(built).calls, (std::vector<std::string>{"Mark(-1)", "Mark(2)", "Mark(3)"}));
}

TEST_F(GestureTest, AnInputBlockerSwallowsTouchesOverItsWholeParent) {
  Node& built = Build(R"(
children:
  - Log: {Journal: {}}
  - Ok: {size: 200, RaycastTarget: {}, Button: {onClick: {call: Mark, on: Log, arg: 1}}}
  - Lock: {InputBlocker: {onTap: {call: Mark, on: Log, arg: 2}}}
)");
  // The template gives Lock no size, so matching the parent's size is the blocker's own doing.
  Node& lock = *built.FindDescendant("Lock");
  EXPECT_EQ(lock.Size(), built.Size());
  Tap(middle);
  EXPECT_EQ(JournalOf(built).calls, std::vector<std::string>{"Mark(2)"});
  // An inactive blocker lets the same tap through to the button beneath.
  lock.SetActive(false);
  Tap(middle);
  EXPECT_EQ(JournalOf(built).calls, (std::vector<std::string>{"Mark(2)", "Mark(1)"}));
}

}  // namespace
}  // namespace tessarel
