/*
 * Exercises an asset store that finds level templates by key and builds them under a parent node.
 * Requests only queue work: the completion comes on a later frame, so the helpers issue a request,
 * run one frame and hand back what arrived. The delayed releases go through the store set as the
 * static instance, and their waits advance with the frames a test runs.
 */
#include "core/assets/asset_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/assets/asset_store_extensions.h"
#include "core/log_capture.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "engine/templates/template_library.h"
#include "fixtures_folder.h"

namespace tessarel {
namespace {

// Members are built in declaration order and destroyed in reverse, so the store, which is given
// the scene and the library, goes before both of them.
class AssetStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock().Reset();
    AssetStore::SetInstance(&store);
  }
  // Runs before the members are destroyed, so the static instance never points at a dead store.
  void TearDown() override { AssetStore::SetInstance(nullptr); }

  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      scene.Update(dt);
      scene.EndFrame();
    }
  }

  // No value means the completion did not come, while an empty list means it came and the key is
  // unknown. The completion writes to a local variable, so it has to arrive within the one frame
  // run here.
  std::optional<std::vector<std::string>> Locations(const std::string& key) {
    std::optional<std::vector<std::string>> found;
    store.LoadResourceLocations(key, [&](const std::vector<std::string>& locations) { found = locations; });
    Frames(1);
    return found;
  }

  // Instantiates under the root and returns the completion: none while it has not come, then the instance or null.
  std::optional<Node*> Instantiate(const std::string& key) {
    std::optional<Node*> result;
    store.InstantiateAsync(key, root, [&](Node* instance) { result = instance; });
    EXPECT_FALSE(result) << "completions come on a later frame";
    Frames(1);
    return result;
  }

  testing::LogCapture log;
  Scene scene;
  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/assets"};
  AssetStore store{scene, library};
  Node& root = scene.CreateRoot("LevelRoot");
};

TEST_F(AssetStoreTest, LooksUpKeysOnALaterFrame) {
  EXPECT_EQ(Locations("505"), (std::vector<std::string>{"levels/505/level"}));
  EXPECT_EQ(Locations("Demo"), (std::vector<std::string>{"levels/Demo/level"}));
  EXPECT_EQ(Locations("506"), std::vector<std::string>{});
}

TEST_F(AssetStoreTest, KeysThatCouldLeaveTheLevelsFolderAreUnknown) {
  // "505/../505" would lead back to an existing level if the path were resolved, yet it is refused
  // like the others: the key itself is judged, not where it ends up.
  for (const std::string key : {"../secret", "..", "505/../505", "", "a b"}) {
    EXPECT_EQ(Locations(key), std::vector<std::string>{}) << key;
  }
  // An optional holding null differs from an empty one: the completion did come, and it brought no
  // instance.
  EXPECT_EQ(Instantiate("../secret"), std::optional<Node*>(nullptr));
}

TEST_F(AssetStoreTest, InstantiatesUnderTheParentInItsSpace) {
  const std::optional<Node*> instance = Instantiate("505");
  // Checks both layers, that the completion came and that it brought a node, before the double
  // dereference.
  ASSERT_TRUE(instance && *instance);
  Node& level = **instance;
  EXPECT_EQ(level.name(), "Level505");
  EXPECT_EQ(level.parent(), &root);
  EXPECT_EQ(glm::vec2(level.localPosition()), glm::vec2(10, 20));
  EXPECT_NE(level.Find("Board"), nullptr);
  EXPECT_TRUE(store.Owns(level));
}

TEST_F(AssetStoreTest, MissingOrBrokenTemplatesAndGoneParentsGiveNone) {
  EXPECT_EQ(Instantiate("506"), std::optional<Node*>(nullptr));
  // 506 has no template, while 77 is found but fails to build. Both give null, only the second is
  // checked for a log line, and neither may leave a node under the root.
  EXPECT_EQ(Instantiate("77"), std::optional<Node*>(nullptr));
  EXPECT_TRUE(log.Contains("\"77\" could not be built"));
  EXPECT_EQ(root.ChildCount(), 0u);

  Node& doomed = root.AddChild("Doomed");
  std::optional<Node*> result;
  store.InstantiateAsync("505", doomed, [&](Node* instance) { result = instance; });
  // The parent goes after the request but before the frame that would complete it. The callback
  // must still come, with null.
  doomed.Destroy();
  Frames(2);
  EXPECT_EQ(result, std::optional<Node*>(nullptr));
}

