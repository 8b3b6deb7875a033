/*
 * Checks a UI line in two ways: by its measures and mesh vertices, and by the pixels it leaves on
 * screen. Points are added one at a time, and Geometry turns them into quads for segments, caps
 * and joins. Vertex counts therefore tell which pieces were built, at four vertices a piece. The
 * vertex limit is enforced in that same step, which can discard the points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/core_fixture.h"
#include "core/ui/line_renderer.h"
#include "engine/ui/ui_fixture.h"

namespace tessarel {
namespace {

class LineTest : public testing::CoreTest {
 protected:
  LineTest() {
    canvas.MakeRect();
    canvas.SetPivot({0, 0});  // points are then exactly where the mesh puts them
  }

  void Points(std::initializer_list<glm::vec2> points) {
    for (const glm::vec2 p : points) line.AddNewPoint(p);
  }
  // Compares x and y within a thousandth, since joins are computed in floating point. Geometry is
  // asked again on each call, so a changed setting shows up.
  bool HasVertex(glm::vec2 at) {
    const auto& vertices = line.Geometry().vertices;
    return std::any_of(vertices.begin(), vertices.end(),
                       [&](const MeshVertex& v) { return glm::distance(glm::vec2(v.position), at) < 1e-3f; });
  }

  Node& canvas = scene.CreateRoot("Canvas");
  // Declared after canvas, because its initialiser adds the component to that node.
  AdditiveUILineRenderer& line = canvas.Add<AdditiveUILineRenderer>();
};

TEST_F(LineTest, MeasuresTheLineAsDrawn) {
  // The points are absent, not empty, until the first one is added.
  EXPECT_FALSE(line.m_points.has_value());
  Points({{0, 0}, {3, 0}, {3, 4}});
  // 3 along x plus 4 along y.
  EXPECT_FLOAT_EQ(line.DrawingLength(), 7);
  EXPECT_TRUE(line.IsLineFormsCircle(6));   // the ends are 5 apart
  EXPECT_FALSE(line.IsLineFormsCircle(7));  // the length must exceed the limit
  EXPECT_FALSE(line.IsLineFormsCircle(4));  // the ends are too far apart

  // A reset also restarts the length, and a single point measures zero.
  line.ResetPoints();
  line.AddNewPoint({5, 5});
  EXPECT_EQ(line.DrawingLength(), 0);
  EXPECT_EQ(line.m_points->size(), 1u);
}

TEST_F(LineTest, CentreAndRadiusOfPointsOnACircle) {
  Points({{12, 5}, {10, 7}, {8, 5}, {10, 3}});
  // The four points lie 2 to the right, above, to the left and below (10, 5).
  EXPECT_EQ(line.GetCenterOfPoints(), glm::vec2(10, 5));
  EXPECT_FLOAT_EQ(line.GetRadius({10, 5}), 2);
}

TEST_F(LineTest, WithoutPointsNothingIsACircleAndTheMeasuresAreNotNumbers) {
  EXPECT_FALSE(line.IsLineFormsCircle(10));
  // Without points both measures are NaN, which compares false with everything, so callers have to
  // test for it or for missing points.
  EXPECT_TRUE(std::isnan(line.GetCenterOfPoints().x));
  EXPECT_TRUE(std::isnan(line.GetRadius({0, 0})));
  EXPECT_TRUE(line.Geometry().vertices.empty());
}

TEST_F(LineTest, ASegmentIsAQuadOfTheThicknessAndCapsAddHalfOfItAtEachEnd) {
  Points({{0, 0}, {100, 0}});
  EXPECT_EQ(line.Geometry().vertices.size(), 4u);
  EXPECT_EQ(line.Geometry().indices.size(), 6u);
  // The default thickness is 40, so the corners lie 20 to either side of the line.
  EXPECT_TRUE(HasVertex({0, -20}) && HasVertex({0, 20}) && HasVertex({100, 20}) && HasVertex({100, -20}));

  // Caps apply to points already added: the line now reaches from -20 to 120.
  line.SetLineCaps(true);
  EXPECT_TRUE(HasVertex({-20, 20}));
  EXPECT_TRUE(HasVertex({120, -20}));
}

TEST_F(LineTest, ABevelJoinMeetsInsideAndFillsTheOuterGap) {
  // Half of it is 10: the first segment covers y from -10 to 10 and the second x from 90 to 110,
  // so their inner edges cross at (90, 10).
  line.lineThickness = 20;
  Points({{0, 0}, {100, 0}, {100, 100}});           // a left turn
  EXPECT_EQ(line.Geometry().vertices.size(), 12u);  // two segments and the gap between them
  EXPECT_TRUE(HasVertex({90, 10}));                 // the inner corner both share
  // This corner of the first segment was pulled back to the shared one.
  EXPECT_FALSE(HasVertex({100, 10}));
  EXPECT_TRUE(HasVertex({100, -10}) && HasVertex({110, 0}));  // the outer corners stay
}

TEST_F(LineTest, AMiterJoinMeetsOnBothSidesUnlessTheTurnIsTooSharp) {
  line.lineThickness = 20;
  line.LineJoins = AdditiveUILineRenderer::JoinType::Miter;
  Points({{0, 0}, {100, 0}, {100, 100}});
  // Two quads and no filler, as the segments share the outer corner (110, -10) as well as the
  // inner one.
  EXPECT_EQ(line.Geometry().vertices.size(), 8u);
  EXPECT_TRUE(HasVertex({90, 10}));
  EXPECT_TRUE(HasVertex({110, -10}));

  line.ResetPoints();
  Points({{0, 0}, {100, 0}, {0, 10}});  // nearly straight back: the miter would reach far out
  // Falls back to the bevel, whose gap piece adds four vertices to the eight of the two segments.
  EXPECT_EQ(line.Geometry().vertices.size(), 12u);
}

TEST_F(LineTest, ALineListDrawsEachPairAlone) {
  line.SetLineList(true);
  Points({{0, 0}, {100, 0}, {0, 50}, {100, 50}, {7, 7}});
  EXPECT_EQ(line.Geometry().vertices.size(), 8u);  // two segments, no joins; the odd point draws nothing
}

TEST_F(LineTest, RelativePointsAreFractionsOfTheRectangle) {
  canvas.SetSize({400, 200});
  line.SetRelativeSize(true);
  Points({{0, 0.5f}, {1, 0.5f}});
  // Half of the height is 100, and the thickness stays in units rather than being scaled: 100 + 20
  // and 100 − 20.
  EXPECT_TRUE(HasVertex({400, 120}));
  EXPECT_TRUE(HasVertex({0, 80}));
}

TEST_F(LineTest, ALineTooLongToDrawDropsItsPointsAndItsLength) {
  line.SetLineCaps(true);
  // 8001 segments and 2 caps make 8003 quads, with 8002 joins between them; at four vertices each
  // that is 64,020, just over the limit of 64,000.
  for (int i = 0; i < 8002; ++i) line.AddNewPoint({float(i % 2) * 50, float(i)});
  ASSERT_GT(line.DrawingLength(), 0);
  // The points are dropped here and not while they are added, so the length was still positive one
  // line earlier.
  EXPECT_TRUE(line.Geometry().vertices.empty());
  EXPECT_FALSE(line.m_points.has_value());
  EXPECT_EQ(line.DrawingLength(), 0);
  EXPECT_FALSE(line.IsLineFormsCircle(1));
  const auto logged = LinesWith("Max Verticies size is 64000, current mesh vertcies count is [");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("] - Cannot Draw"), std::string::npos);

  Points({{0, 0}, {10, 0}});  // new points draw again: a segment, its caps and the joins between them
  // Three quads and two joins: 5 × 4.
  EXPECT_EQ(line.Geometry().vertices.size(), 20u);
}

// Renders through the UI fixture, to prove that the mesh reaches the screen and not just that it
// is built.
class LinePictureTest : public testing::UiTest {};

TEST_F(LinePictureTest, TheLineShowsInItsColourOnScreen) {
  Node& area = Box(*canvas, "Drawing", {0, 0}, {1080, 1920});
  auto& line = area.Add<AdditiveUILineRenderer>();
  line.SetColor(Color{1, 0, 0, 1});
  line.AddNewPoint({-300, 0});
  line.AddNewPoint({300, 0});
  const Image screen = Shot();
  ASSERT_FALSE(screen.pixels.empty());
  // The middle of the 1080 by 1920 area, where the line's own (0, 0) falls.
  const glm::vec2 centre(540, 960);
  // 15 is inside the half thickness of 20 and 30 is outside. The third sample lies 20 beyond the
  // end at 300, with caps off.
  EXPECT_EQ(testing::PixelAt(screen, centre + glm::vec2(0, 15)), testing::kRed);
  EXPECT_EQ(testing::PixelAt(screen, centre + glm::vec2(0, 30)), testing::kBlack);
  EXPECT_EQ(testing::PixelAt(screen, centre + glm::vec2(320, 0)), testing::kBlack);

  // A second line across the first checks that the picture follows the new points: the last sample
  // lies where the old line ran.
  line.ResetPoints();
  line.AddNewPoint({0, -300});
  line.AddNewPoint({0, 300});
  const Image turned = Shot();
  EXPECT_EQ(testing::PixelAt(turned, centre + glm::vec2(0, 200)), testing::kRed);
  EXPECT_EQ(testing::PixelAt(turned, centre + glm::vec2(200, 0)), testing::kBlack);
}

}  // namespace
}  // namespace tessarel
