/*
 * Builds small trees of touch-catching boxes, presses them with fingers or the desktop mouse, and
 * checks which node is hit and which handlers hear of it. Recorder components on the boxes write
 * to one shared journal, so a test compares a single list and sees the order of events across
 * nodes. Tests that feed input run a frame before they read the journal; hit tests ask the input
 * system directly and need no frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/templates/data.h"
#include "engine/templates/template_library.h"
#include "input_fixture.h"

namespace tessarel {
namespace {

// Shared by both recorders, so press and drag events of different nodes fall into one sequence. It
// is global and outlives a test, which is why SetUp clears it.
std::vector<std::string> journal;

/// Notes every press event it receives as "<node>.<event>".
class PressRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
 public:
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }

 private:
  // Entries are told apart by node name alone, so recording nodes in one test need distinct names.
  void Note(const char* what) { journal.push_back(node().name() + "." + what); }
};

// Handles drags but no presses, so a press on its node or a child can belong to another handler
// while the drag comes here. It keeps a copy of the event next to the journal entry, because the
// journal holds no positions or deltas.
class DragRecorder : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  void OnBeginDrag(const PointerEvent& e) override { Note("begin", e); }
  void OnDrag(const PointerEvent& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("end", e); }
  std::vector<PointerEvent> events;

 private:
  void Note(const char* what, const PointerEvent& e) {
    journal.push_back(node().name() + "." + what);
    events.push_back(e);
  }
};

/// A picture that is almost transparent everywhere.
class FaintPicture : public RaycastTarget {
 protected:
  // 1/256 is exact in binary floating point, so a threshold of the same value tests the boundary
  // itself.
  float AlphaAt(glm::vec2) const override { return 1.0f / 256; }
};

/// Lets hits through only on the left half of the screen.
class LeftHalfMask : public Component, public HitFilter {
 public:
  // The comparison is strict: the hit cases probe at x = 540, which is refused.
  bool AllowsHit(glm::vec2 point) const override { return point.x < 540; }
};

class PointerDispatchTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    journal.clear();
  }
  // Created while the fixture is constructed, before SetUp runs. That works because scene belongs
  // to the base class and already exists by then.
  Node& canvas = Canvas();
  // Screen position of the canvas centre. Boxes are placed relative to that centre but touched in
  // screen coordinates, so a box at {-300, 0} is pressed at {240, 960}.
  const glm::vec2 middle{540, 960};
};

// One arrangement of two boxes of equal size in the same place; arrange changes them before the
// hit test at their common centre.
struct HitCase {
  const char* name;
  std::function<void(Node& below, Node& above)> arrange;
  const char* expected;  // the node hit, or "" for none
};

TEST_F(PointerDispatchTest, HitTestingFindsTheTopNodeTakingPart) {
  const HitCase cases[] = {
      {"the later sibling is on top", [](Node&, Node&) {}, "Above"},
      {"its switch off lets touches through", [](Node&, Node& a) { a.Get<RaycastTarget>()->raycastTarget = false; },
       "Below"},
      {"a disabled target lets touches through", [](Node&, Node& a) { a.Get<RaycastTarget>()->SetEnabled(false); },
       "Below"},
      {"an inactive node lets touches through", [](Node&, Node& a) { a.SetActive(false); }, "Below"},
      {"a zero z scale still hits",
       [](Node&, Node& a) {
         // The 3D matrix has no inverse with this scale, yet the rectangle keeps its full width
         // and height on the screen and must still be found.
         a.SetLocalScale({1, 1, 0});
       },
       "Above"},
      {"a zero x scale is a line and hits nothing",
       [](Node&, Node& a) {
         a.SetLocalScale({0, 1, 1});
       },
       "Below"},
      {"turned half round about y, it still hits",
       [](Node&, Node& a) {
         // The rectangle now faces away and is mirrored, but covers the same area; facing does not
         // matter for touches.
         a.SetLocalEulerAngles({0, 180, 0});
       },
       "Above"},
      {"made the first sibling, it goes below", [](Node&, Node& a) { a.SetAsFirstSibling(); }, "Below"},
      {"a child is above its parent",
       [](Node& b, Node& a) {
         // Above is taken out so that the parent and its child alone compete for the point.
         a.SetActive(false);
         Node& inner = b.AddChild("Inner");
         inner.MakeRect();
         inner.Add<RaycastTarget>();
       },
       "Inner"},
      {"a hit filter on the node refuses the point", [](Node&, Node& a) { a.Add<LeftHalfMask>(); }, "Below"},
      {"a hit filter on a parent refuses the point",
       [](Node& b, Node& a) {
         // The filter sits on Below and refuses the point for Below and for Inner beneath it, so
         // nothing is left to hit.
         a.SetActive(false);
         b.Add<LeftHalfMask>();
         Node& inner = b.AddChild("Inner");
         inner.MakeRect();
         inner.Add<RaycastTarget>();
       },
       ""},
  };
  for (const HitCase& c : cases) {
    // A scene for each case keeps switched-off nodes and added filters from leaking into the next
    // one. No frame runs between arrange and HitTest, so the changes have to count at once.
    Scene own;
    Node& root = own.CreateRoot("Canvas");
    root.MakeRect();
    root.SetSizeDelta(kLogicalScreenSize);
    root.SetLocalPosition({middle, 0});
    Node& below = Box(root, "Below", {0, 0}, {400, 400});
    Node& above = Box(root, "Above", {0, 0}, {400, 400});
    c.arrange(below, above);
    const Node* hit = own.System<InputSystem>().HitTest(middle);
    EXPECT_EQ(hit ? hit->name() : "", c.expected) << c.name;
  }
}

TEST_F(PointerDispatchTest, FaintPicturesCatchTouchesUnlessTheyAskForAlpha) {
  Node& picture = canvas.AddChild("Picture");
  picture.MakeRect();
  auto& faint = picture.Add<FaintPicture>();
  EXPECT_EQ(input.HitTest(middle), &picture);
  EXPECT_EQ(input.HitTest({540, 1200}), nullptr);  // outside its 100 x 100
  faint.alphaHitThreshold = 0.5f;
  EXPECT_EQ(input.HitTest(middle), nullptr);
  faint.alphaHitThreshold = 1.0f / 256;
  EXPECT_EQ(input.HitTest(middle), &picture);
}

// Both children lie at the centre with Above on top. Hitting Below therefore proves that the false
// switch was read from the template, while the threshold is checked on the component itself.
TEST_F(PointerDispatchTest, TemplatesSetTheTargetsSwitches) {
  TemplateLibrary library{"."};
  const Data body = ParseYaml(R"(
children:
  - Below: {size: 400, RaycastTarget: {alphaHitThreshold: 0.5}}
  - Above: {size: 400, RaycastTarget: {raycastTarget: false}}
)",
                              "targets.yaml");
  canvas.Adopt(library.Instantiate(scene, body, "."));
  const Node* below = canvas.FindDescendant("Below");
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->Get<RaycastTarget>()->alphaHitThreshold, 0.5f);
  EXPECT_EQ(input.HitTest(middle), below);
}

// Exit comes last, after the click, because a lifted finger is no longer over anything.
TEST_F(PointerDispatchTest, ATapIsEnterDownUpClickExitInOrder) {
  Box(canvas, "Ok", {0, 0}, {200, 100}).Add<PressRecorder>();
  Tap(middle);
  EXPECT_EQ(journal, (std::vector<std::string>{"Ok.enter", "Ok.down", "Ok.up", "Ok.click", "Ok.exit"}));
}

// Label is on top and catches the touch but has no handler, so the events go up to Button and are
// noted under Button's name.
TEST_F(PointerDispatchTest, EventsBubbleToTheNearestHandlingParent) {
  Node& button = Box(canvas, "Button", {0, 0}, {300, 300});
  button.Add<PressRecorder>();
  Box(button, "Label", {0, 0}, {100, 50});
  Tap(middle);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.exit"}));
}

// Moving the mouse with no button held must not enter anything. With the button held, enter and
// exit follow the pointer from Left to Right, while the press itself does not move along.
TEST_F(PointerDispatchTest, EnterAndExitComeOnlyWhileTouching) {
  Box(canvas, "Left", {-300, 0}, {200, 200}).Add<PressRecorder>();
  Box(canvas, "Right", {300, 0}, {200, 200}).Add<PressRecorder>();
  auto& mouse = input.desktop();
  mouse.Move({240, 960});
  mouse.Move({840, 960});
  Frame();
  EXPECT_TRUE(journal.empty());
  mouse.ButtonDown(MouseButton::Left, {240, 960}, {});
  Frame();
  mouse.Move({840, 960});
  Frame();
  mouse.ButtonUp(MouseButton::Left, {840, 960});
  Frame();
  // The press stays with Left: it hears the lift, and nobody clicks.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Left.enter", "Left.down", "Left.exit", "Right.enter", "Left.up", "Right.exit"}));
}

// The two mouse buttons act as two separate pointers: the right one presses A, the left one B.
// Lifting the left one finishes B's click and leaves A pressed, with nothing further in the
// journal for A.
TEST_F(PointerDispatchTest, TwoFingersHoldTwoButtonsAtOnce) {
  Node& a = Box(canvas, "A", {-300, 0}, {200, 200});
  Node& b = Box(canvas, "B", {300, 0}, {200, 200});
  a.Add<PressRecorder>();
  b.Add<PressRecorder>();
  auto& mouse = input.desktop();
  mouse.ButtonDown(MouseButton::Right, {240, 960}, {});
  mouse.ButtonDown(MouseButton::Left, {840, 960}, {});
  Frame();
  EXPECT_TRUE(input.IsPressed(a));
  EXPECT_TRUE(input.IsPressed(b));
  mouse.ButtonUp(MouseButton::Left, {840, 960});
  Frame();
  EXPECT_TRUE(input.IsPressed(a));
  EXPECT_FALSE(input.IsPressed(b));
  EXPECT_EQ(journal, (std::vector<std::string>{"A.enter", "A.down", "B.enter", "B.down", "B.up", "B.click", "B.exit"}));
}

TEST_F(PointerDispatchTest, ABlockerOnTopSwallowsTouchesButFingersStillCount) {
  Box(canvas, "Ok", {0, 0}, {200, 100}).Add<PressRecorder>();
  Node& lock = Box(canvas, "InputLock", {0, 0}, {0, 0});
  // Stretched over the canvas and added after Ok, the lock is on top everywhere. It has no
  // handlers, and its events do not fall through to the sibling behind it.
  lock.Stretch();
  int taps = 0;
  // Adds 1 for a tap that began on the lock and 0 for others, so the count also proves which node
  // the finger started on.
  input.onFingerTap.Add([&](const Finger& f) { taps += f.startNode == &lock; });
  Tap(middle);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(taps, 1);
  lock.SetActive(false);
  Tap(middle);
  EXPECT_EQ(journal.size(), 5u);
}

// Item is pressed first, but List above it in the tree handles drags. Once the finger passes the
// threshold, List begins its drag and Item gets an up without a click. Item's exit still comes at
// the very end, since 60 units from the centre is inside its half-height of 100.
TEST_F(PointerDispatchTest, ADragElsewhereTakesThePressAwayFromAButton) {
  Node& list = Box(canvas, "List", {0, 0}, {800, 800});
  auto& drag = list.Add<DragRecorder>();
  Box(list, "Item", {0, 0}, {200, 200}).Add<PressRecorder>();
  Down(0, middle);
  Frame();
  Move(0, middle + glm::vec2(0, 5));  // within the drag threshold
  Frame();
  Move(0, middle + glm::vec2(0, 60));
  Frame();
  Up(0, middle + glm::vec2(0, 60));
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Item.enter", "Item.down", "List.begin", "Item.up", "List.drag",
                                               "List.end", "Item.exit"}));
  ASSERT_EQ(drag.events.size(), 3u);
  EXPECT_EQ(drag.events[1].position, middle + glm::vec2(0, 60));
  // The small first move sent no drag but did advance the last position, so the delta is 60 - 5 =
  // 55, not the full 60 from the press.
  EXPECT_EQ(drag.events[1].delta, glm::vec2(0, 55));
  EXPECT_EQ(drag.events[1].pressPosition, middle);
  EXPECT_TRUE(drag.events[1].dragging);
}

// Gift lies away from the finger and gets its drag handler after the press, so it can have the
// drag only by capture. Button loses the press with an up and no click, yet is exited last because
// the finger stays over it.
TEST_F(PointerDispatchTest, ACapturedPointerDragsTheNodeThatTookIt) {
  Box(canvas, "Button", {0, 0}, {200, 200}).Add<PressRecorder>();
  Node& gift = Box(canvas, "Gift", {300, 300}, {100, 100});
  Down(0, middle);
  Frame();
  // A drag helper arrives while the finger is down and takes the finger.
  gift.Add<DragRecorder>();
  // Capture succeeds for finger 0, which is down, and fails for finger 7, which never touched.
  // Gift counts as pressed straight away, before another frame runs.
  EXPECT_TRUE(input.CapturePointer(0, gift));
  EXPECT_FALSE(input.CapturePointer(7, gift));
  EXPECT_TRUE(input.IsPressed(gift));
  Move(0, middle + glm::vec2(50, 0));
  Frame();
  Up(0, middle + glm::vec2(50, 0));
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Button.enter", "Button.down", "Button.up", "Gift.begin", "Gift.drag",
                                               "Gift.end", "Button.exit"}));
}

}  // namespace
}  // namespace tessarel