TEST_F(AssetStoreTest, ReleaseTellsWhetherTheInstanceWasItsOwn) {
  Node* level = *Instantiate("505");
  Node& stranger = root.AddChild("Stranger");
  EXPECT_FALSE(store.ReleaseInstance(stranger));
  EXPECT_TRUE(store.ReleaseInstance(*level));
  // Refused at once, without a frame in between, so ownership ends with the first release and not
  // when the node disappears.
  EXPECT_FALSE(store.ReleaseInstance(*level)) << "released once only";
  Ref<Node> levelRef(level);
  Frames(1);
  EXPECT_FALSE(levelRef);
  // The one child left is the stranger, which the refused release did not touch.
  EXPECT_EQ(root.ChildCount(), 1u);
}

TEST_F(AssetStoreTest, CompletionsEndWithTheirOwnerOrTheStore) {
  int calls = 0;
  {
    // The only strong reference ends with this block, before any frame runs. The store must not
    // keep the owner alive, or the completion would still come.
    auto owner = std::make_shared<int>(0);
    store.InstantiateAsync(
        "505", root, [&](Node*) { ++calls; }, owner);
  }
  {
    // Destroyed with its request still pending; the frames run later must not call back on its
    // behalf.
    AssetStore shortLived(scene, library);
    shortLived.LoadResourceLocations("505", [&](const std::vector<std::string>&) { ++calls; });
  }
  Frames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(root.ChildCount(), 0u) << "nothing is built for an owner that is gone";
}

TEST_F(AssetStoreTest, ReleaseWithDelayWaitsInGameTime) {
  Node* level = *Instantiate("505");
  Ref<Node> ref(level);
  AssetStoreExtensions::ReleaseWithDelay(level, 0.5f);
  // At 0.4 s the 0.5 s wait is still running; two more frames reach 0.6 s and the node is gone.
  Frames(4);
  EXPECT_TRUE(ref);
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(AssetStoreTest, DisableAndReleaseDeactivatesCallsBackThenReleases) {
  Node* level = *Instantiate("505");
  Ref<Node> ref(level);
  int called = 0;
  AssetStoreExtensions::DisableAndReleaseWithDelay(level, 0.25f, 0.25f, [&] {
    ++called;
    EXPECT_FALSE(ref->activeSelf()) << "the callback comes right after deactivating";
  });
  // The steps fall at 0.2, 0.4 and 0.7 s: still active, then deactivated but alive, then released
  // once both quarter-second waits are over.
  Frames(2);
  EXPECT_TRUE(ref->activeSelf());
  Frames(2);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->activeSelf());
  EXPECT_EQ(called, 1);
  Frames(3);
  EXPECT_FALSE(ref);
}

TEST_F(AssetStoreTest, ObjectDestroyedDuringTheFirstWaitIsNotReleasedNorCalledBack) {
  Node* level = *Instantiate("505");
  int called = 0;
  AssetStoreExtensions::DisableAndReleaseWithDelay(level, 0.25f, 0.25f, [&] { ++called; });
  // The form without a callback is started on the same node, so both must cope with its
  // destruction.
  AssetStoreExtensions::DisableAndReleaseWithDelay(level, 0.25f, 0.25f);
  level->Destroy();
  // Covers 0.8 s, more than the two waits together, so a late release or callback would have shown
  // itself by now.
  Frames(8);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(log.Count(LogSeverity::Error) + log.Count(LogSeverity::Exception), 0);
}

TEST_F(AssetStoreTest, AFailedReleaseIsLoggedWithItsMessage) {
  Node* level = *Instantiate("505");
  Ref<Node> ref(level);
  // Taking the instance away makes the release fail when its delay ends. The failure surfaces as a
  // log line, and the node stays.
  AssetStore::SetInstance(nullptr);
  AssetStoreExtensions::ReleaseWithDelay(level, 0.1f);
  Frames(3);
  EXPECT_TRUE(ref) << "nothing was released";
  EXPECT_TRUE(log.Contains("Releasing an instance to the asset store failed: No asset store is set"));
  AssetStoreExtensions::ReleaseWithDelay(nullptr, 0.1f);  // nothing to do for no object
}

}  // namespace
}  // namespace tessarel
