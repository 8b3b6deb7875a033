// A 3-D mesh in memory: what code builds and edits before it goes to the GPU.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tessarel {

class Mesh;

/// Vertex positions, optional per-vertex data and triangles (three vertex indices each).
///
/// `normals`, `uvs` and `colours` are either empty or hold one entry per position; an empty list uploads as the
/// engine's vertex default (zero normal, zero texture coordinate, white).
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colours;
  std::vector<std::uint32_t> triangles;

  /// Empties every list.
  void Clear();

  /// Each vertex's normal becomes the normalised sum of the faces it belongs to, weighted by their area. A vertex of no
  /// face, or of faces without area, gets the zero vector.
  void RecalculateNormals();

  /// True when every triangle index names a position and the index count is a multiple of three.
  bool HasValidTriangles() const;

  /// Replaces `mesh`'s geometry with this one; the mesh keeps 16-bit indices when the vertex count allows. False,
  /// changing nothing, when the triangles are not valid. Needs the GL context current.
  bool UploadTo(Mesh& mesh) const;
};

}  // namespace tessarel
