// The table-top pairing game and the pinout world, played through the mirror as a finger would.
#include "app/input/gyro_utility.h"
#include "app/templates/level_template_fixture.h"
#include "engine/input/input_system.h"
#include "engine/ui/label.h"
#include "engine/ui/mesh_filter.h"
#include "engine/ui/solid.h"
#include "levels/mechanics/liquid/liquid_particles.h"
#include "levels/mechanics/world/pinout_world.h"
#include "levels/mechanics/world/table_top_pairing.h"

namespace tessarel::testing {
namespace {

using ui::Solid;

using Results = std::vector<std::string>;

TEST(TableTopPairing, NamesAndPairs) {
  EXPECT_EQ(TableTopPairingTargetController::GetItemName(3, 2), "item_3_2");
  // 3 and 13 end in the same digit, so item_3_1 and item_13_1 check that the middle number is
  // compared as a whole; sharing the last number, as item_1_1 and item_2_1 do, makes no pair.
  const struct {
    const char* a;
    const char* b;
    bool pair;
  } cases[] = {{"item_0_1", "item_0_2", true},
               {"item_3_1", "item_13_1", false},
               {"item_13_1", "item_13_2", true},
               {"item_1_1", "item_2_1", false},
               {"", "", false}};
  for (const auto& c : cases) EXPECT_EQ(TableTopPairingTargetController::IsInPair(c.a, c.b), c.pair) << c.a << c.b;
}

class TableTop : public LevelTemplateTest {
 protected:
  TableTop() : level(Open<ThreeDimWorldBaseCellManager>("table-top")) { Wait(1.5); }

  TableTopPairingGameController& game() {
    return *dynamic_cast<TableTopPairingGameController*>(level.worldController.Get());
  }
  TableTopPairingTargetController& box() { return *game().TargetController.Get(); }
  tessarel::Node& Item(const std::string& name) { return *game().tableTopObjectInstances.at(name).Get(); }
  /// Carries the item over the box, where the lifted item enters its trigger, and lets go there.
  void IntoBox(const std::string& item) {
    std::string why;
    // The point is found as a play script finds it: a one-line script is parsed and the first
    // target of its first command is looked up in the scene.
    const auto from =
        drive::Locate(host->scene(), drive::ParseScript("tap " + item, "test").commands[0].targets[0], why);
    // ASSERT leaves this helper but not the test that called it, so the test's later checks still
    // run after a failure here.
    ASSERT_TRUE(from) << why;
    auto& input = host->scene().System<InputSystem>();
    input.Feed(FingerEvent{FingerPhase::Down, 1, from->point});
    Wait(0.05);
    // Step 5 is halfway and step 10 lands exactly on (540, 686), so the item is led there over 10
    // x 0.02 = 0.2 s instead of jumping.
    for (int step = 1; step <= 10; ++step) {
      input.Feed(
          FingerEvent{FingerPhase::Move, 1, glm::mix(from->point, glm::vec2(540, 686), static_cast<float>(step) / 10)});
      Wait(0.02);
    }
    Wait(0.2);
    input.Feed(FingerEvent{FingerPhase::Up, 1, {540, 686}});
    // Tests that look at the result right after this call rely on the drop being settled within
    // these 0.7 s.
    Wait(0.7);
  }

