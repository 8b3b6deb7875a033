// The map's records: piece geometry, gift and wheel levels with their claims, and the drawing of a gift.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/log_capture.h"
#include "core/runtime/app_storage.h"
#include "engine/storage/preferences.h"
#include "meta/map/map_characters_config.h"
#include "meta/map/map_config.h"
#include "meta/map/map_gifts_config.h"

namespace tessarel {
namespace {

// Describes 18 pieces with four shapes: 15 levels on the first piece and 20 on each of the others.
// The ratios are heights in percent of the map's width.
void Fill(MapConfig& map) {
  map.mapRatios = {200, 300, 250, 400};
  map.mapLevelCounts.assign(18, 20);
  map.mapLevelCounts[0] = 15;
}

TEST(MapConfig, PiecesStackUpwardsAndCycleTheirLastShapes) {
  MapConfig map;
  Fill(map);
  // Initialize fills the heights and first levels read below and also makes this map the shared
  // instance.
  const auto geometry = map.Initialize(1080, 1700);
  EXPECT_EQ(geometry.totalMapCount, 18);
  EXPECT_EQ(MapConfig::Instance(), &map);
  EXPECT_TRUE(MapConfig::IsReady());
  // Piece 0 has its own shape; pieces 1..17 cycle through shapes 1, 2, 3.
  const int shapes[] = {0, 1, 2, 3, 1, 2, 3, 1};
  // After piece 0 the shape is 1 + (i - 1) % 3, so piece 4 is back at shape 1.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(map.ShapeOfPiece(i), shapes[i]) << i;
  // One percent of the width of 1080 is 10.8, so a ratio of 200 gives a height of 2160.
  EXPECT_FLOAT_EQ(map.MapHeights[0], 10.8f * 200);
  EXPECT_FLOAT_EQ(map.MapHeights[4], 10.8f * 300);
  // The running height includes the piece itself: (200 + 300) * 10.8 = 5400 for piece 1. The entry
  // of the last piece is therefore the height of the whole map.
  EXPECT_FLOAT_EQ(map.CumulativeMapHeights[1], 10.8f * 500);
  EXPECT_FLOAT_EQ(geometry.height, map.CumulativeMapHeights[17]);
  EXPECT_EQ(map.MapMinLevels[0], 1);
  // Each first level is the previous one plus that piece's level count: 1 + 15 = 16, then 16 + 20
  // = 36.
  EXPECT_EQ(map.MapMinLevels[1], 16);
  EXPECT_EQ(map.MapMinLevels[2], 36);
}

TEST(MapConfig, PieceOfLevelTakesTheLastPieceAboveTheMap) {
  MapConfig map;
  Fill(map);
  map.Initialize(1080, 1700);
  EXPECT_EQ(map.PieceOfLevel(1), 0);
  EXPECT_EQ(map.PieceOfLevel(15), 0);
  EXPECT_EQ(map.PieceOfLevel(16), 1);
  // The pieces hold 15 + 17 * 20 = 355 levels, and a level beyond them falls to the last piece
  // instead of failing.
  EXPECT_EQ(map.PieceOfLevel(100000), 17);
}

TEST(MapCharactersConfig, LevelsMapFiveToACharacterAndTheLastStandsForTheRest) {
  MapCharactersConfig characters;
  characters.Characters = {{0, "a", "A"}, {1, "b", "B"}};
  // Levels count from 1, so the index is (level - 1) / 5: level 5 still belongs to character 0 and
  // level 6 begins character 1.
  EXPECT_EQ(MapCharactersConfig::CharacterIndexOfLevel(5), 0);
  EXPECT_EQ(MapCharactersConfig::CharacterIndexOfLevel(6), 1);
  EXPECT_EQ(characters.GetByIndex(1)->InfoCardKey, "B");
  // An index past the end gives the last character, while an empty list gives null, which callers
  // have to expect.
  EXPECT_EQ(characters.GetByIndex(40)->InfoCardKey, "B");
  EXPECT_EQ(MapCharactersConfig().GetByIndex(0), nullptr);
}

TEST(MapGiftsConfig, GiftAndWheelLevels) {
  // Gifts lie on levels ending in 7 and wheels on levels ending in 1, except level 1 itself.
  for (int level : {7, 17, 27, 117}) EXPECT_TRUE(MapGiftsConfig::IsGiftLevel(level)) << level;
  for (int level : {1, 6, 8, 10, 11}) EXPECT_FALSE(MapGiftsConfig::IsGiftLevel(level)) << level;
  for (int level : {11, 21, 371}) EXPECT_TRUE(MapGiftsConfig::IsLuckyWheelLevel(level)) << level;
  for (int level : {1, 10, 12}) EXPECT_FALSE(MapGiftsConfig::IsLuckyWheelLevel(level)) << level;
  // Only the newest opened level and above, unless past gifts are accessible.
  EXPECT_FALSE(MapGiftsConfig::PastLevelCheck(7, 8, false));
  EXPECT_TRUE(MapGiftsConfig::PastLevelCheck(7, 7, false));
  EXPECT_TRUE(MapGiftsConfig::PastLevelCheck(7, 8, true));
}

class MapGiftClaims : public ::testing::Test {
 protected:
  MapGiftClaims() {
    folder_ = std::filesystem::path(::testing::TempDir()) / "map-gift-claims";
    // Claims are kept on disk, so those of an earlier run would otherwise make a gift look
    // claimed.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    preferences_ = std::make_unique<Preferences>(folder_);
    AppStorage::Attach(*preferences_, folder_, AppInfo{});
  }
  // The storage is detached in the destructor body, which runs before the members are destroyed,
  // so it never refers to preferences that are already gone.
  ~MapGiftClaims() override { AppStorage::Detach(); }

