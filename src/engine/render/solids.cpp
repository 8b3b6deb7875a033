/*
 * Builds the vertex and index lists of a box and a ball on the CPU, without touching GL. Both
 * append vertices first and then triangles that index them, wound counter-clockwise seen from
 * outside. Positions are half the unit normal for the ball, and a half-step along the normal plus
 * two edge directions for the box.
 */
#include "engine/render/solids.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace tessarel {

MeshGeometry UnitBoxGeometry(const glm::vec4& colour) {
  MeshGeometry geometry;
  // Each face: its normal and two edge directions whose cross product is the normal.
  struct Face {
    glm::vec3 normal, u, v;
  };
  static constexpr Face kFaces[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  static constexpr glm::vec2 kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Face& face : kFaces) {
    // Taken before the face's four vertices are added, so its indices start at its own first
    // corner: the second face uses 4, 5, 6 and 4, 6, 7.
    auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    for (glm::vec2 corner : kCorners) {
      MeshVertex vertex;
      // Corners run from 0 to 1 and are shifted to be centred: corner (0, 0) of the +x face lands
      // at (0.5, -0.5, -0.5).
      vertex.position = face.normal * 0.5f + face.u * (corner.x - 0.5f) + face.v * (corner.y - 0.5f);
      vertex.uv = corner;
      vertex.colour = colour;
      vertex.normal = face.normal;
      geometry.vertices.push_back(vertex);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) geometry.indices.push_back(base + i);
  }
  return geometry;
}

MeshGeometry BallGeometry(int segments, int rings, const glm::vec4& colour) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshGeometry geometry;
  for (int r = 0; r <= rings; ++r) {
    float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    // The column at s == segments repeats the positions of column 0 with u = 1 instead of 0, so
    // the picture does not run backwards across the seam. 24 segments and 12 rings make 25 * 13 =
    // 325 vertices.
    for (int s = 0; s <= segments; ++s) {
      float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
      // The minus on z makes s run to the right seen from outside, which the winding of the
      // triangles below relies on.
      glm::vec3 normal{std::sin(polar) * std::cos(around), std::cos(polar), -std::sin(polar) * std::sin(around)};
      MeshVertex vertex;
      vertex.position = normal * 0.5f;
      vertex.normal = normal;
      vertex.uv = {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(rings)};
      vertex.colour = colour;
      geometry.vertices.push_back(vertex);
    }
  }
  auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      // At a pole one edge of the quad shrinks to a point, so the triangle using that edge is left
      // out: a-b-d in the first band, d-b-c in the last.
      if (r > 0) geometry.indices.insert(geometry.indices.end(), {a, b, d});
      if (r < rings - 1) geometry.indices.insert(geometry.indices.end(), {d, b, c});
    }
  return geometry;
}

}  // namespace tessarel
