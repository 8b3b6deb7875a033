#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "engine/motion/scene/node_tweens.h"
#include "engine/render/pictures.h"
#include "engine/scene/scale_heading.h"
#include "engine/text/text_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace tessarel::testing {
namespace {

TEST(SettlingRasterScale, RestsAtTheSettledScaleAndHalvesItBelowHalfOfIt) {
  struct Case {
    float shown, growth, raster;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f},         // still
      {1.2f, 0.5f, 1.2f},         // shrinking: as shown
      {0.6f, 1.0f / 0.6f, 1.0f},  // growing to 1 from over half of it
      {0.4f, 2.5f, 0.5f},         // below half: half of the resting scale
      {0.1f, 10.0f, 0.125f},      // far below: halved until within twice what is shown
      {2.0f, 4.0f, 4.0f},         // zooming in: a quarter below the end, rasterised for it at once
      {0.0f, 3.0f, 0.0f},         // nothing shown
  };
  for (const Case& c : cases) {
    const float raster = SettlingRasterScale(c.shown, c.growth);
    EXPECT_NEAR(raster, c.raster, 1e-5f) << c.shown << " growing " << c.growth;
    if (c.shown > 0.0f) {
      EXPECT_GE(raster, c.shown) << c.shown << " growing " << c.growth;
    }
  }
}

class SettlingTest : public UiTest {
 protected:
  ui::Label& Title(Node& node) {
    auto& label = node.Add<ui::Label>();
    label.SetText("Well done!");
    label.SetSize(64);
    label.SetColor(Color::White());
    return label;
  }
};

TEST_F(SettlingTest, ALabelOnAPanelThatGrowsOpenIsDrawnAFewTimesAndLastAtItsRestingSize) {
  Node& panel = Box(*canvas, "Panel", {0, 0}, {800, 400});
  Node& title = Box(panel, "Title", {0, 0}, {600, 120});
  auto& label = Title(title);
  panel.SetLocalScale(glm::vec3(0.2f, 0.2f, 1.0f));
  tween::Scale(panel, glm::vec3(1.0f), 0.3f);
  Frame();
  const std::size_t before = render.texts().Drawn();
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
  // Growing from a fifth of its size, drawn again at each tenth it grew it would have been drawn a dozen times or more;
  // for the size it comes to, at a quarter, half and all of it.
  EXPECT_LE(render.texts().Drawn() - before, 3u);
  EXPECT_EQ(label.pixels()->image.width, 600);
  EXPECT_EQ(label.pixels()->image.height, 120);
}

TEST_F(SettlingTest, AClipThatScalesAPanelHasItsTextDrawnForTheScaleTheClipEndsAt) {
  Node& panel = Build(R"(
size: [800, 400]
Animator:
  clips: [{name: pop, curves: {scale: [[0, 0.6], [0.12, 1.06], [0.2, 1]]}}]
  states: [{name: Open, clip: pop}]
children:
  - Title: {size: [600, 120]}
    Label: {text: "Well done!", size: 64}
)");
  const auto& label = *panel.Find("Title")->Get<ui::Label>();
  Frame();
  const float firstScale = panel.localScale().x;
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_LT(firstScale, 0.7f);
  EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
  // Drawn once, at the size it ends at, though the clip starts it at 60 % and takes it past its full size.
  EXPECT_EQ(render.texts().Drawn(), 1u);
  EXPECT_EQ(label.pixels()->image.width, 600);
}

TEST_F(SettlingTest, APictureStretchingAlongOneSideIsDrawnForTheLengthItComesTo) {
  // A ladder swinging up from nothing: only its height moves, so the larger of its sides says nothing of its growth.
  Node& ladder = Box(*canvas, "Ladder", {0, 0}, {100, 600});
  auto& image = ladder.Add<ui::Image>();
  image.SetPicture(ui::PictureSource{"square.svg", UiContentRoot() / kUiFolder});
  ladder.SetLocalScale(glm::vec3(1.0f, 0.05f, 1.0f));
  NoteScaleHeading(ladder, glm::vec3(1.0f));
  const glm::vec2 growth = SettlingSideGrowth(ladder);
  EXPECT_FLOAT_EQ(growth.x, 1.0f);
  EXPECT_FLOAT_EQ(growth.y, 20.0f);
  EXPECT_FLOAT_EQ(SettlingGrowth(ladder), 1.0f);  // a label's scale, its larger side's, holds

  tween::Scale(ladder, glm::vec3(1.0f), 0.3f);
  Frame();
  const std::size_t before = render.pictures().Drawn();
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_FLOAT_EQ(ladder.localScale().y, 1.0f);
  // Drawn again at each tenth it grew, it would have been drawn about twenty times on the way from 100 to 600 pixels.
  EXPECT_LE(render.pictures().Drawn() - before, 3u);
  ASSERT_TRUE(image.pixels());
  EXPECT_EQ(image.pixels()->height, 600);
}

TEST_F(SettlingTest, WhatIsDrawnOnAPanelShrinkingAwayIsNotDrawnAgainOnItsWayOut) {
  Node& panel = Box(*canvas, "Panel", {0, 0}, {800, 400});
  Title(Box(panel, "Title", {0, 0}, {600, 120}));
  Box(panel, "Icon", {0, -100}, {200, 200})
      .Add<ui::Image>()
      .SetPicture(ui::PictureSource{"square.svg", UiContentRoot() / kUiFolder});
  Frame();
  const std::size_t texts = render.texts().Drawn(), pictures = render.pictures().Drawn();
  tween::Scale(panel, glm::vec3(0.0f), 0.2f);
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_FLOAT_EQ(panel.localScale().x, 0.0f);
  // Drawn again below half its size and below a quarter, it would have been drawn twice more each.
  EXPECT_EQ(render.texts().Drawn(), texts);
  EXPECT_EQ(render.pictures().Drawn(), pictures);
  EXPECT_FALSE(ShrinkingAway(panel));  // the heading goes stale once the tween is over

  // Shrinking to a size it rests at is not shrinking away: what it shows is drawn for that size.
  panel.SetLocalScale(glm::vec3(1.0f));
  Frame();
  tween::Scale(panel, glm::vec3(0.3f), 0.2f);
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_GT(render.texts().Drawn(), texts);
}

TEST_F(SettlingTest, AHeadingGoesStaleOnceItsAnimationStopsAndShrinkingReadsAsStill) {
  Node& panel = Box(*canvas, "Panel", {0, 0}, {800, 400});
  Node& title = Box(panel, "Title", {0, 0}, {600, 120});
  panel.SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
  NoteScaleHeading(panel, glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(SettlingGrowth(title), 2.0f);
  Frame();
  EXPECT_FLOAT_EQ(SettlingGrowth(title), 2.0f);  // noted on the frame before
  Frame();
  EXPECT_FLOAT_EQ(SettlingGrowth(title), 1.0f);
  NoteScaleHeading(panel, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(SettlingGrowth(title), 1.0f);
}

}  // namespace
}  // namespace tessarel::testing
