/*
 * Checks drag constraints, content fitting, motion pieces and the camera cleaner by building small
 * YAML templates and reading the nodes back. Apart from the plain projection test, the tests share
 * one path: Build makes the nodes, then DragAlong, Touch, Step or a direct call on a component
 * acts on them, and At finds the node to check. Fingers are given in screen points from ScreenOf,
 * while most checks read local positions in the parent's space.
 */
#include <gtest/gtest.h>

#include "app/layout/camera_cleaner.h"
#include "app/layout/constrained_drags.h"
#include "app/layout/layout_helpers.h"
#include "app/layout/motion_helpers.h"
#include "app/level_piece_fixture.h"
#include "engine/ui/label.h"
#include "engine/ui/world_camera.h"

namespace tessarel {
namespace {

TEST(ClosestPointOnLine, ClampsToTheEndsAndCopesWithNoLength) {
  struct Case {
    glm::vec2 begin, end, point, expected;
  };
  // The first point projects to t = (100*100 + 0*100) / 20000 = 0.5, which gives (50, 50). The
  // next two give a t below 0 and t = 2.75, so they clamp to the ends. The last segment has no
  // length, so a division by its squared length would give NaN; its single point is expected
  // instead.
  const std::vector<Case> cases = {
      {{0, 0}, {100, 100}, {100, 0}, {50, 50}},
      {{0, 0}, {100, 100}, {-50, -80}, {0, 0}},
      {{0, 0}, {100, 100}, {300, 250}, {100, 100}},
      {{20, 20}, {20, 20}, {90, 5}, {20, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DiagonalDrag::ClosestPointOnLine(c.begin, c.end, c.point), c.expected);
    EXPECT_EQ(CircularDrag::ClosestPointOnLine(c.begin, c.end, c.point), c.expected);
  }
}

// Both pieces start on their own track: the knob is 200 from the centre, the same as its radius,
// and the slider sits at minLocation.
constexpr const char* kDrags = R"(
name: Dial
size: [800, 800]
children:
  - Knob: {at: [200, 0], size: 100, color: "#FFC93C"}
    CircularDrag: {radius: 200}
  - Slider: {at: [-300, -300], size: 100, color: "#0E8A82"}
    DiagonalDrag: {minLocation: [-300, -300], maxLocation: [300, 300]}
)";

TEST_F(LevelPieceTest, ACircularDragStaysOnItsCircleExceptAtTheVeryCentre) {
  Build(kDrags);
  Node& knob = At("Dial/Knob");
  const glm::vec2 centre = ScreenOf("Dial");
  // The finger ends 500 from the centre, but the knob must stop where that direction meets the
  // circle, at (0, 200).
  DragAlong(ScreenOf("Dial/Knob"), centre + glm::vec2(0, 500));
  EXPECT_NEAR(knob.localPosition().x, 0, 1);
  EXPECT_NEAR(knob.localPosition().y, 200, 1);
  // From (0, 200) a move of -200 ends exactly on the centre. No direction leads from there to the
  // circle, so the knob is expected at the centre itself and not at NaN.
  DragAlong(ScreenOf("Dial/Knob"), ScreenOf("Dial/Knob") - glm::vec2(0, 200));
  EXPECT_NEAR(glm::length(glm::vec2(knob.localPosition())), 0, 1e-3);
}

TEST_F(LevelPieceTest, ADiagonalDragSlidesAlongItsSegmentOnly) {
  Build(kDrags);
  Node& slider = At("Dial/Slider");
  // The finger ends at (100, -300) in the dial's space. The nearest point of the diagonal has the
  // mean of both coordinates, (100 - 300) / 2 = -100.
  DragAlong(ScreenOf("Dial/Slider"), ScreenOf("Dial/Slider") + glm::vec2(400, 0));
  EXPECT_NEAR(slider.localPosition().x, -100, 1);
  EXPECT_NEAR(slider.localPosition().y, -100, 1);
  // ScreenOf is asked again because the slider has moved and the press must land on it. The finger
  // goes far past maxLocation, so the slider clamps to (300, 300).
  DragAlong(ScreenOf("Dial/Slider"), ScreenOf("Dial/Slider") + glm::vec2(2000, 2000));
  EXPECT_NEAR(slider.localPosition().x, 300, 1);
  EXPECT_NEAR(slider.localPosition().y, 300, 1);
}

TEST_F(LevelPieceTest, TheFitterStacksActiveContentsFromTheTopAndSkipsInactiveOnes) {
  Build(R"(
name: Card
size: [600, 10]
VerticalContentFitter: {subContents: [Top, Hidden, Bottom]}
children:
  - Top: {size: [600, 100]}
  - Hidden: {size: [600, 400], active: false}
  - Bottom: {size: [600, 50]}
)");
  // The active heights add up to 100 + 50 = 150, and the hidden 400 counts for nothing. The card's
  // centre goes to -150 / 2 = -75. Inside it the top edge is at 75, so Top is centred at 75 - 50 =
  // 25 and Bottom at 75 - 100 - 25 = -50.
  At("Card").Get<VerticalContentFitter>()->PlaceSubContents();
  EXPECT_FLOAT_EQ(At("Card").sizeDelta().y, 150);
  EXPECT_FLOAT_EQ(At("Card").localPosition().y, -75);
  EXPECT_FLOAT_EQ(At("Card/Top").localPosition().y, 25);
  EXPECT_FLOAT_EQ(At("Card/Bottom").localPosition().y, -50);
}

TEST_F(LevelPieceTest, AFittedTextIsAsTallAsItsLines) {
  Build(R"(
name: Card
size: [600, 10]
VerticalContentFitter: {subContents: [Text]}
children:
  - Text: {size: [300, 10], text: "A riddle long enough to need more than one line of text here"}
    Label: {size: 48, wrap: true}
)");
  At("Card").Get<VerticalContentFitter>()->PlaceSubContents();
  // The text starts 10 high, so a height above 100 shows that it was measured with its wrapped
  // lines. The exact height depends on the font, so the card is compared with the text and not
  // with a number.
  const float height = At("Card/Text").sizeDelta().y;
  EXPECT_GT(height, 100);
  EXPECT_FLOAT_EQ(At("Card").sizeDelta().y, height);
}

TEST_F(LevelPieceTest, TheLevelNumberLabelIsLaidOverTheButton) {
  Build(R"(
name: Screen
children:
  - Button: {at: [-300, 800], size: [240, 144], tag: LevelNumberButton}
  - Number: {size: [100, 90], text: "12"}
    Label: {align: Centre}
  - Placer: {}
    LevelNumberPosition: {levelT: Number}
)");
  Step();
  // The width comes from the button, 240, while the label keeps its own height of 90.
  EXPECT_EQ(At("Screen/Number").Size(), glm::vec2(240, 90));
  EXPECT_EQ(glm::vec2(At("Screen/Number").WorldPosition()), ScreenOf("Screen/Button"));
  EXPECT_EQ(At("Screen/Number").Get<ui::Label>()->align(), TextAlign::Left);
}

TEST_F(LevelPieceTest, ARotatorTurnsOnFromWhereEachLoopEnded) {
  Build(R"(
name: Fan
size: 100
Rotator: {EulerAngles: [0, 0, 90], duration: 1}
)");
  Step(75);  // 1.5 s: a loop and a half
  // The first loop ends at 90 and half of the second adds 45. A rotator that began each loop from
  // its first angle would show 45 here.
  EXPECT_NEAR(At("Fan").localEulerAngles().z, 135, 2);
}

TEST_F(LevelPieceTest, LookAtClickPointsAwayFromTheFinger) {
  Build("name: Arrow\nsize: 100\nLookAtClick: {}\n");
  const glm::vec2 arrow = ScreenOf("Arrow");
  Touch(FingerPhase::Down, arrow + glm::vec2(0, -300));
  // The finger is straight below the arrow, at -90 degrees, so pointing away from it means +90.
  EXPECT_NEAR(At("Arrow").localEulerAngles().z, 90, 0.5);
  Touch(FingerPhase::Up, arrow + glm::vec2(0, -300));
}

TEST_F(LevelPieceTest, ASidewaysDragTurnsTheCanvasObject) {
  Build("name: Wheel\nsize: 300\ncolor: \"#D9A46F\"\nRotateCanvasObject: {}\n");
  DragAlong(ScreenOf("Wheel"), ScreenOf("Wheel") + glm::vec2(100, 0), 10);
  const float z = At("Wheel").localEulerAngles().z;
  // The two bounds together rule out an angle near rest on either side of zero; the direction of
  // the turn is left open.
  EXPECT_GT(z, 1);
  EXPECT_LT(z, 359);
}

TEST_F(LevelPieceTest, ACameraCleanerLetsTheTextureGoWhileDisabledAndReleasesItWithTheCamera) {
  Build(R"(
name: World
children:
  - Eye: {}
    WorldCamera: {targetTexture: {size: [64, 64]}}
    CameraCleaner: {}
)");
  Step();
  auto* camera = At("World/Eye").Get<ui::WorldCamera>();
  auto* cleaner = At("World/Eye").Get<CameraCleaner>();
  ASSERT_TRUE(camera && cleaner && camera->targetTexture);
  // This second owner keeps the texture object alive, so it can still be asked about its release
  // after the camera is gone.
  const std::shared_ptr<ui::RenderTexture> texture = camera->targetTexture;
  cleaner->SetEnabled(false);
  EXPECT_EQ(camera->targetTexture, nullptr);
  cleaner->SetEnabled(true);
  EXPECT_EQ(camera->targetTexture, texture);
  // A texture the camera was given meanwhile is left alone.
  cleaner->SetEnabled(false);
  auto other = std::make_shared<ui::RenderTexture>(32, 32, false);
  camera->targetTexture = other;
  cleaner->SetEnabled(true);
  EXPECT_EQ(camera->targetTexture, other);
  // The cleaner releases the texture it took away earlier, not the one the camera holds at the
  // end.
  At("World/Eye").Destroy();
  Step();
  EXPECT_TRUE(texture->released());
  EXPECT_FALSE(other->released());
}

}  // namespace
}  // namespace tessarel
