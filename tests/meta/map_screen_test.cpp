// The map screen from its shipped template: only the pieces near the window are built, a focus scrolls to a level,
// and a move between levels always ends with AfterNewLevelOpened, so the phase walk goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commerce/cross_promo_cards.h"
#include "core/config/config_assets.h"
#include "core/core_fixture.h"
#include "core/runtime/app_storage.h"
#include "engine/input/input_system.h"
#include "engine/motion/scene/animator_component.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/templates/template_library.h"
#include "engine/ui/widgets/scroll_list.h"
#include "meta/main_screen.h"

namespace tessarel {
namespace {

class MapScreenTest : public testing::CoreTest {
 protected:
  MapScreenTest() : library(PackagedContentFolder()) {
    TemplateLibrary::SetInstance(&library);
    // The card's flag stays set for the run, as in the game; each test here is a run of its own.
    TopCrossPromoController::IsReady = false;
    ConfigAssets::SetFolder(PackagedContentFolder() / "config");
    // One folder per test: ctest runs them side by side.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("map-screen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    preferences_ = std::make_unique<Preferences>(folder_);
    AppStorage::Attach(*preferences_, folder_, AppInfo{});
    afterKey_ = MapController::AfterNewLevelOpened.Add(
        std::function<void(bool)>([this](bool first) { opened.push_back(first); }));
  }
  ~MapScreenTest() override {
    MapController::AfterNewLevelOpened.Remove(afterKey_);
    TemplateLibrary::SetInstance(nullptr);
    AppStorage::Detach();
  }

  MapController& Build() {
    Node& canvas = Node::CreateRoot(scene, "Canvas");
    canvas.MakeRect();
    canvas.SetSize({1080, 1920});
    Node& screen = canvas.Adopt(TemplateLibrary::Instance().Instantiate(scene, "screens/MainScreenController"));
    screen_ = screen.Get<MainScreenController>();
    Frames(2);
    return *screen_->map;
  }

  bool RunUntil(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit; t += 0.1) {
      if (done()) return true;
      Frames(1, 0.1);
    }
    return done();
  }

  std::vector<int> BuiltPieces(const MapController& map) const {
    std::vector<int> built;
    for (const auto& [index, piece] : map.Pieces()) {
      if (piece && piece->node().activeSelf()) built.push_back(index);
    }
    return built;
  }

