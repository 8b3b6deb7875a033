/*
 * Draws drops into a small picture and samples its alpha to check the shape of one drop, the
 * merging of two, and input that must leave the picture empty. Surface keeps picture and field
 * between draws, so a second draw also has to replace what the first one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/render/metaballs.h"

namespace tessarel {
namespace {

// A 100 x 100 area drawn one unit per pixel; alpha at a point of the area (y up).
struct Surface {
  Image picture{100, 100, {}};
  std::vector<float> field;

  void Draw(std::vector<glm::vec2> drops, float radius = 10) {
    DrawMetaballs(drops, {0, 0}, {100, 100}, MetaballStyle{radius, {0.2f, 0.5f, 1, 1}, 0.2f}, picture, field);
  }
  int Alpha(float x, float y) const {
    const int column = static_cast<int>(x);
    // Rows count from the top while y runs up: y 50 is row 99 - 50 = 49, the row used for the
    // centre pixel below.
    const int row = 99 - static_cast<int>(y);
    return picture.pixels[(static_cast<std::size_t>(row) * 100 + column) * 4 + 3];
  }
};

TEST(MetaballsTest, ALoneDropIsARoundDiscAndNeighboursRunTogether) {
  Surface s;
  s.Draw({{30, 50}});
  EXPECT_EQ(s.Alpha(30, 50), 255);
  EXPECT_EQ(s.Alpha(30 + 10, 50), 255) << "a lone drop shows a little larger than its radius";
  EXPECT_EQ(s.Alpha(30, 50 - 10), 255) << "round, and y runs up";
  EXPECT_EQ(s.Alpha(30 + 16, 50), 0);
  EXPECT_EQ(s.Alpha(70, 50), 0);
  const std::uint8_t* centre = s.picture.pixels.data() + std::ptrdiff_t{49 * 100 + 30} * 4;
  EXPECT_LE(centre[0], centre[3]) << "premultiplied";

  // Two drops three radii apart: the gap between them fills, where a lone drop leaves it empty.
  s.Draw({{35, 50}});
  const int alone = s.Alpha(50, 50);
  // The middle at x 50 is 15 away from both centres. One drop of radius 10 does not reach it; the
  // two together fill it.
  s.Draw({{35, 50}, {65, 50}});
  EXPECT_EQ(alone, 0);
  EXPECT_EQ(s.Alpha(50, 50), 255);
  EXPECT_EQ(s.Alpha(50, 65), 0) << "merged with a neck, not a box";
}

TEST(MetaballsTest, BadInputDrawsNothingWithoutFailing) {
  Surface s;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Converting NaN or 1e30 to an int is undefined in C++, so such positions must be dealt with
  // before they turn into pixel indices.
  s.Draw({{nan, 50}, {inf, -inf}, {-1e30f, 1e30f}});
  for (std::size_t i = 3; i < s.picture.pixels.size(); i += 4) ASSERT_EQ(s.picture.pixels[i], 0);
  s.Draw({{50, 50}}, 0);
  EXPECT_EQ(s.Alpha(50, 50), 0) << "a drop without size shows nothing";
  Image empty;
  std::vector<float> field;
  DrawMetaballs(std::vector<glm::vec2>{{1, 1}}, {0, 0}, {10, 10}, {}, empty, field);
  EXPECT_TRUE(empty.pixels.empty());
}

}  // namespace
}  // namespace tessarel
