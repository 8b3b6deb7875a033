#include "core/geometry/mesh_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace tessarel {
namespace {

// Two triangles of a unit square in the x-y plane, each with its own copy of the shared corners.
MeshData SplitSquare() {
  MeshData mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  mesh.triangles = {0, 1, 2, 3, 4, 5};
  mesh.uvs.assign(6, glm::vec2(0.5f));
  mesh.colours.assign(6, glm::vec4(0.2f));
  return mesh;
}

std::string ErrorOf(MeshData& mesh, float threshold, float bucketStep) {
  try {
    MeshExtensions::AutoWeld(mesh, threshold, bucketStep);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

TEST(AutoWeldTest, SharedCornersOfTwoTrianglesBecomeOneVertexEach) {
  MeshData mesh = SplitSquare();
  MeshExtensions::AutoWeld(mesh, 0.001f, 2.0f);

  EXPECT_EQ(mesh.positions, (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  // Only positions, triangles and the recomputed normals remain.
  EXPECT_TRUE(mesh.uvs.empty());
  EXPECT_TRUE(mesh.colours.empty());
  ASSERT_EQ(mesh.normals.size(), 4u);
  for (const glm::vec3& normal : mesh.normals) EXPECT_EQ(normal, glm::vec3(0, 0, 1));
}

TEST(AutoWeldTest, SquaredDistanceIsComparedWithTheThresholdItself) {
  struct Case {
    float threshold;
    std::size_t vertices;
  };
  // 0.01 apart: the squared distance 0.0001 is below 0.001 (though 0.01 is not below it), but not below 0.00005.
  for (const Case c : {Case{0.001f, 1}, Case{0.00005f, 2}}) {
    MeshData mesh;
    mesh.positions = {{0, 0, 0}, {0.01f, 0, 0}};
    MeshExtensions::AutoWeld(mesh, c.threshold, 1.0f);
    EXPECT_EQ(mesh.positions.size(), c.vertices) << "threshold " << c.threshold;
  }
}

TEST(AutoWeldTest, PositionsInDifferentBucketsAreNeverMerged) {
  // The middle pair lies 0.01 apart on either side of x = 1, a bucket border when the step is 1.
  const std::vector<glm::vec3> positions = {{0, 0, 0}, {0.995f, 0, 0}, {1.005f, 0, 0}, {2, 0, 0}};
  MeshData byUnit{positions};
  MeshExtensions::AutoWeld(byUnit, 0.001f, 1.0f);
  EXPECT_EQ(byUnit.positions.size(), 4u);

  MeshData wide{positions, {}, {}, {}, {0, 1, 2, 1, 2, 3}};
  MeshExtensions::AutoWeld(wide, 0.001f, 3.0f);
  EXPECT_EQ(wide.positions, (std::vector<glm::vec3>{{0, 0, 0}, {0.995f, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(wide.triangles, (std::vector<std::uint32_t>{0, 1, 1, 1, 1, 2}));
}

TEST(AutoWeldTest, FirstKeptVertexWithinTheThresholdWins) {
  MeshData mesh;
  // The third position is near both kept ones; the first kept of them takes it.
  mesh.positions = {{0, 0, 0}, {0.3f, 0, 0}, {0.15f, 0, 0}};
  mesh.triangles = {0, 1, 2};
  MeshExtensions::AutoWeld(mesh, 0.05f, 1.0f);
  EXPECT_EQ(mesh.positions.size(), 2u);
  EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 0}));
}

TEST(AutoWeldTest, BadArgumentsAreRefusedAndLeaveTheMeshAsItWas) {
  struct Case {
    const char* what;
    MeshData mesh;
    float bucketStep;
    std::string message;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  MeshData badIndex = SplitSquare();
  badIndex.triangles.back() = 6;
  MeshData notFinite = SplitSquare();
  notFinite.positions[2].y = std::numeric_limits<float>::infinity();
  MeshData huge;
  huge.positions = {{0, 0, 0}, {1e30f, 0, 0}};
  MeshData empty;
  empty.triangles = {0, 1, 2};
  std::vector<Case> cases = {
      {"zero step", SplitSquare(), 0.0f, "Bucket step must be greater than zero."},
      {"negative step", SplitSquare(), -1.0f, "Bucket step must be greater than zero."},
      {"NaN step", SplitSquare(), nan, "Bucket step must be greater than zero."},
      {"no vertices", empty, 1.0f, "Mesh has no vertices to weld."},
      {"index past the end", badIndex, 1.0f, "Mesh has a triangle that names a missing vertex."},
      {"infinite position", notFinite, 1.0f, "Mesh has a vertex position that is not a finite number."},
      {"too many buckets", huge, 1e-6f, "Bucket step is too small for the size of the mesh."},
  };
  for (Case& c : cases) {
    const MeshData before = c.mesh;
    EXPECT_EQ(ErrorOf(c.mesh, 0.001f, c.bucketStep), c.message) << c.what;
    EXPECT_EQ(c.mesh.positions.size(), before.positions.size()) << c.what;
    EXPECT_EQ(c.mesh.triangles, before.triangles) << c.what;
    EXPECT_EQ(c.mesh.uvs.size(), before.uvs.size()) << c.what;
  }
}

TEST(MeshDataTest, NormalsAreAreaWeightedAndZeroWithoutAFace) {
  MeshData mesh;
  // A large triangle facing +z and a tiny one facing +x share vertex 0; vertex 5 belongs to no face.
  mesh.positions = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}, {5, 5, 5}};
  mesh.triangles = {0, 1, 2, 0, 3, 4};
  mesh.RecalculateNormals();
  EXPECT_GT(mesh.normals[0].z, 0.99f);
  EXPECT_NEAR(glm::length(mesh.normals[0]), 1.0f, 1e-6f);
  EXPECT_NEAR(mesh.normals[3].x, 1.0f, 1e-6f);
  EXPECT_EQ(mesh.normals[5], glm::vec3(0));
}

}  // namespace
}  // namespace tessarel