  ThreeDimWorldBaseCellManager& level;
};

TEST_F(TableTop, PairsSinkIntoTheBoxAndTheLastPairWins) {
  EXPECT_EQ(game().numberOfRemainingItems, 6);
  EXPECT_NEAR(game().elevationCoefficient, 10.0f / 15.0f, 1e-5);
  for (int pair = 0; pair < 3; ++pair) {
    IntoBox("item_" + std::to_string(pair) + "_1");
    // Which of the two slots takes the first item is left open.
    EXPECT_TRUE(box().rightItem || box().leftItem) << pair;
    IntoBox("item_" + std::to_string(pair) + "_2");
    // With the 0.7 s inside IntoBox, the pair has 1.9 s from its release to sink and the lid to
    // close.
    Wait(1.2);
    EXPECT_FALSE(Item("item_" + std::to_string(pair) + "_1").activeSelf()) << pair;
    EXPECT_FALSE(Item("item_" + std::to_string(pair) + "_2").activeSelf()) << pair;
    EXPECT_EQ(game().currentLidState, TableTopPairingGameController::LidState::Closed);
    if (pair < 2) {
      EXPECT_TRUE(reported.empty());
    }
  }
  EXPECT_EQ(game().numberOfRemainingItems, 0);
  // Comparing the whole list also shows that the win was reported once, and not before the third
  // pair.
  EXPECT_EQ(reported, Results{"won"});
}

TEST_F(TableTop, AMismatchIsThrownOutAndFails) {
  IntoBox("item_0_1");
  IntoBox("item_1_1");
  EXPECT_EQ(reported, Results{"failed"});
  EXPECT_FALSE(box().leftItem);
  EXPECT_FALSE(box().rightItem);
  Wait(1);
  // A matched pair would be switched off by now; thrown out items stay in play.
  EXPECT_TRUE(Item("item_0_1").activeSelf());
  EXPECT_TRUE(Item("item_1_1").activeSelf());
}

TEST_F(TableTop, TouchingAWaitingItemThrowsItOutOfItsSlot) {
  IntoBox("item_2_1");
  // Without the item in a slot the tap below would prove nothing, so the test stops here.
  ASSERT_TRUE(box().IsItemSelectedBefore(&Item("item_2_1")));
  Play("tap item_2_1");
  EXPECT_FALSE(box().IsItemSelectedBefore(&Item("item_2_1")));
  EXPECT_FALSE(game().pickedObject);
  EXPECT_TRUE(reported.empty());
}

TEST_F(TableTop, ABallHalfHiddenByANearerOneIsTouchedOnTheSideThatShows) {
  // A touch takes the nearest ball near the finger's ray: through the hidden ball's centre that is the nearer one.
  auto hang = [&](const std::string& name, glm::vec3 at) {
    Item(name).SetLocalPosition(at);
    auto* body = Item(name).Get<Rigidbody3D>();
    // Without gravity and speed the ball stays where it was put while frames run.
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(0));
  };
  hang("item_0_1", {1, 2, 14.5f});
  // The two hang at the same height, 0.8 apart sideways and 1.5 in depth, so they overlap in part
  // and item_1_1 is the one in front.
  hang("item_1_1", {1.8f, 2, 13});
  Wait(0.05);
  std::string why;
  const auto place =
      drive::Locate(host->scene(), drive::ParseScript("tap item_0_1", "test").commands[0].targets[0], why);
  ASSERT_TRUE(place) << why;
  host->scene().System<InputSystem>().Feed(FingerEvent{FingerPhase::Down, 1, place->point});
  Wait(0.05);
  // Checked with the finger still down, since a release empties pickedObject.
  EXPECT_EQ(game().pickedObject.Get(), &Item("item_0_1"));
}

TEST_F(TableTop, OutsideTheLimitsNothingIsPickedAndALiftedItemIsDropped) {
  game().OnFingerDown({0.6f, 0});
  EXPECT_FALSE(game().pickedObject);
  Play("drag item_0_1 1000,960\nwait 0.5");
  EXPECT_FALSE(game().pickedObject);
  const auto* body = Item("item_0_1").Get<Rigidbody3D>();
  // Dropping must also undo what lifting did to the body: with gravity off or z still frozen the
  // item could not fall freely.
  EXPECT_TRUE(body->useGravity);
  EXPECT_FALSE(body->frozenPosition().z);
}

TEST(PinoutText, EndingsForEveryOrientation) {
  const char* const endings[] = {"",           "Roll Nowhere", "Roll Upside Down", "Roll Left",
                                 "Roll Right", "Face Up",      "Face Down",        ""};
  // The index is the orientation code, so the order of the table is what is tested: code 3 must
  // give Roll Left. The bound and the table's eight entries go together.
  for (int code = 0; code <= 7; ++code)
    EXPECT_EQ(GyroTestText(code), std::string("Gyro test: Orientation - ") + endings[code]) << code;
}

class Pinout : public LevelTemplateTest {
 protected:
  Pinout() : level(Open<PinoutCellManager>("pinout")) {}

