/*
 * Welds nearby vertices with a spatial hash: each position is compared only with the vertices kept
 * in its own bucket, and either maps to one of them or is kept itself. An old-to-new index table
 * then rewrites the triangles. The checks that refuse a mesh run first, and the mesh is changed
 * only after the walk is done.
 */
#include "core/geometry/mesh_extensions.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tessarel::MeshExtensions {
namespace {

// Above this many buckets per axis a float bucket index no longer names one bucket exactly.
constexpr float kMaxBucketsPerAxis = 16'777'216.0f;

struct Cell {
  std::int64_t x, y, z;
  bool operator==(const Cell&) const = default;
};

// Folds the three indices in one after the other, so their order counts. Cells that share a hash
// are still told apart by Cell's equality.
struct CellHash {
  std::size_t operator()(const Cell& cell) const {
    const auto mix = [](std::uint64_t h, std::int64_t v) {
      return (h ^ static_cast<std::uint64_t>(v)) * 0x100000001b3ull;
    };
    return static_cast<std::size_t>(mix(mix(mix(0xcbf29ce484222325ull, cell.x), cell.y), cell.z));
  }
};

void Validate(const MeshData& mesh, float bucketStep) {
  // Written as a negation so that NaN is refused too.
  if (!(bucketStep > 0.0f)) throw std::invalid_argument("Bucket step must be greater than zero.");
  if (mesh.positions.empty()) throw std::invalid_argument("Mesh has no vertices to weld.");
  for (const glm::vec3& p : mesh.positions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      throw std::invalid_argument("Mesh has a vertex position that is not a finite number.");
    }
  }
  if (!mesh.HasValidTriangles()) throw std::invalid_argument("Mesh has a triangle that names a missing vertex.");
}

struct Box {
  glm::vec3 min;
  glm::vec3 max;
};

Box BoundsOf(const std::vector<glm::vec3>& positions) {
  Box box{positions.front(), positions.front()};
  for (const glm::vec3& p : positions) {
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
  }
  return box;
}

void CheckBucketCount(const Box& box, float bucketStep) {
  // An extent of 10 with a step of 0.5 gives floor(20) + 1 = 21 buckets. An extent or quotient
  // that overflows becomes infinite and is refused below.
  const glm::vec3 counts = glm::floor((box.max - box.min) / bucketStep) + 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(counts[axis]) || counts[axis] > kMaxBucketsPerAxis) {
      throw std::invalid_argument("Bucket step is too small for the size of the mesh.");
    }
  }
}

Cell CellOf(const glm::vec3& p, const glm::vec3& min, float bucketStep) {
  const glm::vec3 index = glm::floor((p - min) / bucketStep);
  return {static_cast<std::int64_t>(index.x), static_cast<std::int64_t>(index.y), static_cast<std::int64_t>(index.z)};
}

}  // namespace

void AutoWeld(MeshData& mesh, float threshold, float bucketStep) {
  Validate(mesh, bucketStep);
  const Box box = BoundsOf(mesh.positions);
  CheckBucketCount(box, bucketStep);

  std::vector<glm::vec3> kept;
  std::vector<std::uint32_t> oldToNew(mesh.positions.size());
  std::unordered_map<Cell, std::vector<std::uint32_t>, CellHash> buckets;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    std::vector<std::uint32_t>& bucket = buckets[CellOf(p, box.min, bucketStep)];
    bool merged = false;
    for (std::uint32_t candidate : bucket) {
      const glm::vec3 d = kept[candidate] - p;
      // A threshold of 0.01 merges positions less than 0.1 apart; one of 0 merges nothing, not
      // even equal positions. Only kept vertices are compared, so merges do not chain: for x = 0,
      // 0.08 and 0.16 in one bucket, the second joins the first and the third is kept.
      if (glm::dot(d, d) < threshold) {
        oldToNew[i] = candidate;
        merged = true;
        break;
      }
    }
    if (merged) continue;
    oldToNew[i] = static_cast<std::uint32_t>(kept.size());
    bucket.push_back(oldToNew[i]);
    kept.push_back(p);
  }

  // Taken out before Clear, which would empty it.
  std::vector<std::uint32_t> triangles = std::move(mesh.triangles);
  for (std::uint32_t& index : triangles) index = oldToNew[index];
  mesh.Clear();
  mesh.positions = std::move(kept);
  mesh.triangles = std::move(triangles);
  mesh.RecalculateNormals();
}

}  // namespace tessarel::MeshExtensions