  TemplateLibrary library;
  MainScreenController* screen_ = nullptr;
  std::vector<bool> opened;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Preferences> preferences_;
  std::size_t afterKey_ = 0;
};

TEST_F(MapScreenTest, OnlyThePiecesNearTheWindowAreShown) {
  auto& map = Build();
  EXPECT_EQ(BuiltPieces(map), (std::vector<int>{0}));
  map.FocusOnLevel(210, 0);
  Frames(1);
  EXPECT_EQ(BuiltPieces(map), (std::vector<int>{10}));
  ASSERT_NE(map.TryGetButton(210), nullptr);
  EXPECT_EQ(map.TryGetButton(210)->State(), MapButtonState::Locked);
  // Beyond the map: the last level, on the last piece, and nothing above it is numbered.
  map.FocusOnLevel(5000, 0);
  Frames(1);
  EXPECT_NE(map.TryGetButton(374), nullptr);
  EXPECT_EQ(map.TryGetButton(375), nullptr);
  EXPECT_EQ(BuiltPieces(map).back(), 17);
}

TEST_F(MapScreenTest, EveryFifthLevelGlowsUntilTheMapIsRedrawn) {
  auto& map = Build();
  ASSERT_TRUE(map.TryGetButton(5)->glow);
  EXPECT_TRUE(map.TryGetButton(5)->glow->activeSelf());
  EXPECT_FALSE(map.TryGetButton(6)->glow->activeSelf());
  screen_->UpdateMap();
  EXPECT_FALSE(map.TryGetButton(5)->glow->activeSelf());
}

TEST_F(MapScreenTest, AMoveOpensTheNextLevelAndTellsTheWalk) {
  auto& map = Build();
  screen_->PassLevel(1, false);
  RunUntil([&] { return !opened.empty(); }, 3);
  ASSERT_EQ(opened, (std::vector<bool>{true}));
  EXPECT_EQ(map.TryGetButton(1)->State(), MapButtonState::Passed);
  EXPECT_EQ(map.TryGetButton(2)->State(), MapButtonState::Open);
  // The same move again: the destination was open already, so no first opening.
  screen_->PassLevel(1, true);
  RunUntil([&] { return opened.size() == 2; }, 3);
  EXPECT_EQ(opened.back(), false);
  EXPECT_EQ(map.TryGetButton(1)->State(), MapButtonState::Skipped);
}

TEST_F(MapScreenTest, ALevelThatOpensBurstsForASecond) {
  auto& map = Build();
  const auto bursts = [&](std::int32_t level) {
    int found = 0;
    map.TryGetButton(level)->node().ForEachChild([&](Node& child) {
      if (child.Get<AnimatorComponent>()) ++found;
    });
    return found;
  };
  screen_->PassLevel(1, false);
  RunUntil([&] { return !opened.empty(); }, 3);
  EXPECT_EQ(bursts(2), 1) << "still playing while the walk waits";
  Frames(5, 0.1);
  EXPECT_EQ(bursts(2), 0);
  // A level that was open already opens no second time.
  screen_->PassLevel(1, false);
  RunUntil([&] { return opened.size() == 2; }, 3);
  EXPECT_EQ(bursts(2), 0);
}

TEST_F(MapScreenTest, AWindowReachingPastTheTopStillShowsTheLastPiece) {
  auto& map = Build();
  map.scrollRect->SetContentPosition({0, -map.ScrollContentRect->sizeDelta().y});
  Frames(1);
  EXPECT_EQ(map.MaxVisibleMapIndex(), 17);
  EXPECT_EQ(BuiltPieces(map).back(), 17);
  EXPECT_NE(map.TryGetButton(374), nullptr);
}

TEST_F(MapScreenTest, MovesThatCannotPlayStillLetTheWalkGoOn) {
  Build();
  // The destination's piece is far from the window and not built yet.
  screen_->PassLevel(300, false);
  RunUntil([&] { return !opened.empty(); }, 3);
  EXPECT_EQ(opened, (std::vector<bool>{true}));
  screen_->PassLevel(374, false);
  EXPECT_EQ(opened.size(), 2u) << "at the last level nothing moves, at once";
  EXPECT_EQ(opened.back(), false);
}

// Back after the game was ended on a win page the cursor still bobs over the level just won, its pin reaching over the
// next one, which is open: a touch on that level must still reach its button.
TEST_F(MapScreenTest, TheCursorOnTheLevelBelowLetsTheOpenLevelBeTapped) {
  auto& map = Build();
  // Levels 2 and 3 stand one above the other.
  map.FocusOnLevel(2, 0);
  MapButtonController* next = map.TryGetButton(3);
  ASSERT_NE(next, nullptr);
  next->OpenLevel();
  Frames(1);
  const Rect rect = next->node().LocalRect();
  const glm::vec2 centre(next->node().LocalToWorld(glm::vec3(rect.center(), 0)));
  // Over a whole bob of the cursor.
  for (int frame = 0; frame < 30; ++frame) {
    const Node* hit = scene.System<InputSystem>().HitTest(centre);
    while (hit && hit != &next->node()) hit = hit->parent();
    ASSERT_EQ(hit, &next->node()) << "frame " << frame;
    Frames(1);
  }
}

TEST_F(MapScreenTest, TheEdgePointerShowsWhereTheCurrentLevelWentAndBringsItBack) {
  auto& map = Build();
  auto* pointer = map.LevelCursor->missingPointer.Get();
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(pointer->activeSelf());
  map.scrollRect->SetContentPosition({0, -3000});
  Frames(1);
  ASSERT_TRUE(pointer->activeSelf());
  EXPECT_EQ(pointer->anchorMin().y, 0.0f) << "level 1 lies below the window";
  map.LevelCursor->OnMissingLevelCursorClick.Raise();
  RunUntil([&] { return !pointer->activeSelf(); }, 2);
  EXPECT_FALSE(pointer->activeSelf());
  EXPECT_EQ(map.MinVisibleMapIndex(), 0);
}

// Only the first opening brings the player's level into view: a popup or a page closed over the map leaves the map
// where the player had scrolled it.
TEST_F(MapScreenTest, ReopeningTheMapKeepsWhereThePlayerScrolled) {
  auto& map = Build();
  screen_->Open();
  Frames(1);
  EXPECT_EQ(map.MinVisibleMapIndex(), 0);
  map.scrollRect->SetContentPosition({0, -3000});
  Frames(1);
  const float scrolled = map.ScrollContentRect->anchoredPosition().y;
  const auto window = BuiltPieces(map);
  ASSERT_NE(window, (std::vector<int>{0}));
  screen_->Close();
  screen_->Open();
  Frames(1);
  EXPECT_EQ(map.ScrollContentRect->anchoredPosition().y, scrolled);
  EXPECT_EQ(BuiltPieces(map), window);
}

TEST_F(MapScreenTest, TheEndOfRoadCardStandsAboveTheLastLevelShowsWhileInViewAndEndsTheScroll) {
  auto& map = Build();
  EXPECT_EQ(scene.FindObjectOfType<TopCrossPromoController>(true), nullptr) << "made with the last level's piece";
  map.FocusOnLevel(374, 0);
  Frames(2);
  auto* card = scene.FindObjectOfType<TopCrossPromoController>(true);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(TopCrossPromoController::IsReady);
  EXPECT_TRUE(card->IsOpen);
  EXPECT_FLOAT_EQ(card->node().anchoredPosition().y, card->ActiveHeight + card->Spacing);

  map.FocusOnLevel(200, 0);
  Frames(2);
  EXPECT_FALSE(card->IsOpen);
  map.FocusOnLevel(374, 0);
  Frames(2);
  EXPECT_TRUE(card->IsOpen);
  EXPECT_EQ(scene.FindObjectOfType<TopCrossPromoController>(true), card) << "one card for the map";

  // Scrolled to the top of the content: the map stops with the card in the middle of the window.
  map.scrollRect->SetContentPosition({0, -map.ScrollContentRect->sizeDelta().y});
  Frames(2);
  EXPECT_FLOAT_EQ(map.ScrollContentRect->anchoredPosition().y,
                  map.node().Size().y * 0.5f - card->node().anchoredPosition().y);
  EXPECT_TRUE(card->IsOpen);
}

}  // namespace
}  // namespace tessarel
