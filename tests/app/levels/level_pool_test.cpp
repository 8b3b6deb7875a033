/*
 * Tests the level pool alone, without the level manager: finding a template, falling back,
 * retrying, removing and reusing instances. A load goes from the template lookup to building an
 * instance under the level root, and ends in a loaded or a failed event that the fixture collects
 * by key. This takes several frames, so tests run frames before they look, or act in between to
 * catch a load half done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/temp_folder.h"
#include "levels_fixture.h"

namespace tessarel {
namespace {

class LevelPoolTest : public testing::LevelsTest {
 protected:
  LevelPoolTest() {
    // The events are shared beyond this fixture, so both subscriptions hang on the token and lapse
    // with it.
    LevelPool::OnLevelLoaded().Add(Callback<const std::string&>(
        std::weak_ptr<const void>(life_), [this](const std::string& key) { loaded.push_back(key); }));
    LevelPool::OnLevelLoadFailed().Add(Callback<const std::string&>(
        std::weak_ptr<const void>(life_), [this](const std::string& key) { failed.push_back(key); }));
  }

  std::shared_ptr<char> life_ = std::make_shared<char>();
  LevelPool pool{[this] { return &levelRoot; }};
  std::vector<std::string> loaded, failed;
};

TEST_F(LevelPoolTest, AMissingQuestionFallsBackToTheDefaultThenToDemo) {
  // The arguments are the level's key, the wanted question and the default. 999 has no template,
  // so 77 is built, and LevelQuestion records what is really played.
  pool.LoadLevel("3", "999", "77", false);
  EXPECT_TRUE(pool.IsCached("3")) << "loading counts as cached";
  Frames(3);
  EXPECT_EQ(loaded, std::vector<std::string>{"3"});
  EXPECT_EQ(pool.LevelQuestion().at("3"), "77");
  Node* instance = pool.InstanceOf("3");
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->name(), "Level77");
  EXPECT_FALSE(instance->activeSelf()) << "loaded inactive, for the level manager to activate";
  EXPECT_EQ(LinesWith("999 not found, loading 77").size(), 1u);

  // Level 4 fails on both 998 and its default 997 before it reaches Demo, while Movie_3 goes from
  // 996 straight to Demo.
  pool.LoadLevel("4", "998", "997", false);
  pool.LoadLevel("Movie_3", "996", "", false);
  Frames(5);
  EXPECT_EQ(pool.LevelQuestion().at("4"), "Demo");
  EXPECT_EQ(pool.LevelQuestion().at("Movie_3"), "Demo");
  EXPECT_EQ(LinesWith("997 not found, loading Demo").size(), 1u);
  EXPECT_EQ(LinesWith("996 not found, loading Demo").size(), 1u);
}

TEST_F(LevelPoolTest, AKeyIsLoadedOnceAndRemovedOnce) {
  pool.LoadLevel("1", "77", "", false);
  // The second call comes while the first load is running, and a third comes after it has
  // finished. Both are refused with the same message, and the loaded event is raised once.
  pool.LoadLevel("1", "77", "", false);
  EXPECT_EQ(LinesWith("Level is already being loaded.").size(), 1u);
  Frames(3);
  pool.LoadLevel("1", "77", "", false);
  EXPECT_EQ(LinesWith("Level is already being loaded.").size(), 2u);
  EXPECT_EQ(loaded.size(), 1u);

  pool.RemoveLevel("2");
  EXPECT_EQ(LinesWith("Level 2 already removed.").size(), 1u);
}

TEST_F(LevelPoolTest, RemovingReleasesInstancesButKeepsTheReusableOnes) {
  pool.LoadLevel("1", "77", "", false);
  pool.LoadLevel("2", "505", "", false);
  pool.LoadLevel("3", "78", "", false);
  Frames(3);
  // Refs only watch the nodes, so the test can see when the pool lets go of them.
  Ref<Node> level77 = pool.InstanceOf("1");
  Ref<Node> level505 = pool.InstanceOf("2");
  ASSERT_TRUE(level77 && level505);

  // Dropped during a frame, as a tap drops it.
  scene.routines().Start([](LevelPool& levels) -> Routine {
    // The pool is passed as an argument because a captured reference would be lost with the
    // temporary lambda, before the routine resumes.
    co_await NextFrame();
    levels.RemoveExcept("3");
  }(pool));
  Frames(1);
  EXPECT_FALSE(pool.IsCached("1"));
  EXPECT_FALSE(pool.IsCached("2"));
  EXPECT_TRUE(pool.IsCached("3"));
  ASSERT_TRUE(level77) << "not torn down on the frame that drops it";
  EXPECT_FALSE(level77->activeSelf()) << "but hidden at once";
  Frames(1);
  EXPECT_FALSE(level77) << "released on the next";
  ASSERT_TRUE(level505) << "kept for reuse";
  EXPECT_EQ(pool.KeptInstance("505"), level505.Get());

  // A new key asks for the kept question 505, so the pool hands out the waiting instance and
  // builds no second one.
  pool.LoadLevel("9", "505", "", false);
  Frames(3);
  EXPECT_EQ(pool.InstanceOf("9"), level505.Get()) << "the same instance comes back";
  pool.RemoveAll();
  EXPECT_FALSE(pool.IsCached("3"));
  EXPECT_FALSE(pool.IsCached("9"));
}

TEST_F(LevelPoolTest, ATemplateThatNeverBuildsIsGivenUpAfterEightTriesAndDropped) {
  pool.LoadLevel("5", "6000", "", false);
  // Progress is logged at the third and the seventh failure, not at each one, and giving up raises
  // a single failed event.
  Frames(60);
  EXPECT_EQ(LinesWith("levelInstance failed to load for 5 and 6000 for 3 times..").size(), 1u);
  EXPECT_EQ(LinesWith("levelInstance failed to load for 5 and 6000 for 7 times..").size(), 1u);
  EXPECT_EQ(failed, std::vector<std::string>{"5"});
  EXPECT_FALSE(pool.IsCached("5")) << "so a later load may try again";
  // Giving up has dropped the key, so this load is not refused as a duplicate.
  pool.LoadLevel("5", "77", "", false);
  EXPECT_TRUE(LinesWith("Level is already being loaded.").empty());
}

TEST_F(LevelPoolTest, WithoutDemoALevelIsDroppedAndTheMissingDemoLoggedOnce) {
  // The only path pattern leads to a folder without templates, so even the Demo fallback is not
  // found.
  AssetStore noDemo{scene, library, {"nodemo/{key}/level"}};
  AssetStore::SetInstance(&noDemo);
  pool.LoadLevel("5", "999", "", false);
  pool.LoadLevel("6", "998", "", false);
  Frames(6);
  EXPECT_EQ(failed, (std::vector<std::string>{"5", "6"}));
  // Both levels reach the missing Demo, but the message appears once.
  EXPECT_EQ(LinesWith("Demo not found").size(), 1u);
  EXPECT_TRUE(loaded.empty());
  AssetStore::SetInstance(&store);
}

TEST_F(LevelPoolTest, ALoadThatCompletesAfterItsKeyWasRemovedIsReleased) {
  pool.LoadLevel("1", "77", "", false);
  Frames(1);  // the template is found; its instance is on its way
  // The key goes while the instance is still being built. When it arrives it must be released
  // unannounced, or it would stay under the root with no key to remove it by.
  pool.RemoveLevel("1");
  Frames(3);
  EXPECT_FALSE(pool.IsCached("1"));
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(levelRoot.ChildCount(), 0u) << "no ghost level left under the root";
}

TEST_F(LevelPoolTest, ALevelsTemplateIsReadWhenItsLoadStartsAndBuiltFromWhatWasRead) {
  const testing::TempFolder content;
  const auto write = [&](const std::string& child) {
    std::filesystem::create_directories(content.path() / "levels/8");
    std::ofstream(content.path() / "levels/8/level.yaml") << "children:\n  - " << child << ": {}\n";
  };
  TemplateLibrary levels(content.path());
  AssetStore levelStore{scene, levels};
  AssetStore::SetInstance(&levelStore);
  write("AsReadAtTheStart");
  pool.LoadLevel("8", "8", "", false);
  // The file changes right after LoadLevel and before any frame, so the old child name shows that
  // the template was read inside that call.
  write("AsEditedAfter");
  Frames(3);
  Node* instance = pool.InstanceOf("8");
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance->Find("AsReadAtTheStart"), nullptr);
  // The pool belongs to the fixture and outlives the local store and library, so it is emptied
  // while they still exist.
  pool.RemoveAll();
  AssetStore::SetInstance(&store);
}

}  // namespace
}  // namespace tessarel
