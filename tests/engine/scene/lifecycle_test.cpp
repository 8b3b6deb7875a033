/*
 * Drives a scene frame by frame and checks the order of component hooks, deferred destruction, the
 * containment of exceptions, and the placement of plain and rectangle nodes. Recorder components
 * write each hook they receive to one shared journal, which the tests compare with the expected
 * sequence. The fixture empties that journal and resets the clock before each test, and its Frame
 * helper pairs an update with the end of the frame, where destroyed objects really go. The
 * placement tests mostly need no frame: they change a node and read the result straight away.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

#include "engine/platform/captured_log.h"
#include "engine/platform/clock.h"
#include "engine/scene/event.h"
#include "engine/scene/scene.h"

namespace tessarel {
namespace {

// Shared by every Recorder, so entries from different nodes fall into one sequence and their
// relative order can be checked.
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  std::string label = "r";

 protected:
  void OnCreate() override { journal.push_back(label + ".create"); }
  void OnEnable() override { journal.push_back(label + ".enable"); }
  void OnStart() override { journal.push_back(label + ".start"); }
  void OnUpdate() override { journal.push_back(label + ".update"); }
  void OnDisable() override { journal.push_back(label + ".disable"); }
  void OnDestroy() override { journal.push_back(label + ".destroy"); }
};

class Thrower : public Component {
 protected:
  void OnUpdate() override { throw std::runtime_error("boom"); }
};

/// Throws from the one hook it is told to, or from a routine or an event listener that it starts.
class Faulty : public Component {
 public:
  // Must match one of the strings passed to Fail, letter for letter; with any other text the
  // component never throws.
  std::string failIn;
  Event<> poke;

 protected:
  void OnCreate() override { Fail("create"); }
  void OnEnable() override {
    Fail("enable");
    // The exception test enables this component more than once, so a second routine or listener
    // can be started; the thrown flag still keeps it to one exception.
    if (failIn == "routine first step" || failIn == "routine later step") Run(Steps());
    if (failIn == "event listener") poke.Add(LifeToken(), [this] { Fail("event listener"); });
  }
  void OnStart() override { Fail("start"); }
  void OnUpdate() override {
    Fail("update");
    // Raised from each update that gets this far, so a listener added on enable has its chance to
    // throw in the next frame.
    poke.Raise();
  }
  void OnLateUpdate() override { Fail("late update"); }
  void OnFixedUpdate() override { Fail("fixed update"); }
  void OnDisable() override { Fail("disable"); }
  void OnDestroy() override { Fail("destroy"); }

 private:
  /// Throws once only, so that each case logs exactly one exception.
  void Fail(std::string_view hook) {
    if (failIn != hook || thrown) return;
    // Set before the throw, since nothing after it runs.
    thrown = true;
    throw std::runtime_error("boom");
  }
  bool thrown = false;
  Routine Steps() {
    Fail("routine first step");
    // Splits the routine so that one throw happens before any suspension and the other after the
    // routine has been resumed in a later frame.
    co_await NextFrame();
    Fail("routine later step");
  }
};

/// Turns its own node off from its enable hook.
class SwitchesOff : public Component {
 protected:
  void OnEnable() override {
    if (!once) return;
    // Used up on the first enable, so a later activation goes through and the components after
    // this one get their turn.
    once = false;
    node().SetActive(false);
  }
  bool once = true;
};

class SceneTest : public ::testing::Test {
 protected:
  // The fixture's scene lives until after the test body, so its teardown can still write to the
  // journal; clearing here keeps such entries out of the next test.
  void SetUp() override {
    journal.clear();
    Clock().Reset();
  }
  // One whole frame at 60 a second. Destroy only marks an object, and EndFrame removes it, so
  // tests that look at the state in between call EndFrame by themselves.
  void Frame() {
    scene.Update(1.0 / 60);
    scene.EndFrame();
  }
  // The label is set after Add returns. On an active node the create and enable hooks have already
  // run by then and are logged under the default label "r"; a test that needs them under its own
  // label must add the recorder while the node is inactive or detached.
  Recorder& AddRecorder(Node& node, std::string label) {
    auto& r = node.Add<Recorder>();
    r.label = std::move(label);
    return r;
  }
  Scene scene;
};

TEST_F(SceneTest, LifeCycleRunsInOrderAndStartWaitsForTheFrame) {
  Node& root = scene.CreateRoot("Root");
  // Added to an active node: creation and enable run inside the call.
  auto& r = root.Add<Recorder>();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.update"}));
  journal.clear();
  root.SetActive(false);
  Frame();
  root.SetActive(true);
  Frame();
  // The frame spent switched off adds no update, and switching on again repeats enable but neither
  // create nor start.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.disable", "r.enable", "r.update"}));
  (void)r;
}

// The frame keeps its list of live components while nothing changes them: every change that adds one, takes one away
// or changes their order must show in the next frame's updates.
TEST_F(SceneTest, TheUpdatesFollowEveryChangeOfWhatIsLive) {
  Node& root = scene.CreateRoot("Root");
  Node& a = root.AddChild("A");
  Node& b = root.AddChild("B");
  Recorder& ra = AddRecorder(a, "a");
  AddRecorder(b, "b");
  // Runs one frame and returns the labels that were updated, in order. Entries of other hooks are
  // dropped, and the 7 characters cut off are the length of ".update".
  auto updates = [&] {
    journal.clear();
    Frame();
    std::vector<std::string> seen;
    for (const auto& entry : journal)
      if (entry.ends_with(".update")) seen.push_back(entry.substr(0, entry.size() - 7));
    return seen;
  };
  using Seen = std::vector<std::string>;
  EXPECT_EQ(updates(), (Seen{"a", "b"}));
  EXPECT_EQ(updates(), (Seen{"a", "b"})) << "nothing changed";
  b.SetAsFirstSibling();
  EXPECT_EQ(updates(), (Seen{"b", "a"})) << "sibling order";
  ra.SetEnabled(false);
  EXPECT_EQ(updates(), (Seen{"b"})) << "disabled";
  ra.SetEnabled(true);
  EXPECT_EQ(updates(), (Seen{"b", "a"})) << "enabled";
  Node& c = a.AddChild("C");
  AddRecorder(c, "c");
  // Updates go down the tree, a parent before its children and siblings in their order: b comes
  // first, then a, then c beneath a.
  EXPECT_EQ(updates(), (Seen{"b", "a", "c"})) << "added";
  c.SetParent(&b);
  EXPECT_EQ(updates(), (Seen{"b", "c", "a"})) << "parent";
  b.SetActive(false);
  EXPECT_EQ(updates(), (Seen{"a"})) << "node off";
  b.SetActive(true);
  EXPECT_EQ(updates(), (Seen{"b", "c", "a"})) << "node on";
  ra.Destroy();
  // The component is only marked, so it still updates in this frame and is missing from the next.
  EXPECT_EQ(updates(), (Seen{"b", "c", "a"})) << "destroyed at the end of the frame";
  EXPECT_EQ(updates(), (Seen{"b", "c"})) << "destroyed";
  AddRecorder(c, "c2");
  EXPECT_EQ(updates(), (Seen{"b", "c", "c2"})) << "another on the same node";
  c.Destroy();
  // This frame carries out the removal, so the one measured below starts without the node.
  Frame();
  EXPECT_EQ(updates(), (Seen{"b"})) << "node destroyed";
  scene.CreateRoot("Other").Add<Recorder>().label = "o";
  EXPECT_EQ(updates(), (Seen{"b", "o"})) << "another root";
}

TEST_F(SceneTest, CreationWaitsUntilTheNodeIsFirstActive) {
  Node& root = scene.CreateRoot("Root");
  Node& child = root.AddChild("Child");
  child.SetActive(false);
  auto& r = child.Add<Recorder>();
  // The component exists already, but none of its hooks may run while its node is inactive.
  EXPECT_TRUE(journal.empty());
  Frame();
  EXPECT_TRUE(journal.empty());
  child.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
  (void)r;
}

TEST_F(SceneTest, DetachedTreeCreatesEverythingWhenAttached) {
  Node& root = scene.CreateRoot("Root");
  auto detached = Node::CreateDetached(scene, "Level");
  AddRecorder(*detached, "a");
  AddRecorder(detached->AddChild("Inner"), "b");
  EXPECT_TRUE(journal.empty());
  root.Adopt(std::move(detached));
  // Adoption runs the waiting hooks from the top down, and each component is enabled before the
  // next one is created. The labels were set while the hooks were still waiting, so they show
  // here.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoAbsent) {
  Node& root = scene.CreateRoot("Root");
  Node& child = root.AddChild("Child");
  Ref<Node> handle = &child;
  Ref<Recorder> recorder = &AddRecorder(child, "c");
  child.Destroy();
  child.Destroy();  // twice is harmless
  // Until the frame ends the node is still reachable through its handle and still counted by its
  // parent.
  EXPECT_TRUE(handle);
  EXPECT_EQ(root.ChildCount(), 1u);
  scene.EndFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(root.ChildCount(), 0u);
  EXPECT_EQ(journal.back(), "c.destroy");
}

TEST_F(SceneTest, LifeTokensExpireWithTheirObjectEvenWhileHandlesRemain) {
  Node& root = scene.CreateRoot("Root");
  auto& r = AddRecorder(root, "r");
  Ref<Recorder> handle = &r;  // a handle keeps the slot, not the life
  const auto token = r.LifeToken();
  int calls = 0;
  Event<> event;
  event.Add(token, [&] { ++calls; });
  r.Destroy();
  scene.EndFrame();
  EXPECT_TRUE(token.expired());
  EXPECT_FALSE(handle);
  // The listener is tied to the expired token, so the event passes it over instead of calling into
  // a destroyed component's life.
  event.Raise();
  EXPECT_EQ(calls, 0);
}

TEST_F(SceneTest, ComponentsAreDestroyedSingly) {
  Node& root = scene.CreateRoot("Root");
  auto& a = AddRecorder(root, "a");
  AddRecorder(root, "b");
  a.Destroy();
  scene.EndFrame();
  ASSERT_EQ(root.components().size(), 1u);
  EXPECT_EQ(root.Get<Recorder>()->label, "b");
}

TEST_F(SceneTest, AnExceptionInOneComponentDoesNotStopTheFrame) {
  Node& root = scene.CreateRoot("Root");
  // Added before the recorder, so its exception comes first and the recorder's update shows that
  // the frame went on.
  root.Add<Thrower>();
  AddRecorder(root, "after");
  Frame();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "after.update"), journal.end());
}

TEST_F(SceneTest, AnExceptionInAnyHookIsLoggedAndTheLifeCycleGoesOn) {
  for (const char* hook : {"create", "enable", "start", "update", "late update", "fixed update", "disable", "destroy",
                           "routine first step", "routine later step", "event listener"}) {
    SCOPED_TRACE(hook);
    journal.clear();
    testing::CapturedLog log;
    {
      Scene local;
      Node& root = local.CreateRoot("Root");
      // Switched off while the components are added, so that failIn and the label are in place
      // before the create and enable hooks run.
      root.SetActive(false);
      root.Add<Faulty>().failIn = hook;
      AddRecorder(root, "after");
      root.SetActive(true);
      // The frames must include at least one fixed update and one resumption of the routine, or
      // those cases would log nothing.
      for (int i = 0; i < 4; ++i) {
        local.Update(1.0 / 60);
        local.EndFrame();
      }
      // Off and on again gives the second disable and enable. No further update runs before the
      // node is destroyed, so the journal ends with disable and destroy and has no fifth update.
      root.SetActive(false);
      root.SetActive(true);
      root.Destroy();
      local.EndFrame();
    }
    // The log outlives the local scene, so an exception thrown while the scene is torn down would
    // be counted too.
    EXPECT_EQ(log.Find(LogSeverity::Exception, "boom").size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"after.create", "after.enable", "after.start", "after.update",
                                                 "after.update", "after.update", "after.update", "after.disable",
                                                 "after.enable", "after.disable", "after.destroy"}));
  }
}

TEST_F(SceneTest, AnEnableHookThatSwitchesItsNodeOffLeavesTheOthersAsleep) {
  Node& root = scene.CreateRoot("Root");
  // Both components have to be in place before the first activation, with the switching one ahead
  // of the recorder.
  root.SetActive(false);
  root.Add<SwitchesOff>();
  AddRecorder(root, "later");
  root.SetActive(true);
  // The node is off again before the recorder's turn, so its creation waits for the next activation.
  EXPECT_FALSE(root.IsActiveInHierarchy());
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(root.Get<Recorder>()->IsActiveAndEnabled());
  root.SetActive(true);
  root.SetActive(false);
  // No frame runs in this test, so there is no start entry between enable and disable.
  EXPECT_EQ(journal, (std::vector<std::string>{"later.create", "later.enable", "later.disable"}));
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacement) {
  Node& a = scene.CreateRoot("A");
  a.SetLocalPosition({100, 50, 0});
  a.SetLocalScale({2, 2, 1});
  Node& b = scene.CreateRoot("B");
  b.SetLocalPosition({10, 10, 0});
  b.SetParent(&a, true);
  EXPECT_NEAR(b.WorldPosition().x, 10, 1e-4);
  // The new parent sits at x 100 with scale 2, so world x 10 becomes (10 - 100) / 2 = -45, and the
  // scale is halved to cancel the parent's.
  EXPECT_NEAR(b.localPosition().x, -45, 1e-4);
  EXPECT_NEAR(b.localScale().x, 0.5, 1e-4);
}

TEST_F(SceneTest, ReparentingOutOfAFlatParentKeepsThePosition) {
  // Under a parent with no depth (z scale 0) the placement has no decomposition; moved out, it stays where it is seen.
  Node& flat = scene.CreateRoot("Flat");
  flat.SetLocalPosition({100, 50, 0});
  flat.SetLocalScale({1, 1, 0});
  Node& b = flat.AddChild("B");
  b.SetLocalPosition({10, 20, 0});
  Node& other = scene.CreateRoot("Other");
  other.SetLocalPosition({-30, 5, 0});
  b.SetParent(&other, true);
  // Seen from the flat parent, b stands at 100 + 10 and 50 + 20. The new parent's own offset of
  // (-30, 5) must not show in the result.
  EXPECT_NEAR(b.WorldPosition().x, 110, 1e-4);
  EXPECT_NEAR(b.WorldPosition().y, 70, 1e-4);
}

TEST_F(SceneTest, ZeroScaleNeedsNoInverse) {
  Node& a = scene.CreateRoot("A");
  a.SetLocalScale({1, 1, 0});
  Node& b = a.AddChild("B");
  b.SetLocalPosition({5, 6, 0});
  EXPECT_NEAR(b.WorldPosition().y, 6, 1e-5);
  // A z scale of 0 makes the matrix singular, so z cannot be recovered: it must come out as
  // exactly 0, while x and y convert as usual.
  const glm::vec3 local = a.WorldToLocal({5, 6, 3});
  EXPECT_NEAR(local.x, 5, 1e-5);
  EXPECT_EQ(local.z, 0);
}

// A plain node keeps its local matrix: every change of its placement must show in it, and in the world matrices
// below it, as a matrix worked out afresh would (to the bit).
TEST_F(SceneTest, TheLocalMatrixFollowsEveryChangeOfThePlacement) {
  Node& parent = scene.CreateRoot("Parent");
  parent.SetLocalPosition({40, -20, 0});
  parent.SetLocalScale({2, 2, 1});
  Node& node = parent.AddChild("Node");
  Node& child = node.AddChild("Child");
  child.SetLocalPosition({1, 2, 0});
  Node& other = scene.CreateRoot("Other");
  other.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
  // Builds translation, then rotation, then scale. The comparison is exact, so the order of the
  // operations matters down to the last bit.
  auto afresh = [](const Node& n) {
    glm::mat4 m = glm::translate(glm::mat4(1), n.localPosition());
    m *= glm::mat4_cast(n.localRotation());
    return glm::scale(m, n.localScale());
  };
  // Each look fills the kept matrices, which the next change must spoil.
  auto looks = [&](const char* what) {
    EXPECT_EQ(node.LocalMatrix(), afresh(node)) << what;
    // The child itself never changes after its first placement, so a stale world matrix here means
    // that a change above did not reach it.
    EXPECT_EQ(child.WorldMatrix(), node.WorldMatrix() * afresh(child)) << what;
  };
  looks("at first");
  node.SetLocalPosition({3, 4, 5});
  looks("position");
  node.SetLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
  looks("rotation");
  node.SetLocalScale({0.5f, 3, 1});
  looks("scale");
  // This is converted into the parent's space before it is stored: with the parent at (40, -20)
  // and scale 2, the local position becomes (-16.5, 14).
  node.SetWorldPosition({7, 8, 0});
  looks("world position");
  node.SetParent(&other, true);
  looks("parent, keeping the placement");
  node.MakeRect();
  looks("layout rectangle");
  node.SetAnchoredPosition({9, -9});
  looks("rectangle's position");
  // A rectangle's position hangs on its own anchors and pivot, and on its parent's rectangle.
  node.SetAnchors({0, 0}, {1, 0.5f});
  looks("anchors");
  node.SetPivot({0, 1});
  looks("pivot");
  // From here on only the parent's rectangle changes. The node's anchors refer to it, so the
  // node's own local matrix must be worked out again although no setter is called on the node.
  other.MakeRect();
  looks("parent's rectangle");
  other.SetSizeDelta({300, 200});
  looks("parent's size");
  other.SetPivot({0.25f, 0});
  looks("parent's pivot");
  node.SetParent(&parent, false);
  looks("another parent");
  node.SetParent(nullptr, false);
  looks("no parent");
}

// Layout and plain nodes, turned, scaled and anchored in their parents' rectangles, in a short tree and one deeper
// than a walk from the root keeps: a world point taken into the deepest node's plane and back is where it was.
TEST_F(SceneTest, WorldToLocalUndoesEveryStepDownADeepTree) {
  for (const int depth : {6, 70}) {
    Node& root = scene.CreateRoot("Root" + std::to_string(depth));
    root.MakeRect();
    root.SetSizeDelta({1080, 1920});
    root.SetLocalPosition({540, 960, 0});
    Node* at = &root;
    for (int i = 0; i < depth; ++i) {
      Node& child = at->AddChild("N" + std::to_string(i));
      // Two nodes in three become rectangles, so the way down mixes both kinds and crosses from
      // one to the other in both directions.
      if (i % 3 != 2) {
        child.MakeRect();
        child.SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f + 0.01f * float(i % 5)});
        child.SetPivot({0.3f, 0.6f});
        child.SetSizeDelta({-4, 6});
      }
      // Set after the anchors, pivot and size, since changing those moves a rectangle.
      child.SetLocalPosition({3.0f + float(i % 4), -2.0f, 0.5f});
      child.SetLocalRotation(glm::angleAxis(glm::radians(7.0f), glm::vec3(0, 0, 1)));
      // The scales alternate around 1, so even 70 levels shrink x only slightly and the tolerance
      // stays meaningful. Uneven scales under turned parents also build up shear, which a single
      // position, rotation and scale could not express.
      child.SetLocalScale({i % 2 ? 1.02f : 0.98f, 1.0f, 1.0f});
      at = &child;
    }
    const glm::vec3 point{100, 250, 0};
    const glm::vec3 back = at->LocalToWorld(at->WorldToLocal(point));
    EXPECT_NEAR(back.x, point.x, 0.05) << depth;
    EXPECT_NEAR(back.y, point.y, 0.05) << depth;
    // A node's own world position must come back as the origin of its local space.
    const glm::vec3 origin = at->WorldToLocal(at->WorldPosition());
    EXPECT_NEAR(glm::length(origin), 0, 0.05) << depth;
    // Points carried together come out as each does alone, to the bit.
    std::array<glm::vec3, 3> together{point, at->WorldPosition(), glm::vec3(-40, 7, 1)};
    // This overload converts the points in place, so the array holds local points afterwards.
    at->WorldToLocal(together);
    EXPECT_EQ(together[0], at->WorldToLocal(point)) << depth;
    EXPECT_EQ(together[1], origin) << depth;
    EXPECT_EQ(together[2], at->WorldToLocal({-40, 7, 1})) << depth;
  }
}

TEST_F(SceneTest, RectFollowsAnchorsInTheParentRectangle) {
  Node& canvas = scene.CreateRoot("Canvas");
  canvas.MakeRect();
  canvas.SetSizeDelta({1080, 1920});
  canvas.SetLocalPosition({540, 960, 0});
  Node& header = canvas.AddChild("Header");
  header.MakeRect();
  header.SetAnchors({0, 1}, {1, 1});
  header.SetPivot({0.5f, 1});
  header.SetSizeDelta({0, 200});
  header.SetAnchoredPosition({0, 0});
  // The size is the anchored span of the parent plus the size delta: 1080 * (1 - 0) + 0 wide and
  // 1920 * (1 - 1) + 200 high.
  EXPECT_EQ(header.Size(), glm::vec2(1080, 200));
  // The canvas is centred on y 960 and 1920 high, so its top edge is at 1920. The header's pivot
  // lies on its own top edge and therefore lands exactly there.
  EXPECT_NEAR(header.WorldPosition().y, 1920, 1e-3);
  EXPECT_NEAR(header.WorldPosition().x, 540, 1e-3);
}

TEST_F(SceneTest, RectanglesFollowEveryChangeAboveThemOnceMeasured) {
  // Three levels of stretched rectangles under a plain node: each is measured first, then changed from above.
  Node& canvas = scene.CreateRoot("Canvas");
  canvas.MakeRect();
  canvas.SetSizeDelta({1000, 2000});
  Node& plain = canvas.AddChild("Plain");
  Node& panel = plain.AddChild("Panel");
  panel.MakeRect();
  panel.SetAnchors({0, 0}, {1, 1});
  panel.SetSizeDelta({-10, -20});
  Node& leaf = panel.AddChild("Leaf");
  leaf.MakeRect();
  leaf.SetAnchors({0, 0}, {0.5f, 1});
  leaf.SetSizeDelta({0, 0});
  // The panel is left with its delta alone, (-10, -20), and the leaf takes half its width and its
  // full height. Negative sizes are passed on and not clamped to 0.
  EXPECT_EQ(leaf.Size(), glm::vec2(-5, -20));  // a plain parent has no size

  plain.MakeRect();
  plain.Stretch();
  // Once stretched, the plain node measures 1000 by 2000, the panel 990 by 1980, and the leaf half
  // that width.
  EXPECT_EQ(leaf.Size(), glm::vec2(495, 1980));
  canvas.SetSizeDelta({2000, 1000});
  EXPECT_EQ(leaf.Size(), glm::vec2(995, 980));
  EXPECT_EQ(leaf.LocalRect().min, glm::vec2(-497.5f, -490));
  plain.SetAnchors({0, 0}, {0.5f, 0.5f});
  // The plain node now covers half of the canvas each way, 1000 by 500; the panel's delta leaves
  // 990 by 480.
  EXPECT_EQ(leaf.Size(), glm::vec2(495, 480));
  panel.SetSizeDelta({0, 0});
  EXPECT_EQ(leaf.Size(), glm::vec2(500, 500));

  Node& other = scene.CreateRoot("Other");
  other.MakeRect();
  other.SetSizeDelta({300, 300});
  panel.SetParent(&other, false);
  EXPECT_EQ(leaf.Size(), glm::vec2(150, 300));
  // The panel spans x -150 to 150 around the other root, and the leaf fills its left half, whose
  // centre is at -75.
  EXPECT_NEAR(leaf.WorldPosition().x, -75, 1e-3);
  panel.SetParent(nullptr, false);
  // Without a parent the anchors span nothing, so only the deltas count, and both are 0.
  EXPECT_EQ(leaf.Size(), glm::vec2(0, 0));
  auto detached = Node::CreateDetached(scene, "Detached");
  detached->MakeRect();
  detached->SetAnchors({0, 0}, {1, 1});
  detached->SetSizeDelta({40, 40});
  // Taken before the pointer is moved away; the node itself stays where it is in memory when it is
  // adopted.
  Node& box = *detached;
  EXPECT_EQ(box.Size(), glm::vec2(40, 40));
  other.Adopt(std::move(detached));
  // The anchors now span the new parent's 300, and the delta of 40 is added to it.
  EXPECT_EQ(box.Size(), glm::vec2(340, 340));
}

TEST_F(SceneTest, EulerAnglesReadBackInZeroTo360) {
  Node& n = scene.CreateRoot("N");
  n.SetLocalEulerAngles({0, 0, -90});
  // Angles are read back from 0 up, so -90 comes out as 270; code that compares angles cannot
  // expect to get a negative one back.
  EXPECT_NEAR(n.localEulerAngles().z, 270, 1e-3);
  n.SetLocalEulerAngles({30, 40, 50});
  const glm::vec3 e = n.localEulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 40, 1e-3);
  EXPECT_NEAR(e.z, 50, 1e-3);
}

TEST_F(SceneTest, FindByPathTagAndType) {
  Node& root = scene.CreateRoot("Canvas");
  Node& panel = root.AddChild("Panel");
  Node& ok = panel.AddChild("Ok");
  ok.SetTag("Button");
  ok.Add<Recorder>();
  // A path starts with the root's own name.
  EXPECT_EQ(scene.Find("Canvas/Panel/Ok"), &ok);
  EXPECT_EQ(scene.FindWithTag("Button"), &ok);
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(), ok.Get<Recorder>());
  panel.SetActive(false);
  // With the panel off, the button below it is inactive too and a search by tag passes over it;
  // the true argument below makes the search by type include inactive nodes.
  EXPECT_EQ(scene.FindWithTag("Button"), nullptr);
  EXPECT_NE(scene.FindObjectOfType<Recorder>(true), nullptr);
}

}  // namespace
}  // namespace tessarel
