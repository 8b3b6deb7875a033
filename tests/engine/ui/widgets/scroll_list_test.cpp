/*
 * Scrolls a list by finger and from code, and checks where its content comes to rest. The fixture
 * builds one vertical list whose content starts at y 0, and records each reported position in
 * `changes`. Drags and flicks are fed frame by frame, because the speed at the lift decides
 * whether the content glides on. Raising the content's y moves it up and brings later items into
 * view, while the normalized position runs the other way, from 1 at the top to 0 at the bottom.
 */
#include <gtest/gtest.h>

#include "engine/ui/mask.h"
#include "engine/ui/widgets/scroll_list.h"
#include "widget_fixture.h"

namespace tessarel {
namespace {

using ui::ScrollList;

/// A 600 x 800 window over a 600 x 2000 column of ten 200-high items. The content may stand from y -600 (its top in
/// view) to y 600 (its bottom in view).
class ScrollListTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Node& view = Box(canvas, "View", {0, 0}, {600, 800});
    Node& content = view.AddChild("Content");
    content.MakeRect();
    content.SetSizeDelta({600, 2000});
    // Item i stands at y 900 - 200 * i in the content: Item0 at 900, Item5 at -100, Item9 at -900.
    // The tests below rely on these places.
    for (int i = 0; i < 10; ++i)
      Box(content, "Item" + std::to_string(i), {0, 900.0f - 200.0f * static_cast<float>(i)}, {600, 200});
    list = &view.Add<ScrollList>();
    list->content = &content;
    // Attached once the content is in place; a later test counts on `changes` being empty when it
    // starts.
    list->valueChanged.Add([this](glm::vec2 p) { changes.push_back(p); });
  }
  float Y() const { return list->contentPosition().y; }
  /// A slow drag held still before the lift, so that nothing flies on.
  void SlowDrag(float dy) {
    Down(0, middle);
    Frame();
    for (int i = 1; i <= 20; ++i) {
      Move(0, middle + glm::vec2(0, dy * float(i) / 20));
      Frame();
    }
    // Holding still lets the finger's speed die away before the lift.
    Wait(1);
    Up(0, middle + glm::vec2(0, dy));
    Frame();
  }
  /// A quick flick: `dy` in five frames, lifted at full speed.
  void Flick(float dy) {
    Down(0, middle);
    Frame();
    // A flick of 200 moves 40 a frame, and no pause follows the last move, so the lift comes at
    // that speed.
    for (int i = 1; i <= 5; ++i) {
      Move(0, middle + glm::vec2(0, dy * float(i) / 5));
      Frame();
    }
    Up(0, middle + glm::vec2(0, dy));
    Frame();
  }

  ScrollList* list = nullptr;
  std::vector<glm::vec2> changes;
};

TEST_F(ScrollListTest, DraggingMovesTheContentWithTheFingerAlongItsAxisOnly) {
  Down(0, middle);
  Frame();
  Move(0, middle + glm::vec2(80, 300));
  Frame();
  // The 80 sideways are dropped, and the 300 upwards arrive in full.
  EXPECT_EQ(list->contentPosition(), glm::vec2(0, 300));
  EXPECT_TRUE(list->IsDragging());
  Up(0, middle + glm::vec2(80, 300));
  Frame();
  EXPECT_FALSE(changes.empty());
}

TEST_F(ScrollListTest, AFlickGlidesOnSlowsDownAndStops) {
  Flick(200);
  const float atLift = Y();
  Wait(0.1);
  // Two equal stretches of time are compared: the second must still move the content, but less far
  // than the first.
  const float early = Y() - atLift;
  EXPECT_GT(early, 0);
  Wait(0.1);
  const float later = Y() - atLift - early;
  EXPECT_GT(later, 0);
  EXPECT_LT(later, early);
  Wait(4);
  const float rest = Y();
  Wait(0.5);
  // Exact equality demands that the glide really ends, not that it merely becomes too slow to
  // notice.
  EXPECT_EQ(Y(), rest);
  EXPECT_EQ(list->velocity(), glm::vec2(0));
  EXPECT_LE(rest, 600);
}

TEST_F(ScrollListTest, WithoutInertiaItStopsWithTheFinger) {
  list->inertia = false;
  Flick(200);
  const float atLift = Y();
  Wait(0.5);
  EXPECT_EQ(Y(), atLift);
}

TEST_F(ScrollListTest, StopEndsAGlide) {
  Flick(200);
  list->Stop();
  // Read after Stop, since the last frame of the flick may already have moved the content.
  const float stopped = Y();
  Wait(0.5);
  EXPECT_EQ(Y(), stopped);
}

