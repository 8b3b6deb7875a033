/*
 * Makes a flat grid on first use, lets its vertices be read and moved, and hands it to the draw
 * sink as a lit item. Reading, moving and drawing all go through mesh(), so the grid exists before
 * anything touches it. Each change raises the geometry's revision, by which the render system
 * knows to upload it again.
 */
#include "engine/ui/mesh_filter.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/scene/fields.h"

namespace tessarel::ui {

void MeshFilter::Describe(Type<MeshFilter>& type) {
  type.Base<Graphic>();
  type.Field("plane", &MeshFilter::plane);
  type.Field("cells", &MeshFilter::cells);
}

const std::shared_ptr<MeshGeometry>& MeshFilter::mesh() {
  if (!mesh_) Build();
  return mesh_;
}

// Reads plane and cells once, so they must be set before the mesh is first used. Fractions are cut
// off and anything below 1 counts as 1. Neighbouring cells share vertices, stored row by row:
// cells of 2 by 1 give 6 vertices, and the first cell's triangles are 0, 1, 4 and 0, 4, 3.
void MeshFilter::Build() {
  mesh_ = std::make_shared<MeshGeometry>();
  const int nx = std::max(static_cast<int>(cells.x), 1);
  const int ny = std::max(static_cast<int>(cells.y), 1);
  for (int j = 0; j <= ny; ++j) {
    for (int i = 0; i <= nx; ++i) {
      MeshVertex vertex;
      const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(nx),
                         static_cast<float>(j) / static_cast<float>(ny));
      vertex.position = {(uv.x - 0.5f) * plane.x, (uv.y - 0.5f) * plane.y, 0.0f};
      vertex.uv = uv;
      vertex.normal = {0, 0, 1};
      mesh_->vertices.push_back(vertex);
    }
  }
  const auto at = [nx](int i, int j) { return static_cast<std::uint32_t>(j * (nx + 1) + i); };
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      mesh_->indices.insert(mesh_->indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      mesh_->indices.insert(mesh_->indices.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  }
  ++mesh_->revision;
}

std::vector<glm::vec3> MeshFilter::vertices() {
  std::vector<glm::vec3> places;
  for (const MeshVertex& vertex : mesh()->vertices) places.push_back(vertex.position);
  return places;
}

void MeshFilter::SetVertices(const std::vector<glm::vec3>& places) {
  auto& data = *mesh();
  if (places.size() != data.vertices.size()) return;
  for (std::size_t i = 0; i < places.size(); ++i) data.vertices[i].position = places[i];
  Shade();
  ++data.revision;
}

void MeshFilter::Shade() {
  auto& data = *mesh_;
  for (MeshVertex& vertex : data.vertices) vertex.normal = glm::vec3(0.0f);
  for (std::size_t t = 0; t + 2 < data.indices.size(); t += 3) {
    MeshVertex& a = data.vertices[data.indices[t]];
    MeshVertex& b = data.vertices[data.indices[t + 1]];
    MeshVertex& c = data.vertices[data.indices[t + 2]];
    // The cross product is left at its own length, twice the triangle's area, so larger triangles
    // weigh more in a shared vertex's normal.
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (n.z < 0) n = -n;  // toward the +z side, whatever the winding
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (MeshVertex& vertex : data.vertices) {
    const float length = glm::length(vertex.normal);
    // Where the triangles around a vertex have no area the sum is nothing, and dividing by its
    // length would give no usable normal.
    vertex.normal = length > 1e-8f ? vertex.normal / length : glm::vec3(0, 0, 1);
  }
}

void MeshFilter::AddItems(DrawSink& sink) {
  if (DrawItem* item = sink.Add(mesh(), color_)) item->shading = Shading::Lit;
}

TESSAREL_REGISTER(MeshFilter);

}  // namespace tessarel::ui
