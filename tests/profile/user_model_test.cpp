/*
 * Checks how a player profile is written to JSON, read back, merged with a fetched copy, watched
 * for changes and converted from older records. The tests build profiles with User, hand one to a
 * ReactiveUser as the current state and pass another to MergeUser as the fetched one. Numbers then
 * reduces the resulting level lists to plain level numbers, so that order and membership can be
 * compared in one step. Level and chapter lists are shared pointers to vectors, which is why they
 * are dereferenced here and why replacing one counts as a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "profile/models/reactive_user.h"

namespace tessarel {
namespace {

std::vector<std::int32_t> Numbers(const LevelList& levels) {
  std::vector<std::int32_t> numbers;
  for (const Level& level : *levels) numbers.push_back(level.LN);
  return numbers;
}

// Fields not given here keep the values of a new profile, such as 50 coins, and the tests below
// rely on that.
UserModelPtr User(std::int32_t opened, std::vector<Level> passed = {}, std::vector<Level> skipped = {}) {
  auto user = std::make_shared<UserModel>("player");
  user->OpenedLevel = opened;
  user->PassedLevels = MakeLevelList(std::move(passed));
  user->SkippedLevels = MakeLevelList(std::move(skipped));
  return user;
}

class UserModelTest : public testing::CoreTest {};

TEST_F(UserModelTest, JsonKeepsFieldOrderAndReadsBack) {
  UserModel user("abc");
  // The third number of the level, 7, does not appear in the expected JSON: only LN and LQ are
  // written.
  user.PassedLevels = MakeLevelList({{1, 212, 7}});
  user.BonusProgress = MakeChapterList({BonusChapter(BonusCategory::Movie, 3)});
  const std::string json = user.ToJson();
  EXPECT_EQ(json, R"({"UserId":"abc","Coin":50,"Hint":0,"Skip":0,"LuckyWheel":0,"LevelIndex":1,"OpenedLevel":1,)"
                  R"("LastRewardTime":"","LastDailyReward":0,"PassedLevels":[{"LN":1,"LQ":212}],"SkippedLevels":[],)"
                  R"("BonusProgress":[{"Chapter":"Movie","OpenedLevel":3}]})");
  const auto back = UserModel::FromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), json);
}

TEST_F(UserModelTest, UnreadableCopiesAreRefused) {
  // One unreadable field refuses the whole copy. 4294967296 is 2^32, one more than 32 bits can
  // hold. 2147483647 does fit a signed 32-bit integer and is refused as an opened level all the
  // same.
  for (const char* text : {"not json", "[]", R"({"Coin":"many"})", R"({"Coin":4294967296})",
                           R"({"OpenedLevel":2147483647})", R"({"PassedLevels":[1,2]})"}) {
    EXPECT_FALSE(UserModel::FromJson(text)) << text;
  }
  const auto sparse = UserModel::FromJson(R"({"UserId":"x","Hint":2})");
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->Coin, 50) << "missing keys take the values of a new profile";
}

TEST_F(UserModelTest, MergeRebuildsLevelsBelowTheOpenedOne) {
  auto model = ReactiveUser::Make();
  model->InitializeUser(User(4, {{1, 11, 0}, {2, 12, 0}}));
  // The larger opened level, 10, wins, and each level from 1 to 9 must then be in one of the two
  // lists. Levels 1 and 2 were passed, so 3 to 9 become skipped, even those neither copy mentions.
  // Index 2 is level 5, which keeps its LQ of 55, while level 3 is made up with 0.
  const auto merged = model->MergeUser(User(10, {}, {{5, 55, 0}}));
  EXPECT_EQ(merged->OpenedLevel, 10);
  EXPECT_EQ(Numbers(merged->PassedLevels), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Numbers(merged->SkippedLevels), (std::vector<std::int32_t>{3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ((*merged->SkippedLevels)[2].LQ, 55);
  EXPECT_EQ((*merged->SkippedLevels)[0].LQ, 0);
}

TEST_F(UserModelTest, MergeKeepsTheLargerGoodsTheFetchedPositionAndEveryChapter) {
  auto model = ReactiveUser::Make();
  // Level 5 equals the opened level, so it lies outside the range that is rebuilt and must be
  // carried over on its own. Levels 2 to 4 are in no list and do not show up as passed.
  auto current = User(5, {{1, 1, 0}, {5, 99, 0}});  // level 5 is the solved last level
  current->Coin = 120;
  current->LevelIndex = 5;
  current->LastRewardTime = "2024-03-05T14:07:09.1234567Z";
  current->LastDailyReward = 3;
  current->BonusProgress =
      MakeChapterList({BonusChapter(BonusCategory::Movie, 5), BonusChapter(BonusCategory::Logo, 1)});
  model->InitializeUser(current);
  auto fetched = User(2);
  fetched->Coin = 80;
  fetched->LevelIndex = 2;
  // A time that cannot be read must not replace a readable one, so the current reward time
  // survives the merge.
  fetched->LastRewardTime = "garbage";
  fetched->BonusProgress = MakeChapterList({BonusChapter(BonusCategory::Movie, 3)});
  const auto merged = model->MergeUser(fetched);
  EXPECT_EQ(merged->Coin, 120);
  // The position is the exception to taking the larger value: the fetched 2 replaces the current
  // 5. Coins stay at 120 against 80, and the Movie chapter stays at 5 against 3.
  EXPECT_EQ(merged->LevelIndex, 2);
  EXPECT_EQ(merged->LastDailyReward, 3);
  EXPECT_EQ(merged->LastRewardTime, current->LastRewardTime);
  EXPECT_EQ(Numbers(merged->PassedLevels), (std::vector<std::int32_t>{1, 5}));
  ASSERT_EQ(merged->BonusProgress->size(), 2u);
  EXPECT_EQ((*merged->BonusProgress)[0].OpenedLevel, 5);
  EXPECT_EQ((*merged->BonusProgress)[1].Chapter, "Logo");
}

TEST_F(UserModelTest, KeysNotifyOnlyOnChangeAndListsByIdentity) {
  auto model = ReactiveUser::Make();
  model->InitializeUser(User(1));
  int updates = 0;
  model->OnUserUpdate.Add([&] { ++updates; });
  model->Set("Coin", 50);
  EXPECT_EQ(updates, 0);
  // The new list is as empty as the old one but is another object, and that alone raises the
  // update. Coin is compared by value, so setting 50 again stayed silent.
  model->Set("PassedLevels", MakeLevelList());
  EXPECT_EQ(updates, 1);
  model->Set("Coin", 70);
  EXPECT_EQ(model->UserProfile()->Coin, 70) << "written through";
}

TEST_F(UserModelTest, LegacyRecordsConvert) {
  const auto old = Obsolete::UserProfile::FromJson(
      R"({"UserId":"old","Coin":7,"Hint":1,"Skip":2,"LevelIndex":3,"OpenedLevel":4,"PassedLevels":[{"LN":1,"LQ":9}],)"
      R"("SkippedLevels":[],"DailyLevels":[1]})");
  // A chapter is made for each key present, even at level 0, and none for absent keys: two keys
  // give two chapters. The unused DailyLevels key above does not stop the old record from being
  // read.
  const auto bonus = Obsolete::BonusProfile::FromJson(R"({"OpenedLogoTriviaLevel":2,"ChristLevel":0})");
  ASSERT_TRUE(old && bonus);
  const UserModel user(*old, &*bonus);
  EXPECT_EQ(user.UserId, "old");
  EXPECT_EQ(user.Coin, 7);
  EXPECT_EQ(user.OpenedLevel, 4);
  ASSERT_EQ(user.BonusProgress->size(), 2u);
  EXPECT_EQ((*user.BonusProgress)[0].Chapter, "Logo");
  EXPECT_EQ((*user.BonusProgress)[1].Chapter, "Christmas");
}

TEST_F(UserModelTest, DeviceIdNeedsMoreThanFourCharacters) {
  // The length is measured without the surrounding spaces: eight characters here, but only four
  // count, so the fallback is used. An id that is long enough is returned as it came, with its
  // leading space.
  EXPECT_EQ(UserModel::DeviceUniqueIdentifier("  abcd  ", "engine"), "engine");
  EXPECT_EQ(UserModel::DeviceUniqueIdentifier(" abcde", "engine"), " abcde");
}

}  // namespace
}  // namespace tessarel