TEST_F(ScrollListTest, ElasticEndsStretchAndSpringBackClampedEndsHold) {
  Down(0, middle);
  Frame();
  Move(0, middle + glm::vec2(0, 900));  // 300 past the bottom end
  Frame();
  // The content follows beyond its end at 600, but by less than the finger's extra 300.
  EXPECT_GT(Y(), 600);
  EXPECT_LT(Y(), 900);
  Up(0, middle + glm::vec2(0, 900));
  Frame();
  Wait(1);
  EXPECT_EQ(Y(), 600);

  list->elastic = false;
  Down(0, middle);
  Frame();
  // From 600 this would lead to -1400; without elastic ends the content halts at -600, and the
  // flick that follows cannot push it further.
  Move(0, middle + glm::vec2(0, -2000));
  Frame();
  EXPECT_EQ(Y(), -600);
  Up(0, middle + glm::vec2(0, -2000));
  Frame();
  Flick(-600);
  Wait(1);
  EXPECT_EQ(Y(), -600);
}

TEST_F(ScrollListTest, PositionsSetFromCodeRaiseValueChangedAndReadBackExactly) {
  list->SetContentPosition({0, 123.456f});
  EXPECT_EQ(list->contentPosition(), glm::vec2(0, 123.456f));
  ASSERT_EQ(changes.size(), 1u);
  // The normalized position is (600 - y) / 1200, here about 0.397.
  EXPECT_FLOAT_EQ(changes[0].y, (600 - 123.456f) / 1200);
  list->SetContentPosition({0, 123.456f});  // no move, no change
  EXPECT_EQ(changes.size(), 1u);

  // A value set must read back bit for bit, though a trip through content units could round it:
  // 0.3 stands for y 240 and would have to be turned back. Neighbouring values differ, so each one
  // raises a change.
  for (const float wanted : {0.3f, 0.7f, 1.0f, 0.0f, 0.123456789f}) {
    list->SetVerticalPosition(wanted);
    EXPECT_EQ(list->normalizedPosition().y, wanted);
    EXPECT_EQ(changes.back().y, wanted);
  }
  list->SetVerticalPosition(1);
  EXPECT_EQ(Y(), -600);  // the top in view
  // A position set from code leaves no speed behind, and the very end needs no springing back.
  Wait(0.5);
  EXPECT_EQ(Y(), -600);
}

TEST_F(ScrollListTest, TemplatesBindValueChangedAndOperations) {
  Node& built = Build(R"(
children:
  - Log: {Journal: {}}
  - View:
      size: [600, 800]
      RaycastTarget: {}
      ScrollList: {content: View/Content, elastic: false, onValueChanged: {call: Ping, on: Log}}
      children:
        - Content: {size: [600, 2000]}
)");
  auto& view = *built.FindDescendant("View")->Get<ScrollList>();
  // With the same sizes as the fixture's list, 0.25 means y 600 - 0.25 * 1200 = 300.
  view.SetVerticalPosition(0.25f);
  EXPECT_EQ(view.contentPosition().y, 300);
  EXPECT_EQ(JournalOf(built).calls, std::vector<std::string>{"Ping()"});
}

TEST_F(ScrollListTest, ContentOutsideTheWindowIsCutAndCannotBeTouched) {
  // The fixture adds no mask, so the list must have brought its own.
  EXPECT_NE(list->node().Get<ui::RectMask>(), nullptr);
  // Item1 spans content y 600 to 800, above the window's top at 400.
  Node* hidden = canvas.FindDescendant("Item1");
  EXPECT_EQ(input.HitTest(middle + glm::vec2(0, 700)), nullptr);
  EXPECT_EQ(input.HitTest(middle + glm::vec2(0, -100)), canvas.FindDescendant("Item5"));
  // Lowering the content by 600 brings Item1 from y 700 to 100, inside the window.
  list->SetContentPosition({0, -600});
  EXPECT_EQ(input.HitTest(middle + glm::vec2(0, 100)), hidden);
}

TEST_F(ScrollListTest, AMagneticListComesToRestOnTheNearestItem) {
  list->snap = true;
  list->SetContentPosition({0, 100});  // Item5 on the centre line
  Node* chosen = nullptr;
  list->selectionChanged.Add([&](Node& item) { chosen = &item; });
  SlowDrag(130);  // Item6 is now 70 below the centre, Item5 130 above
  Wait(1);
  EXPECT_NEAR(Y(), 300, 1e-3);
  EXPECT_EQ(chosen, canvas.FindDescendant("Item6"));
  EXPECT_EQ(list->selected(), chosen);

  // Item2 stands at 900 - 400 = 500 in the content, so the content must go to -500 to centre it.
  list->SnapTo(2);
  Wait(1);
  EXPECT_NEAR(Y(), -500, 1e-3);
  EXPECT_EQ(chosen, canvas.FindDescendant("Item2"));
}

}  // namespace
}  // namespace tessarel
