#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/rounded_box.h"
#include "ui_fixture.h"

namespace tessarel::testing {
namespace {

class TouchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    node = &Box(*canvas, "Target", {0, 0}, {200, 200});
    image = &node->Add<ui::Image>();
  }
  Node* node = nullptr;
  ui::Image* image = nullptr;
};

TEST_F(TouchTest, AGraphicCatchesTouchesInsideItsRectangleOnly) {
  EXPECT_TRUE(image->CatchesTouchAt({0, 0}));
  EXPECT_TRUE(image->CatchesTouchAt({99, -99}));
  EXPECT_FALSE(image->CatchesTouchAt({101, 0}));
  EXPECT_FALSE(image->CatchesTouchAt({0, -101}));
}

TEST_F(TouchTest, AnAlmostInvisibleImageStillCatchesTouches) {
  image->SetColor(Color::White().WithAlpha(1.0f / 256));
  EXPECT_TRUE(image->CatchesTouchAt({0, 0}));
  image->SetColor(Color::Clear());
  EXPECT_TRUE(image->CatchesTouchAt({0, 0}));
}

TEST_F(TouchTest, TheSwitchDisablingAndInactivityStopTouches) {
  image->SetRaycastTarget(false);
  EXPECT_FALSE(image->CatchesTouchAt({0, 0}));
  image->SetRaycastTarget(true);
  image->SetEnabled(false);
  EXPECT_FALSE(image->CatchesTouchAt({0, 0}));
  image->SetEnabled(true);
  node->SetActive(false);
  EXPECT_FALSE(image->CatchesTouchAt({0, 0}));
}

TEST_F(TouchTest, AnAlphaThresholdTestsThePicturesAlpha) {
  image->SetPicture(ui::PictureSource{"disc.svg", UiContentRoot() / kUiFolder});
  image->SetAlphaHitThreshold(0.5f);
  Frame();
  EXPECT_TRUE(image->CatchesTouchAt({0, 0}));
  EXPECT_TRUE(image->CatchesTouchAt({0, 95}));
  EXPECT_FALSE(image->CatchesTouchAt({95, 95}));  // the transparent corner
  image->SetAlphaHitThreshold(0);
  EXPECT_TRUE(image->CatchesTouchAt({95, 95}));
}

TEST_F(TouchTest, AFlattenedNodeStillCatchesTouches) {
  // Scale z = 0 is routine (lerp views, pulses): points in the node's plane still test against its rectangle.
  node->SetLocalScale({1, 1, 0});
  const glm::vec3 local = node->WorldToLocal({540 + 50, 960 + 50, 0});
  EXPECT_TRUE(image->CatchesTouchAt(glm::vec2(local)));
}

TEST_F(TouchTest, ARoundedBoxsCutCornersCatchOnlyWithoutAThreshold) {
  Node& button = Box(*canvas, "Button", {0, 0}, {300, 150});
  auto& box = button.Add<ui::RoundedBox>();
  box.SetRadius(50);
  EXPECT_TRUE(box.CatchesTouchAt({-148, 73}));
  box.SetAlphaHitThreshold(0.5f);
  EXPECT_TRUE(box.CatchesTouchAt({0, 0}));
  EXPECT_TRUE(box.CatchesTouchAt({-140, 0}));
  EXPECT_FALSE(box.CatchesTouchAt({-148, 73}));
}

TEST_F(TouchTest, LabelsAndShadowsFollowTheirOwnDefaults) {
  Node& caption = Box(*canvas, "Caption", {0, 300}, {300, 80});
  EXPECT_TRUE(caption.Add<ui::Label>().CatchesTouchAt({0, 0}));
  Build("size: 100\nshadow: true\n");
  const auto drawn = render.DrawnGraphics();
  EXPECT_TRUE(drawn.empty());  // nothing built yet
  Frame();
  bool shadowCatches = false;
  for (const auto& entry : render.DrawnGraphics())
    if (entry.graphic->node().name() == "Template") shadowCatches |= entry.graphic->CatchesTouchAt({0, 0});
  EXPECT_FALSE(shadowCatches);
}

TEST_F(TouchTest, InputHitsGraphicsThroughTheirMasks) {
  // A masked window showing only a disc of 200: a picture inside it is hit only within the disc.
  Node& window = Box(*canvas, "Window", {0, 300}, {200, 200});
  window.Add<ui::Image>().SetPicture(ui::PictureSource{"disc.svg", UiContentRoot() / kUiFolder});
  window.Add<ui::Mask>();
  Node& inside = Box(window, "Inside", {0, 0}, {200, 200});
  inside.Add<ui::Image>();
  Frame();
  auto& input = scene.System<InputSystem>();
  EXPECT_EQ(input.HitTest({540, 960 + 300}), &inside);
  EXPECT_EQ(input.HitTest({540 + 95, 960 + 395}), nullptr);  // the window's corner, outside its disc
  EXPECT_EQ(input.HitTest({540, 960}), node);
  image->SetEnabled(false);
  EXPECT_EQ(input.HitTest({540, 960}), nullptr);
}

}  // namespace
}  // namespace tessarel::testing
