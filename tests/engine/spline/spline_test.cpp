// Splines: percents by length, projection with its tie rule, odd inputs, and the tube's clip range.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/spline/scene/spline_curve.h"
#include "engine/spline/spline.h"

namespace tessarel {
namespace {

Spline Square(bool closed, bool linear = true) {
  Spline spline;
  spline.Set({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, closed, linear, 10);
  return spline;
}

TEST(Spline, PercentsFollowTheLengthAndPointZeroOfALoopIsZero) {
  const Spline loop = Square(true);
  EXPECT_DOUBLE_EQ(loop.Length(), 8);
  EXPECT_DOUBLE_EQ(loop.PointPercent(0), 0);
  EXPECT_NEAR(loop.PointPercent(1), 0.25, 1e-9);
  EXPECT_NEAR(loop.PointPercent(3), 0.75, 1e-9);
  EXPECT_DOUBLE_EQ(loop.Project({0, 0, 0}).percent, 0.0);  // 0.0 and 1.0 are equally near: the lower wins
  // The nearest place is the middle of the first side, 1 along a loop of 8, so 0.125; the height
  // of 5 does not change which place is nearest.
  EXPECT_NEAR(loop.Project({1, 5, -1}).percent, 0.125, 1e-6);
  // 0.625 of 8 is 5: two whole sides and then 1 along the third, which runs from C towards D.
  EXPECT_NEAR(loop.Evaluate(0.625).position.x, 1, 1e-5);
  EXPECT_NEAR(loop.Evaluate(0.625).position.z, 2, 1e-5);
  // A range keeps the answer inside it: the nearest place of [0.5, 0.75] to a point by A is D.
  EXPECT_NEAR(loop.Project({0, 0, 0.1f}, 0.75, 0.5).percent, 0.75, 1e-9);
  const Spline open = Square(false);
  EXPECT_NEAR(open.Length(), 6, 1e-9);
  // The point lies beyond D, the last point, so the answer stops at the end of the line.
  EXPECT_DOUBLE_EQ(open.Project({0, 0, 2.5f}).percent, 1.0);
}

TEST(Spline, ASmoothCurvePassesThroughItsPoints) {
  const Spline smooth = Square(true, false);
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec3 at = smooth.Evaluate(smooth.PointPercent(i)).position;
    EXPECT_NEAR(glm::length(at - smooth.points()[i]), 0, 1e-4) << i;
  }
  // acos(-1) is pi, so the bound is about 5.65, well below the 8 of the straight-sided loop; it
  // catches a length that collapses, not a small error.
  EXPECT_GT(smooth.Length(), 2 * std::acos(-1.0) * 0.9);
}

TEST(Spline, OddPointListsGiveFiniteAnswers) {
  std::vector<glm::vec3> many;
  many.reserve(1000);
  for (int i = 0; i < 1000; ++i) {
    const float f = static_cast<float>(i);
    many.push_back({std::sin(f * 0.7f), 0, std::cos(f * 1.3f)});
  }
  // No points, a single one, two at the same place (total length zero), a repeated first point
  // (one piece of zero length) and a long tangled list. Lengths of zero are where a division could
  // give NaN.
  const std::vector<std::vector<glm::vec3>> lists = {
      {}, {{1, 2, 3}}, {{1, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, many};
  for (const auto& points : lists) {
    for (bool closed : {false, true}) {
      for (bool linear : {false, true}) {
        Spline spline;
        spline.Set(points, closed, linear, 10);
        const SplineSample sample = spline.Project({0.5f, 0, 0.5f});
        EXPECT_TRUE(std::isfinite(sample.percent) && std::isfinite(sample.position.x)) << points.size();
        EXPECT_GE(sample.percent, 0);
        EXPECT_LE(sample.percent, 1);
        // A NaN percent must still give a finite position, also for the empty list.
        EXPECT_TRUE(std::isfinite(spline.Evaluate(NAN).position.x));
      }
    }
  }
}

TEST(TubeMesh, OnlyTheClipRangeIsMeshedAndEmptyRangesMeshNothing) {
  Scene scene;
  Node& root = scene.CreateRoot("World");
  Node& line = root.AddChild("Line");
  auto& curve = line.Add<SplineCurve>();
  curve.points = {{0, 0, 0}, {4, 0, 0}};
  curve.linear = true;
  auto& tube = line.Add<TubeMesh>();
  tube.spline = &curve;
  tube.size = 0.5f;
  tube.sides = 8;
  tube.SetClipRange(0, 0);
  EXPECT_TRUE(tube.geometry().indices.empty());
  // The line is 4 long, so the range covers x from 1 to 2; with a size of 0.5 the caps carry the
  // mesh on to 0.5 and 2.5.
  tube.SetClipRange(0.25, 0.5);
  const MeshGeometry& half = tube.geometry();
  ASSERT_FALSE(half.indices.empty());
  float minX = 1e9f;
  float maxX = -1e9f;
  for (const auto& vertex : half.vertices)
    minX = std::min(minX, vertex.position.x), maxX = std::max(maxX, vertex.position.x);
  // One unit to two, and the round caps half a radius beyond each end.
  EXPECT_NEAR(minX, 0.5f, 1e-4);
  EXPECT_NEAR(maxX, 2.5f, 1e-4);
  for (auto index : half.indices) ASSERT_LT(index, half.vertices.size());
  // The offset is put straight into the field with no call to announce it, so geometry() itself
  // has to take the change into account. Raised by 0.15, the lowest vertex lies at 0.15 - 0.5 =
  // -0.35.
  tube.offsets.push_back({{0, 0.15f}, 0, 1, 1, {}});
  float minY = 1e9f;
  for (const auto& vertex : tube.geometry().vertices) minY = std::min(minY, vertex.position.y);
  EXPECT_NEAR(minY, 0.15f - 0.5f, 1e-4);
}

}  // namespace
}  // namespace tessarel
