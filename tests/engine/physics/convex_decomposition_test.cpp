/*
 * Checks that outlines are cut into convex pieces whose areas add up to the drawn shape, and that
 * crossing or degenerate outlines are counted and described in words. The helpers before the tests
 * build outlines and measure the resulting pieces. Each test passes a list of paths through one
 * decomposition call, then judges the pieces by signed area and turning direction, so a piece
 * wound the wrong way would lower the total.
 */
#include "engine/physics/convex_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tessarel {
namespace {

using Path = std::vector<glm::vec2>;

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones, 0 for an
// empty path. The products are taken in double because nearly equal terms cancel.
float Area(const Path& p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return float(twice / 2);
}

// Each corner must turn left, so a straight or repeated corner (cross product 0) fails. An empty
// path passes, which is why callers check the corner count as well.
bool StrictlyConvexCcw(const Path& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b - a).x * (c - b).y - (b - a).y * (c - b).x <= 0) return false;
  }
  return true;
}

Path Circle(int corners, float radius, bool clockwise = false) {
  Path p;
  for (int i = 0; i < corners; ++i) {
    const float t = (clockwise ? -1.0f : 1.0f) * 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                    static_cast<float>(corners);
    p.push_back({radius * std::cos(t), radius * std::sin(t)});
  }
  return p;
}

// Corners alternate between the two radii, starting with an outer one on the x axis. Star(5, 3, 1)
// has 10 corners, 36 degrees apart.
Path Star(int points, float outer, float inner) {
  Path p;
  for (int i = 0; i < 2 * points; ++i) {
    const float t = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 ? inner : outer;
    p.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return p;
}

// A base from y 0 to 1 with teeth of width 1 up to y 3 at x = 0, 2, 4...
Path Comb(int teeth) {
  // Walks the base left to right, then the teeth right to left, which keeps the outline
  // counter-clockwise. Comb(2) has its base from x 0 to 3 and teeth at 2..3 and 0..1.
  Path p{{0, 0}, {float(2 * teeth - 1), 0}};
  for (int i = teeth - 1; i >= 0; --i) {
    const float x = 2.0f * static_cast<float>(i);
    p.push_back({x + 1, 3});
    p.push_back({x, 3});
    // The leftmost tooth has no gap after it; the closing edge runs from (0, 3) down to (0, 0).
    if (i == 0) break;
    p.push_back({x, 1});
    p.push_back({x - 1, 1});
  }
  return p;
}

// Every simple outline is covered exactly (areas add up) by strictly convex pieces within the corner limit.
TEST(ConvexDecomposition, PiecesCoverSimpleOutlines) {
  struct Case {
    const char* what;
    Path path;
    // Lower than a plain triangulation wherever that gives more than one triangle: the 24-corner
    // comb has 22 triangles against a limit of 16, the 40-gon 38 against 8.
    std::size_t maxPieces;
  };
  const Case cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
      {"square with straight corners", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, 1},
      {"clockwise 40-gon", Circle(40, 5, true), 8},
      {"five-point star", Star(5, 3, 1), 7},
      {"comb", Comb(6), 16},
      {"repeated points", {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 1},
  };
  for (const Case& c : cases) {
    const Path paths[] = {c.path};
    const ConvexDecomposition cut = DecomposeIntoConvex(paths, {.maxVertices = 8, .weldDistance = 1e-3f});
    float area = 0;
    for (const Path& piece : cut.pieces) {
      EXPECT_TRUE(StrictlyConvexCcw(piece)) << c.what;
      EXPECT_GE(piece.size(), 3u) << c.what;
      EXPECT_LE(piece.size(), 8u) << c.what;
      area += Area(piece);
    }
    // The outline's area needs abs because the clockwise 40-gon measures negative while its pieces
    // are counter-clockwise.
    EXPECT_NEAR(area, std::abs(Area(c.path)), 1e-3f * std::abs(Area(c.path))) << c.what;
    EXPECT_LE(cut.pieces.size(), c.maxPieces) << c.what << ": pieces are merged";
    EXPECT_TRUE(cut.problem.empty()) << c.what << ": " << cut.problem;
  }
}

TEST(ConvexDecomposition, SelfCrossingOutlinesAreCutIntoLoops) {
  // A figure eight: two unit triangles meeting at (1, 1).
  const Path paths[] = {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}};
  const ConvexDecomposition cut = DecomposeIntoConvex(paths, {.weldDistance = 1e-3f});
  ASSERT_EQ(cut.pieces.size(), 2u);
  // The two lobes wind in opposite directions, so the signed area of the whole outline is 0. A sum
  // of 2 shows that both came out counter-clockwise.
  EXPECT_NEAR(Area(cut.pieces[0]) + Area(cut.pieces[1]), 2.0f, 1e-4f);
  EXPECT_EQ(cut.crossings, 1);
  EXPECT_NE(cut.problem.find("crosses itself"), std::string::npos);
}

TEST(ConvexDecomposition, DegenerateOutlinesAreCountedNotUsed) {
  const Path paths[] = {{{0, 0}, {1, 0}, {1, 1}},              // fine
                        {{0, 0}, {1, 1}, {2, 2}},              // a line
                        {{5, 5}, {5, 5.0001f}, {5.0001f, 5}},  // under the weld distance
                        {{0, 0}, {1000, 0}, {1000, 0.0001f}},  // a sliver below the least area
                        {}};
  // The fourth outline has an area of 1000 * 0.0001 / 2 = 0.05, above minArea, but its last two
  // corners are closer together than weldDistance.
  const ConvexDecomposition cut = DecomposeIntoConvex(paths, {.weldDistance = 1e-2f, .minArea = 1e-2f});
  EXPECT_EQ(cut.pieces.size(), 1u);
  EXPECT_EQ(cut.emptyPaths, 4);
  EXPECT_NE(cut.problem.find("no area"), std::string::npos);
}

// A finger-drawn loop: hundreds of noisy points, crossing itself at the end.
TEST(ConvexDecomposition, LongNoisyStrokesFinish) {
  Path stroke;
  for (int i = 0; i < 600; ++i) {
    const float t = 2.1f * std::numbers::pi_v<float> * static_cast<float>(i) / 600;
    // 37 is a whole number, so the stretch past one full turn follows the same curve as the start,
    // sampled at slightly different points. The two runs lie almost on top of each other.
    const float wobble = 1 + 0.05f * std::sin(37.0f * t);
    stroke.push_back({300 * wobble * std::cos(t), 200 * wobble * std::sin(t)});
  }
  const Path paths[] = {stroke};
  const ConvexDecomposition cut = DecomposeIntoConvex(paths, {.weldDistance = 0.5f, .minArea = 0.25f});
  float area = 0;
  for (const Path& piece : cut.pieces) {
    ASSERT_TRUE(StrictlyConvexCcw(piece));
    area += Area(piece);
  }
  // The wobble adds only about 0.1 % to the area of the plain 300 by 200 ellipse, so the 5 %
  // margin is mostly room for welding and the overlapping end.
  EXPECT_NEAR(area, std::numbers::pi_v<float> * 300 * 200, 0.05f * std::numbers::pi_v<float> * 300 * 200);
  EXPECT_GE(cut.crossings, 1);
}

}  // namespace
}  // namespace tessarel