  PinoutGameController& game() { return *dynamic_cast<PinoutGameController*>(level.worldController.Get()); }
  DeformablePlane& wall() { return *game().deformController.Get(); }
  int Pushed() {
    int count = 0;
    // The exact comparison fits because a punched vertex sits at a depth of exactly 1. The shown
    // mesh is read here, not the wall's own verts.
    for (const glm::vec3& v : wall().meshFilter.Get()->vertices()) count += v.z == 1 ? 1 : 0;
    return count;
  }
  int Rings() {
    int count = 0;
    wall().node().ForEachChild([&](const tessarel::Node& child) { count += child.name() == "Ring" ? 1 : 0; });
    return count;
  }
  DeviceMotion& Phone() { return host->scene().System<InputSystem>().motion(); }

  PinoutCellManager& level;
};

TEST_F(Pinout, ThePickedOrientationIsShownAndOnlyThatOneWins) {
  const auto target = level.targetOrientation;
  // The level picks one of these two when it opens; the branches below take anything but FaceUp as
  // FaceDown.
  ASSERT_TRUE(target == DeviceOrientation::FaceUp || target == DeviceOrientation::FaceDown);
  EXPECT_EQ(game().targetOrientation, target);
  EXPECT_EQ(Node("Text").Get<ui::Label>()->text(), GyroTestText(static_cast<int>(target)));
  // The opposite side comes first, so that a world that accepts either side is caught.
  if (target == DeviceOrientation::FaceUp)
    Phone().FaceDown();
  else
    Phone().FaceUp();
  Wait(0.5);
  EXPECT_TRUE(reported.empty());
  if (target == DeviceOrientation::FaceUp)
    Phone().FaceUp();
  else
    Phone().FaceDown();
  Wait(0.5);
  ASSERT_FALSE(reported.empty());
  // Raised in every frame the phone lies so; the game manager takes the first.
  for (const std::string& result : reported) EXPECT_EQ(result, "won");
}

TEST_F(Pinout, APunchMovesTheWallOnceAndDragsPunchEveryTenUnits) {
  // Radius 1.5 on a grid of 1: the point and its eight neighbours within reach.
  wall().DeformPlane({0, 0, 0}, 0);
  // Neighbours lie 1 or about 1.41 away, within 1.5; the next grid points are 2 away and stay.
  EXPECT_EQ(Pushed(), 9);
  Wait(0.05);
  EXPECT_EQ(Rings(), 1);
  wall().DeformPlane({0.2f, 0, 0}, 0);
  Wait(0.05);
  EXPECT_EQ(Pushed(), 9);
  // All the points within 1.5 of (0.2, 0) were already pushed, so the vertex count alone could not
  // show a second punch; the ring count can.
  EXPECT_EQ(Rings(), 1);
  // The first drag test passes at once; then a hole only after 10 units of travel from the last one.
  game().OnFingerDrag({0.25f, 0.25f});
  EXPECT_EQ(Pushed(), 18);
  // One unit of finger travel is 20 on the wall: 0.25 to -0.2 is 0.45 x 20 = 9.
  game().OnFingerDrag({-0.2f, 0.25f});  // 9 units away
  EXPECT_EQ(Pushed(), 18);
  // The travel is measured from the last hole, not from the last drag: 0.55 x 20 = 11 from the
  // hole, though just 2 from the previous call.
  game().OnFingerDrag({-0.3f, 0.25f});  // 11 units away
  EXPECT_EQ(Pushed(), 27);
}

TEST_F(Pinout, ARingSwallowsOnlyBlocksAndItsLookComesLater) {
  wall().DeformPlane({5, 5, 0}, 0);
  Wait(1 / drive::Runner::kFrameRate);
  const tessarel::Node* ring = wall().node().Find("Ring");
  ASSERT_NE(ring, nullptr);
  // One frame after the punch the ring is there but not yet drawn; 0.2 s later it is.
  EXPECT_FALSE(ring->Find("Look")->Get<Solid>()->enabled());
  Wait(0.2);
  EXPECT_TRUE(ring->Find("Look")->Get<Solid>()->enabled());
  EXPECT_EQ(host->scene().Find("Canvas/Level/Mirror/World/Block"), nullptr);
  EXPECT_NE(host->scene().Find("Canvas/Level/Mirror/World/Stone"), nullptr);
}

TEST_F(Pinout, TheSandPlaneFlattensWhenAsked) {
  wall().DeformPlane({0, 0, 0}, 0);
  auto* sand = wall().node().Get<SandPlaneGenerator>();
  // The generator keeps vertices of its own, so it is handed the dented ones before it is asked to
  // flatten them.
  sand->verts = wall().verts;
  sand->generateNow = true;
  Wait(0.05);
  // The flag is a request that the generator clears once it has served it.
  EXPECT_FALSE(sand->generateNow);
  EXPECT_EQ(Pushed(), 0);
}

TEST_F(Pinout, TheFillAreaIsMadeAgainEveryTenSeconds) {
  auto* fill = Node("").GetInChildren<liquid::LiquidFiller>();
  if (!fill) fill = game().fillAreas[0].Get()->Get<liquid::LiquidFiller>();
  Wait(0.2);
  ASSERT_FALSE(fill->liquidParticles.empty());
  // The first drop's address stands for the whole filling: the same at 0.2 + 9 = 9.2 s, another at
  // 10.7 s.
  const tessarel::Node* first = fill->liquidParticles.front().Get();
  Wait(9);
  EXPECT_EQ(fill->liquidParticles.front().Get(), first);
  Wait(1.5);
  EXPECT_NE(fill->liquidParticles.front().Get(), first);
}

class FaceUpWorld : public LevelTemplateTest {
 protected:
  FaceUpWorld() : level(Open<ThreeDimWorldBaseCellManager>("face-up")) {}

