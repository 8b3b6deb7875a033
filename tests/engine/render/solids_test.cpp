#include "engine/render/solids.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace tessarel {
namespace {

// Every triangle faces outward: its winding normal agrees with the vertices' normals and points away from the centre.
void ExpectOutwardTriangles(const MeshGeometry& g) {
  ASSERT_EQ(g.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < g.indices.size(); i += 3) {
    const MeshVertex& a = g.vertices.at(g.indices[i]);
    const MeshVertex& b = g.vertices.at(g.indices[i + 1]);
    const MeshVertex& c = g.vertices.at(g.indices[i + 2]);
    glm::vec3 winding = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(winding), 0.0f) << "triangle " << i / 3 << " has no area";
    glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
    EXPECT_GT(glm::dot(winding, centre), 0.0f) << "triangle " << i / 3;
    EXPECT_GT(glm::dot(winding, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
  }
}

TEST(Solids, BoxAndBallAreClosedOutwardAndUnitSized) {
  MeshGeometry box = UnitBoxGeometry();
  EXPECT_EQ(box.vertices.size(), 24u);
  EXPECT_EQ(box.indices.size(), 36u);
  ExpectOutwardTriangles(box);
  for (const MeshVertex& v : box.vertices) EXPECT_FLOAT_EQ(glm::length(v.position), std::sqrt(0.75f));

  MeshGeometry ball = BallGeometry(8, 4, glm::vec4(1, 0, 0, 1));
  ExpectOutwardTriangles(ball);
  for (const MeshVertex& v : ball.vertices) {
    EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
    EXPECT_EQ(v.colour, glm::vec4(1, 0, 0, 1));
  }
  // Poles get one triangle per segment, the bands between two.
  EXPECT_EQ(ball.indices.size(), 3u * 8u * (2u * 4u - 2u));
  EXPECT_FALSE(BallGeometry(0, 0).indices.empty());  // degenerate counts are raised
}

}  // namespace
}  // namespace tessarel
