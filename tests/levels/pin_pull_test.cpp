// The pin-pull level: the pin lets the rock go only at its stop, the trap wins on the rock alone, and the hearts rise
// in turn on either side.
#include "levels/mechanics/pin/pin_pull.h"
#include "app/templates/level_template_fixture.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::testing {
namespace {

using Results = std::vector<std::string>;

class PinPull : public LevelTemplateTest {
 protected:
  // Works only while the rock still hangs from the pin. Once released it sits directly under Rack,
  // so the tests then look it up by its full path.
  Rigidbody2D& Rock() { return *Node("Rack/Pin/Rock").Get<Rigidbody2D>(); }
  // Returns the hearts in child order, which the tests rely on as oldest first: index 0 is the
  // first to rise. Hearts already being destroyed are left out, so the counts cover live ones
  // only.
  std::vector<tessarel::Node*> Hearts() {
    std::vector<tessarel::Node*> hearts;
    Node("Hearts").ForEachChild([&](tessarel::Node& heart) {
      if (!heart.IsDestroying()) hearts.push_back(&heart);
    });
    return hearts;
  }
};

TEST_F(PinPull, ThePinLetsTheRockFallOnlyFromItsStopAndLocksThere) {
  Open("pin-pull");
  tessarel::Node& pin = Node("Rack/Pin");
  auto& controller = *pin.Get<FirstPinController>();
  EXPECT_EQ(Rock().bodyType(), BodyType2D::Kinematic) << "the rock hangs still at first";
  EXPECT_TRUE(controller.isMovementAllowed);

  // The pin is caught 5 units short of its stop at 400: 394.9 still holds the rock, while 395
  // releases it and is snapped to 400.
  pin.SetLocalPosition({0, 394.9f, 0});
  Wait(0.1);
  EXPECT_EQ(Rock().bodyType(), BodyType2D::Kinematic) << "just short of the stop holds it";
  EXPECT_TRUE(pin.Get<ui::Draggable>()->enabled());

  pin.SetLocalPosition({0, 395, 0});
  Wait(0.05);
  EXPECT_EQ(glm::vec2(pin.localPosition()), glm::vec2(0, 400)) << "snapped to the stop";
  EXPECT_FALSE(pin.Get<ui::Draggable>()->enabled()) << "the finger can no longer move it";
  EXPECT_FALSE(controller.isMovementAllowed);
  tessarel::Node* rock = host->scene().Find("Canvas/Level/Rack/Rock");
  ASSERT_NE(rock, nullptr) << "the rock now hangs from the rack, beside the pin";
  EXPECT_EQ(rock->Get<Rigidbody2D>()->bodyType(), BodyType2D::Dynamic);

  pin.SetLocalPosition({0, 200, 0});
  Wait(0.05);
  EXPECT_EQ(pin.localPosition().y, 200) << "released once: nothing snaps it back up";
}

TEST_F(PinPull, OnlyTheRockSpringsTheTrapAndEveryReportStartsTheHeartsAgain) {
  Open("pin-pull");
  Node("Rack/Pebble").SetLocalPosition({0, -500, 0});
  Wait(0.1);
  EXPECT_TRUE(reported.empty()) << "the pebble is not tagged Target";
  EXPECT_FALSE(Node("Hearts").activeSelf());

  // Placing the pin straight at 400 is past the catch point, so the rock is released, and the wait
  // gives it time to fall into the trap.
  Node("Rack/Pin").SetLocalPosition({0, 400, 0});
  Wait(1.5);
  tessarel::Node* rock = host->scene().Find("Canvas/Level/Rack/Rock");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->Get<Rigidbody2D>()->angularDrag(), 100) << "the trap stops it spinning";
  EXPECT_EQ(reported, Results{"won"});
  EXPECT_TRUE(Node("Hearts").activeSelf());

  // A second contact reports again; the game manager has already taken the first.
  Node("Hearts").SetActive(false);
  // Lifting the rock lets it fall into the trap again. The hearts were hidden first, so finding
  // them active proves the second contact was handled.
  rock->SetLocalPosition({0, 300, 0});
  Wait(1.5);
  EXPECT_TRUE(Node("Hearts").activeSelf());
}

TEST_F(PinPull, HeartsRiseInTurnLeftThenRightAndFadeAwayInASecond) {
  Open("pin-pull");
  Node("Hearts").SetActive(true);
  // One heart comes every 0.2 s, the first after a full interval, so 0.22 s shows one and 0.44 s
  // shows two.
  Wait(0.22);
  auto hearts = Hearts();
  ASSERT_EQ(hearts.size(), 1u);
  EXPECT_LT(hearts[0]->localPosition().x, 0) << "the first goes left";
  Wait(0.22);
  hearts = Hearts();
  ASSERT_EQ(hearts.size(), 2u);
  EXPECT_EQ(hearts[1]->localPosition().x, 20) << "the next goes right";
  // The first heart is about 0.24 s old here and climbs 100 units in its second, so it stands near
  // 24 with alpha near 0.76.
  EXPECT_GT(hearts[0]->localPosition().y, 15);
  EXPECT_NEAR(hearts[0]->Get<ui::Graphic>()->color().a, 1 - hearts[0]->localPosition().y / 100, 1e-3)
      << "it fades as it rises, from full alpha whatever its picture's";
  Wait(1.2);
  hearts = Hearts();
  // Five hearts fit in one lifetime; the sixth allows for one caught right at its end.
  EXPECT_LE(hearts.size(), 6u) << "five a second, each gone after its second";
  for (auto* heart : hearts) EXPECT_LT(heart->localPosition().y, 101);
}

TEST_F(PinPull, TheSparePinSlidesByItsDistanceWithoutASnap) {
  Open("pin-pull");
  tessarel::Node& spare = Node("Rack/Spare");
  auto& pin = *spare.Get<SecondPinController>();
  // The move is relative: from x -300, half the time gives -250 and the full time -200.
  pin.StartMove({100, 50}, 0.5f);
  Wait(0.25);
  EXPECT_NEAR(spare.localPosition().x, -250, 8);
  Wait(0.5);
  EXPECT_NEAR(spare.localPosition().x, -200, 4);
  EXPECT_NEAR(spare.localPosition().y, 50, 2);
  pin.StartMove({10, 0}, 0);  // a zero duration ends at once
  Wait(0.1);
  EXPECT_NEAR(spare.localPosition().x, -190, 4);
}

}  // namespace
}  // namespace tessarel::testing