  std::filesystem::path folder_;
  std::unique_ptr<Preferences> preferences_;
};

TEST_F(MapGiftClaims, ClaimsAreKeptUnderTheirOwnKeys) {
  // Gift keys pad the level to four digits and wheel keys do not. Changing either form would lose
  // the claims already stored.
  EXPECT_EQ(MapGiftsConfig::GiftClaimKey(7), "PlayerPrefKeyMapGiftsLevel0007");
  EXPECT_EQ(MapGiftsConfig::GiftClaimKey(117), "PlayerPrefKeyMapGiftsLevel0117");
  EXPECT_EQ(MapGiftsConfig::LuckyWheelClaimKey(21), "PlayerPrefKeyLuckyWheelLevel21");
  MapGiftsConfig gifts;
  EXPECT_FALSE(gifts.IsGiftClaimed(17));
  gifts.SetGiftClaimed(17);
  gifts.SetLuckyWheelClaimed(21);
  EXPECT_TRUE(gifts.IsGiftClaimed(17));
  EXPECT_FALSE(gifts.IsGiftClaimed(27));
  EXPECT_TRUE(gifts.IsLuckyWheelClaimed(21));
  EXPECT_EQ(preferences_->GetInt("PlayerPrefKeyMapGiftsLevel0017", 0), 1);
  // Anything but 1 is unclaimed.
  preferences_->SetInt("PlayerPrefKeyLuckyWheelLevel31", 2);
  EXPECT_FALSE(gifts.IsLuckyWheelClaimed(31));
}

TEST(MapGifts, ParsesTheTableAndRefusesWhatIsNotOne) {
  const auto table = MapGifts::Parse(
      R"({"Rows":[{"Min":0,"GiftIndex":[0,1]},{"Min":17,"GiftIndex":[2]}],
          "Gifts":[{"Amount":50,"GiftType":0},{"Amount":1,"GiftType":1},{"Amount":2,"GiftType":2}]})");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->Rows.size(), 2u);
  EXPECT_EQ(table->Rows[1].GiftIndex, std::vector<std::int32_t>{2});
  EXPECT_EQ(table->Gifts[2], (Gift{2, 2}));
  // Text that is not JSON, a root that is not an object and an index of the wrong type are all
  // refused as a whole, with no partly filled table returned.
  EXPECT_FALSE(MapGifts::Parse("not json"));
  EXPECT_FALSE(MapGifts::Parse("[1]"));
  EXPECT_FALSE(MapGifts::Parse(R"({"Rows":[{"Min":0,"GiftIndex":["x"]}]})"));
}

TEST(MapGifts, ARowAppliesStrictlyAboveItsMin) {
  MapGiftsConfig config;
  const MapGifts table{{{0, {0}}, {17, {1}}}, {{50, 0}, {2, 1}}};
  Gift gift;
  const auto first = [](int) { return 0; };
  // Level 17 is not above a Min of 17, so the row with Min 0 still applies; level 27 is the first
  // gift level to use the second row.
  ASSERT_TRUE(config.TryDrawGift(table, 17, gift, first));
  EXPECT_EQ(gift, (Gift{50, 0}));
  ASSERT_TRUE(config.TryDrawGift(table, 27, gift, first));
  EXPECT_EQ(gift, (Gift{2, 1}));
}

TEST(MapGifts, ABrokenTableGivesNoGiftAndSaysWhy) {
  struct Case {
    const char* name;
    MapGifts table;
    const char* log;
  };
  const Case cases[] = {
      {"no row below", {{{10, {0}}}, {{50, 0}}}, "no row below level 7"},
      {"repeated min", {{{0, {0}}, {3, {0}}, {0, {0}}}, {{50, 0}}}, "repeats the row 0"},
      {"empty index list", {{{0, {}}}, {{50, 0}}}, "lists no gift"},
      {"negative index", {{{0, {-1}}}, {{50, 0}}}, "-1 is not a gift index"},
      {"index beyond the gifts", {{{0, {3}}}, {{50, 0}}}, "3 is bigger than defined gift count."},
      {"empty table", {}, "no row below level 7"},
  };
  MapGiftsConfig config;
  for (const auto& c : cases) {
    // Each case captures its own log, so a message from an earlier case cannot satisfy a later
    // one.
    testing::LogCapture log;
    // The gift starts with values of its own to show that a failed draw resets it instead of
    // leaving the old contents.
    Gift gift{9, 9};
    EXPECT_FALSE(config.TryDrawGift(c.table, 7, gift, [](int) { return 0; })) << c.name;
    EXPECT_EQ(gift, Gift{}) << c.name;
    EXPECT_TRUE(log.Contains(c.log)) << c.name;
  }
}

TEST(MapGifts, EveryListedIndexIsDrawnInProportion) {
  MapGiftsConfig config;
  const MapGifts table{{{0, {0, 1, 1}}}, {{10, 0}, {20, 0}}};
  int drawnSecond = 0;
  for (int pick = 0; pick < 3; ++pick) {
    Gift gift;
    ASSERT_TRUE(config.TryDrawGift(table, 7, gift, [pick](int n) {
      // The draw is made over the three listed entries, not the two gifts. Entry 0 gives 10 and
      // entries 1 and 2 both give 20, so repeating an index doubles its chance.
      EXPECT_EQ(n, 3);
      return pick;
    }));
    drawnSecond += gift.Amount == 20 ? 1 : 0;
  }
  EXPECT_EQ(drawnSecond, 2);
}

}  // namespace
}  // namespace tessarel
