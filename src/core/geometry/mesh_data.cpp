/*
 * Rebuilds normals, checks triangle indices and copies the lists into the vertex records a mesh
 * takes. Both the normals and the upload run the index check first, so a bad index ends the work
 * before it is used to read a position or reaches the mesh.
 */
#include "core/geometry/mesh_data.h"

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"

namespace tessarel {

void MeshData::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colours.clear();
  triangles.clear();
}

void MeshData::RecalculateNormals() {
  // Replaces old normals too, so the sums below start from zero and invalid triangles leave one
  // zero normal per position.
  normals.assign(positions.size(), glm::vec3(0.0f));
  if (!HasValidTriangles()) return;
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    const glm::vec3& a = positions[triangles[i]];
    const glm::vec3& b = positions[triangles[i + 1]];
    const glm::vec3& c = positions[triangles[i + 2]];
    // The cross product's length is twice the face's area, which gives the weighting for free.
    const glm::vec3 face = glm::cross(b - a, c - a);
    for (std::size_t k = 0; k < 3; ++k) normals[triangles[i + k]] += face;
  }
  for (glm::vec3& normal : normals) {
    const float length = glm::length(normal);
    // A zero sum would divide to NaN, so it stays zero.
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f);
  }
}

bool MeshData::HasValidTriangles() const {
  if (triangles.size() % 3 != 0) return false;
  for (std::uint32_t index : triangles) {
    if (index >= positions.size()) return false;
  }
  return true;
}

bool MeshData::UploadTo(Mesh& mesh) const {
  if (!HasValidTriangles()) return false;
  std::vector<MeshVertex> vertices(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    vertices[i].position = positions[i];
    if (i < normals.size()) vertices[i].normal = normals[i];
    if (i < uvs.size()) vertices[i].uv = uvs[i];
    if (i < colours.size()) vertices[i].colour = colours[i];
  }
  return mesh.Update(vertices, triangles);
}

}  // namespace tessarel
