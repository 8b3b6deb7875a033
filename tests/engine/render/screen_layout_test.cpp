/*
 * Checks how a window is divided into a letterboxed screen and an optional strip to its right, and
 * how points travel between window, logical and strip coordinates. A table of sizes feeds one
 * parameterised test that compares both rectangles exactly. A second test builds a single layout
 * and sends points through it in both directions.
 */
#include "engine/render/screen_layout.h"

#include <gtest/gtest.h>

namespace tessarel {
namespace {

struct LayoutFitCase {
  const char* name;
  glm::ivec2 window;
  glm::ivec2 drawable;
  bool strip;
  PixelRect screen;
  PixelRect strip_rect;
};
void PrintTo(const LayoutFitCase& c, std::ostream* out) { *out << c.name; }

class ScreenLayoutFit : public ::testing::TestWithParam<LayoutFitCase> {};

TEST_P(ScreenLayoutFit, LetterboxesScreenAndStrip) {
  const LayoutFitCase& c = GetParam();
  const ScreenLayout layout = ScreenLayout::Fit(c.window, c.drawable, c.strip);
  EXPECT_EQ(layout.screen, c.screen);
  EXPECT_EQ(layout.strip, c.strip_rect);
}

// Rectangles are in drawable pixels. Landscape fits 1440 by 1920 into a height of 1000: the widths
// 562.5 and 187.5 round to 563 and 188, and half of the remaining 1249 gives the left edge, 624. A
// collapsed window still gets a screen of one pixel.
INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenLayoutFit,
    ::testing::Values(
        LayoutFitCase{"Exact", {1080, 1920}, {1080, 1920}, false, {0, 0, 1080, 1920}, {}},
        LayoutFitCase{"ExactWithStrip", {1440, 1920}, {1440, 1920}, true, {0, 0, 1080, 1920}, {1080, 0, 360, 1920}},
        LayoutFitCase{"Landscape", {2000, 1000}, {2000, 1000}, true, {624, 0, 563, 1000}, {1187, 0, 188, 1000}},
        LayoutFitCase{"Tall", {720, 2000}, {720, 2000}, false, {0, 360, 720, 1280}, {}},
        LayoutFitCase{"Dense", {720, 960}, {1440, 1920}, true, {0, 0, 1080, 1920}, {1080, 0, 360, 1920}},
        LayoutFitCase{"Collapsed", {0, 0}, {0, 0}, false, {0, 0, 1, 1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenLayout, MapsWindowPointsToLogicalPointsBothWays) {
  // A dense display: two drawable pixels a window point, and a border above and below the screen.
  const ScreenLayout layout = ScreenLayout::Fit({720, 1100}, {1440, 2200}, true);
  ASSERT_EQ(layout.screen, (PixelRect{0, 140, 1080, 1920}));
  EXPECT_FLOAT_EQ(layout.pixelRatio, 2.0f);

  struct Pair {
    glm::vec2 window;
    glm::vec2 logical;
  };
  // Logical points start at the screen's centre with y upward: window (135, 310) is pixel (270,
  // 620), 480 below the screen's top edge, hence (-270, 480).
  for (const Pair& p : {Pair{{270, 550}, {0, 0}}, Pair{{0, 70}, {-540, 960}}, Pair{{540, 1030}, {540, -960}},
                        Pair{{135, 310}, {-270, 480}}}) {
    const glm::vec2 logical = layout.WindowToLogical(p.window);
    EXPECT_NEAR(logical.x, p.logical.x, 1e-3f);
    EXPECT_NEAR(logical.y, p.logical.y, 1e-3f);
    const glm::vec2 back = layout.LogicalToWindow(p.logical);
    EXPECT_NEAR(back.x, p.window.x, 1e-3f);
    EXPECT_NEAR(back.y, p.window.y, 1e-3f);
  }

  EXPECT_TRUE(layout.OnScreen({270, 550}));
  EXPECT_FALSE(layout.OnScreen({270, 20}));  // the border above
  EXPECT_TRUE(layout.OnStrip({630, 550}));
  const glm::vec2 strip_centre = layout.WindowToStrip({630, 550});
  EXPECT_NEAR(strip_centre.x, 0.0f, 1e-3f);
  EXPECT_NEAR(strip_centre.y, 0.0f, 1e-3f);
  EXPECT_NEAR(layout.WindowToStrip({720, 70}).x, kStripWidth / 2, 1e-3f);
}

}  // namespace
}  // namespace tessarel
