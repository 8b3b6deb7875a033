#include "levels/mechanics/liquid/mesh_collider_utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/logging/logger.h"

namespace tessarel {

namespace {

float Area(const std::vector<glm::vec2>& path) {
  float twice = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const glm::vec2 a = path[i];
    const glm::vec2 b = path[(i + 1) % path.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace

std::vector<std::vector<glm::vec2>> MeshColliderUtils::Outline(const MeshGeometry& aMesh, const float* zPosition) {
  const auto& vertices = aMesh.vertices;
  const auto& indices = aMesh.indices;
  const auto counts = [&](std::uint32_t a, std::uint32_t b) {
    if (a >= vertices.size() || b >= vertices.size()) return false;
    return !zPosition || (vertices[a].position.z == *zPosition && vertices[b].position.z == *zPosition);
  };

  // 1. Edges seen once are outline edges; a second sighting (the inner side of two triangles) removes the pair.
  // Insertion order is kept so that "the first one wins" below follows the triangle order.
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> slot;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
  std::vector<bool> alive;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
    for (int e = 0; e < 3; ++e) {
      const std::uint32_t from = tri[e];
      const std::uint32_t to = tri[(e + 1) % 3];
      if (!counts(from, to)) continue;
      const auto key = std::minmax(from, to);
      if (auto found = slot.find(key); found != slot.end()) {
        alive[found->second] = false;
        slot.erase(found);
      } else {
        slot.emplace(key, edges.size());
        edges.emplace_back(from, to);
        alive.push_back(true);
      }
    }
  }

  // 2. The first outline edge leaving a vertex is its successor.
  std::unordered_map<std::uint32_t, std::uint32_t> successor;
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (alive[i]) successor.emplace(edges[i].first, edges[i].second);

  // 4. Walk the loops from vertex 0, each further one from just past the highest vertex reached.
  std::vector<std::vector<glm::vec2>> paths;
  std::uint32_t start = 0;
  std::uint32_t highest = 0;
  while (successor.contains(start)) {
    std::vector<glm::vec2> path;
    std::unordered_set<std::uint32_t> visited;
    std::uint32_t v = start;
    while (true) {
      path.emplace_back(vertices[v].position.x, vertices[v].position.y);
      visited.insert(v);
      auto next = successor.find(v);
      if (next == successor.end()) break;  // an open outline ends here
      v = next->second;
      highest = std::max(highest, v);
      if (v == start || visited.contains(v)) break;  // closed, or a loop that does not come back to its start
    }
    if (path.size() >= 3 && Area(path) > 0) paths.push_back(std::move(path));
    start = std::max(start, highest) + 1;
  }
  return paths;
}

PolygonCollider2D* MeshColliderUtils::CreateColliderFromMesh(Node& aTransform, const MeshGeometry& aMesh) {
  auto& collider = aTransform.Add<PolygonCollider2D>();
  collider.SetPaths(Outline(aMesh));
  return &collider;
}

void MeshColliderUtils::UpdateColliderOfMesh(Node& aTransform, const MeshGeometry& aMesh, float zPosition) {
  const auto began = std::chrono::steady_clock::now();
  if (auto* collider = aTransform.Get<PolygonCollider2D>()) collider->SetPaths(Outline(aMesh, &zPosition));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  Logging::GetLogger("MeshColliderUtils").Info("Duration: " + std::to_string(seconds));
}

}  // namespace tessarel
