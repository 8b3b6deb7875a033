/*
 * Follows mounted screens from template load to unmount through the manager that mounts() returns.
 * The tests mount controllers, then compare the returned copies, the manager's table and the log
 * with what they expect. Destroying a node takes effect later: IsDestroying is true at once, and a
 * test runs a frame where it needs the object to be gone. The manager's own lookups, such as
 * IsAny, already stop finding a copy when it is unmounted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/screen_fixture.h"

namespace tessarel::testing {
namespace {

class ScreenMountTest : public ScreenTest {};

TEST_F(ScreenMountTest, AMountedCopyIsInactiveRegisteredAndCreatedWhenItsTemplateIsStoredActive) {
  auto* plain = mounts().Mount<PlainScreenController>();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->node().parent(), &uiRoot);
  EXPECT_FALSE(plain->node().activeSelf());
  EXPECT_EQ(plain->journal, (Journal{"Initialize", "AddHandlers"})) << "its hooks ran while it was briefly active";
  ASSERT_NE(plain->View()->Model(), nullptr) << "the view holds the model before it is initialised";
  EXPECT_TRUE(mounts().IsAny("PlainScreenController"));

  auto* animated = mounts().Mount<AnimatedScreenController>();
  ASSERT_NE(animated, nullptr);
  EXPECT_TRUE(animated->journal.empty()) << "stored inactive: nothing runs before the first activation";
  // The first activation runs the hooks, in the same order as they ran during mounting for the
  // template stored active.
  animated->node().SetActive(true);
  EXPECT_EQ(animated->journal, (Journal{"Initialize", "AddHandlers"}));
  EXPECT_FALSE(animated->View()->IsOpening()) << "a fresh copy is not opened";
}

TEST_F(ScreenMountTest, MountSingleReturnsTheLiveCopyAndReplacesADestroyedOne) {
  auto* first = mounts().MountSingle<PlainScreenController>();
  Node& elsewhere = uiRoot.AddChild("Popups");
  // The offset makes the two ways of re-parenting differ: keeping the local position would move
  // the screen to (100, 50, 0), while keeping the world position leaves it at the origin.
  elsewhere.SetLocalPosition({100, 50, 0});
  first->node().SetActive(true);
  auto* again = mounts().MountSingle<PlainScreenController>(elsewhere);
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->node().parent(), &elsewhere);
  EXPECT_EQ(first->node().WorldPosition(), glm::vec3(0)) << "re-parented keeping its world placement";
  EXPECT_TRUE(first->node().activeSelf()) << "left as the first caller left it";

  // The Ref turns false once the controller is gone, which proves that the next MountSingle meets
  // a dead entry and not a node still waiting to be destroyed.
  const Ref<PlainScreenController> firstRef = first;
  first->node().Destroy();
  Frames(1);
  ASSERT_FALSE(firstRef);
  auto* fresh = mounts().MountSingle<PlainScreenController>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->node().activeSelf()) << "a new copy";
  // The table pairs a key with its list of copies. One key with one copy means that the destroyed
  // entry was dropped and not kept beside the fresh one.
  ASSERT_EQ(mounts().Table().size(), 1u);
  EXPECT_EQ(mounts().Table()[0].second.size(), 1u) << "the stale entry was cleaned away";
}

TEST_F(ScreenMountTest, TheTableKeepsCopiesInMountingOrderAndFindersSkipDestroyedOnes) {
  auto* older = mounts().Mount<PlainScreenController>();
  auto* newer = mounts().Mount<PlainScreenController>();
  auto* tween = mounts().Mount<TweenScreenController>();
  EXPECT_EQ(mounts().FindFirst<PlainScreenController>(), older);
  EXPECT_EQ(mounts().FindAll<Controller<>>(), (std::vector<Controller<>*>{older, newer, tween}))
      << "a base type finds copies of every derived type";

  older->node().Destroy();
  Frames(1);
  EXPECT_TRUE(mounts().IsAny<PlainScreenController>());
  EXPECT_EQ(mounts().FindFirst<PlainScreenController>(), newer) << "no clean-up when a live copy is found";
  // The list still holds the dead `older` and the live `newer`, so a table size must not be read
  // as a count of live copies.
  EXPECT_EQ(mounts().Table()[0].second.size(), 2u);

  // Goes through both entries of the list. The dead one gives the single null-instance line
  // expected below, and the live one is still destroyed after it.
  mounts().Unmount<PlainScreenController>();
  EXPECT_FALSE(mounts().IsAny<PlainScreenController>());
  EXPECT_EQ(Messages("[BRENHOLT]").size(), 0u);
  EXPECT_EQ(LinesWith("Object reference is not set to an instance of an object: instance is null").size(), 1u)
      << "the copy destroyed outside the manager";
  EXPECT_TRUE(newer->node().IsDestroying());

  auto* stray = tween;
  mounts().Unmount(stray);
  mounts().Unmount(stray);  // unmounted twice in one frame, as a head switch does: harmless
  EXPECT_FALSE(mounts().IsAny());
  Frames(1);
  EXPECT_EQ(mounts().FindAll<Controller<>>().size(), 0u);
}

TEST_F(ScreenMountTest, AControllerInNoListIsStillDestroyed) {
  auto* plain = mounts().Mount<PlainScreenController>();
  mounts().Unmount(plain);
  Frames(1);
  auto* loose = mounts().Mount<PlainScreenController>();
  // Empties the list for the type, `loose` included, so the next call gets a controller that the
  // table no longer holds.
  mounts().Unmount<PlainScreenController>();
  mounts().Unmount(loose);
  EXPECT_TRUE(loose->node().IsDestroying());
}

TEST_F(ScreenMountTest, FailuresAreLoggedAndMountNothing) {
  EXPECT_EQ(mounts().Mount<MissingScreenController>(), nullptr);
  EXPECT_EQ(Messages("[BRENHOLT]"),
            (std::vector<std::string>{"[BRENHOLT] MissingScreenController cannot not be loaded."}));
  EXPECT_FALSE(mounts().Loader().Load<PlainScreenController>("NotAScreen")) << "a template without a T is none";
  EXPECT_FALSE(mounts().IsAny());

  // The source given to this loader ignores its callback, so no template ever arrives. A
  // synchronous Load has to throw instead of waiting for one.
  AssetStoreUiLoader store([](const std::string&, const UiTemplateCallback&) {});
  IUiLoader& loader = store;
  EXPECT_THROW(loader.Load<PlainScreenController>(), std::logic_error);
}

TEST_F(ScreenMountTest, ABrokenTemplateFromTheAssetStoreIsAMissingOne) {
  // Answers inside the request with a template that cannot be used. The failure has to end as a
  // log line: an exception would pass through MountAsync to the caller.
  mounts().SetLoader(std::make_unique<AssetStoreUiLoader>(
      [this](const std::string&, const UiTemplateCallback& onLoad) { onLoad(UiTemplate(library, "screens/Broken")); }));
  bool called = false;
  EXPECT_NO_THROW(mounts().MountAsync<PlainScreenController>([&](PlainScreenController*) { called = true; }));
  Frames(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(LinesWith("PlainScreenController cannot not be loaded.").size(), 1u);
  EXPECT_FALSE(mounts().IsAny());
}

TEST_F(ScreenMountTest, WithoutAUiRootMountingFailsWithTheMissingReference) {
  // Takes away the tag that the fixture set, so the search for a default root finds nothing. The
  // table is checked afterwards to see that the throw left no half-mounted entry.
  uiRoot.SetTag("Untagged");
  try {
    mounts().Mount<PlainScreenController>();
    FAIL() << "expected a missing reference";
  } catch (const MissingReferenceError& error) {
    EXPECT_STREQ(error.what(),
                 "Default root is not assigned in Brenholt and cannot find an object with \"UIRoot\" tag.");
  }
  EXPECT_FALSE(mounts().IsAny());
}

TEST_F(ScreenMountTest, AsynchronousMountsArriveOnALaterFrame) {
  std::vector<PlainScreenController*> arrived;
  mounts().MountSingleAsync<PlainScreenController>([&](PlainScreenController* c) { arrived.push_back(c); });
  EXPECT_TRUE(arrived.empty());
  EXPECT_FALSE(mounts().IsAny());
  Frames(2);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_FALSE(arrived[0]->node().activeSelf());
  // With a live copy in the table the callback runs inside the call, so callers must be ready for
  // both timings: at once, or some frames later.
  mounts().MountSingleAsync<PlainScreenController>([&](PlainScreenController* c) { arrived.push_back(c); });
  ASSERT_EQ(arrived.size(), 2u) << "an existing copy is handed over at once";
  EXPECT_EQ(arrived[1], arrived[0]);

  bool called = false;
  // On failure the callback is not called at all, not even with null, so code that waits for it
  // gets no sign except the log.
  mounts().MountAsync<MissingScreenController>([&](MissingScreenController*) { called = true; });
  Frames(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(LinesWith("MissingScreenController cannot not be loaded.").size(), 1u);
}

TEST_F(ScreenMountTest, ClosingWithUnmountDestroysAtOnceUnlessTheViewIsOpen) {
  auto& opening = MountAndOpen<LerpScreenController>();
  ASSERT_TRUE(opening.View()->IsOpening());
  opening.View()->WatchEvents();
  opening.SetToUnmountOnClose = true;
  opening.Close();
  EXPECT_TRUE(opening.node().IsDestroying()) << "still opening: unmounted at once";
  EXPECT_FALSE(Has(opening.View()->journal, "CloseBegin")) << "no close transition runs";
  EXPECT_FALSE(mounts().IsAny<LerpScreenController>());
  Frames(1);

  auto& open = MountAndOpen<PlainScreenController>();
  ASSERT_TRUE(open.View()->IsOpen());
  std::vector<std::string> order;
  // Added before Close, so it runs ahead of the unmount and still finds the screen in the table,
  // which records "earlier". Had the unmount come first, IsAny would be false and the entry
  // "late".
  open.View()->OnCloseEnd.Add(open.LifeToken(), [&] { order.push_back(mounts().IsAny() ? "earlier" : "late"); });
  open.SetToUnmountOnClose = true;
  open.Close();
  EXPECT_EQ(order, (std::vector<std::string>{"earlier"})) << "unmounted after the callbacks added before";
  EXPECT_TRUE(open.node().IsDestroying());
  EXPECT_FALSE(mounts().IsAny());
}

TEST_F(ScreenMountTest, CloseReachesAScreenWhoseCreationHookNeverRan) {
  auto* game = mounts().Mount<AnimatedScreenController>();
  // The template is stored inactive and the copy is never activated, so neither Initialize nor
  // AddHandlers has run. Close must still unmount it, and the second Close must log no error.
  game->SetToUnmountOnClose = true;
  game->Close();
  game->Close();
  EXPECT_TRUE(game->journal.empty());
  EXPECT_TRUE(game->node().IsDestroying());
  EXPECT_EQ(Count(LogSeverity::Error), 0);
  Frames(1);
}

}  // namespace
}  // namespace tessarel::testing