  Level185GameController& game() { return *dynamic_cast<Level185GameController*>(level.worldController.Get()); }
  DeviceMotion& Phone() { return host->scene().System<InputSystem>().motion(); }

  ThreeDimWorldBaseCellManager& level;
};

TEST_F(FaceUpWorld, OnlyFaceUpWinsAndOnlyWhenTheTemplateAsksForIt) {
  Phone().FaceDown();
  Wait(0.3);
  EXPECT_TRUE(reported.empty());
  Phone().FaceUp();
  Wait(0.3);
  ASSERT_FALSE(reported.empty());
  for (const std::string& result : reported) EXPECT_EQ(result, "won");

  reported.clear();
  // The phone still lies face up, so the silence that follows comes from the changed target alone.
  game().targetOrientation = DeviceOrientation::Portrait;  // the default: nothing passes
  Wait(0.3);
  EXPECT_TRUE(reported.empty());
}

TEST_F(FaceUpWorld, TheFillAreasFillAgainEveryTenSeconds) {
  auto& filler = *game().fillAreas[0]->Get<liquid::LiquidFiller>();
  ASSERT_FALSE(filler.liquidParticles.empty());
  // A Ref turns null once its node is destroyed, which is how the end of the old filling is seen
  // between 9.5 and 10.5 s.
  const Ref<tessarel::Node> first = filler.liquidParticles.front();
  Wait(9.5);
  EXPECT_NE(first.Get(), nullptr);
  Wait(1);
  EXPECT_EQ(first.Get(), nullptr) << "refilled: the old drops are gone";
  EXPECT_FALSE(filler.liquidParticles.empty());
  // The refill does not restart the timer; counted from the refill it would be near 0.5 here.
  EXPECT_GT(game().timer, 9);
}

}  // namespace
}  // namespace tessarel::testing
