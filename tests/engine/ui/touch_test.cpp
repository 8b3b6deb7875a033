/*
 * Checks which touches graphics catch, asked in two ways: CatchesTouchAt puts a point in the
 * node's own space to a single graphic, while the input system's HitTest takes a scene point and
 * names the node it lands on. The fixture keeps one picture at the canvas centre, scene point
 * (540, 960), and tests alter it or lay other nodes around it. Hit tests, and the alpha test on a
 * picture, run a frame once their nodes are set up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>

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
  // The base set-up has to run first, since it creates the canvas that the target is added to.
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
  // Points are measured from the node's centre, so a side of 200 reaches 100 each way: 99 is in,
  // 101 is out.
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

// Each switch is turned back on before the next is tried, so every refusal has a single cause.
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
  // The disc fills a square of 200, so (0, 95) lies within its radius of 100, while (95, 95) is
  // about 134 from the centre, inside the rectangle but off the disc.
  EXPECT_TRUE(image->CatchesTouchAt({0, 95}));
  EXPECT_FALSE(image->CatchesTouchAt({95, 95}));  // the transparent corner
  image->SetAlphaHitThreshold(0);
  EXPECT_TRUE(image->CatchesTouchAt({95, 95}));
}

TEST_F(TouchTest, AFlattenedNodeStillCatchesTouches) {
  // Scale z = 0 is routine (lerp views, pulses): points in the node's plane still test against its rectangle.
  node->SetLocalScale({1, 1, 0});
  // A scale of zero leaves the node's matrix without an inverse, so WorldToLocal has to cope with
  // the flattened axis. The point lies 50 right of and 50 above the node's centre.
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
  // The corner's arc is centred at (-100, 25) with radius 50, and this point is about 68 from it,
  // so it is cut off. (-140, 0) lies beside the straight part of the edge and stays in.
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
  // This point is within the rectangles of both the window and the picture inside it, so nullptr
  // shows that the mask cuts off the window's own picture too.
  EXPECT_EQ(input.HitTest({540 + 95, 960 + 395}), nullptr);  // the window's corner, outside its disc
  EXPECT_EQ(input.HitTest({540, 960}), node);
  image->SetEnabled(false);
  EXPECT_EQ(input.HitTest({540, 960}), nullptr);
}

TEST_F(TouchTest, HitTestingCarriesTheTouchDownADeepTurnedTree) {
  // Hit testing carries the touch down the tree a step a node: deep in turned, scaled and anchored rectangles (and a
  // plain node), a picture is hit where its own plane says the touch lies and missed elsewhere.
  node->SetActive(false);
  Node* at = &Box(*canvas, "Top", {0, -400}, {600, 600});
  for (int i = 0; i < 8; ++i) {
    Node& child = at->AddChild(i == 4 ? "Plain" : "N" + std::to_string(i));
    if (i != 4) {
      child.MakeRect();
      child.SetAnchors({0.05f, 0.1f}, {0.95f, 0.9f});
      // Below the plain node there is no parent rectangle to stretch with, so that child gets a
      // fixed size instead of an inset.
      child.SetSizeDelta(at->IsRect() ? glm::vec2(-30, -20) : glm::vec2(480, 480));
      child.SetAnchoredPosition({6, -4});
    }
    child.SetLocalRotation(glm::angleAxis(glm::radians(9.0f), glm::vec3(0, 0, 1)));
    // Uneven scales between turns of 9 degrees shear the accumulated transform, so an upright
    // bounding box would give wrong answers.
    child.SetLocalScale({i % 2 ? 1.1f : 0.95f, 1.0f, 1.0f});
    at = &child;
  }
  Node& deepest = Box(*at, "Deepest", {10, 5}, {120, 80});
  deepest.Add<ui::Image>();
  Frame();
  auto& input = scene.System<InputSystem>();
  int hits = 0, misses = 0;
  for (float x = 300; x <= 780; x += 12) {
    for (float y = 340; y <= 780; y += 12) {
      // The expected answer comes from the full world-to-local conversion, independently of the
      // walk down the tree that HitTest makes.
      const glm::vec2 local(deepest.WorldToLocal({x, y, 0}));
      const Rect rect = deepest.LocalRect();
      const float margin = 2;
      const bool inside = local.x > rect.min.x + margin && local.x < rect.max().x - margin &&
                          local.y > rect.min.y + margin && local.y < rect.max().y - margin;
      const bool outside = local.x < rect.min.x - margin || local.x > rect.max().x + margin ||
                           local.y < rect.min.y - margin || local.y > rect.max().y + margin;
      // Points within 2 units of an edge are skipped, as rounding could put them on either side.
      if (!inside && !outside) continue;
      EXPECT_EQ(input.HitTest({x, y}) == &deepest, inside) << x << ", " << y;
      ++(inside ? hits : misses);
    }
  }
  // Guards against an empty pass: the grid must have sampled points both on and off the picture.
  EXPECT_GT(hits, 10);
  EXPECT_GT(misses, 10);
}

}  // namespace
}  // namespace tessarel::testing
