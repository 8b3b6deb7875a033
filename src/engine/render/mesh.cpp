/*
 * Keeps a vertex array with its vertex and index buffers in step with geometry supplied by the
 * caller. An update checks the indices first, then uploads vertices, which creates the GL objects
 * on first use, and then uploads indices, which relies on those objects existing. Vertex upload
 * also records the bounds and opacity that can be read back without touching the GPU. Moving hands
 * over the GL names, so one mesh at a time deletes them.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <glm/common.hpp>

#include "engine/render/gl.h"

namespace tessarel {
namespace {

// No indices at all count as in range, so an empty mesh is accepted.
template <typename Index>
bool IndicesInRange(std::span<const Index> indices, std::size_t vertex_count) {
  return std::all_of(indices.begin(), indices.end(), [&](Index i) { return i < vertex_count; });
}

// Grows a bound buffer to hold `bytes` (keeping it when it already does) and writes the data.
void WriteBuffer(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity) {
  // At least doubling keeps reallocations rare for a slowly growing mesh: with 100 bytes held, a
  // request for 120 allocates 200. Reallocating drops the old contents, which is harmless because
  // the write below starts at offset 0 and covers all the new data.
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

Mesh::Mesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices, Primitive primitive)
    : primitive_(primitive) {
  // When an index is out of range this uploads nothing, and the mesh stays empty without GL
  // objects.
  Update(vertices, indices);
}

// The member initialisers have already zeroed the handles, so the assignment finds nothing to
// destroy.
Mesh::Mesh(Mesh&& other) noexcept { *this = std::move(other); }

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this != &other) {
    Destroy();
    vertex_array_ = std::exchange(other.vertex_array_, 0);
    vertex_buffer_ = std::exchange(other.vertex_buffer_, 0);
    index_buffer_ = std::exchange(other.index_buffer_, 0);
    // Capacities must go to zero along with the handles: if the moved-from mesh is updated again
    // it gets new buffers, and a stale capacity would skip allocating their storage.
    vertex_capacity_ = std::exchange(other.vertex_capacity_, 0);
    index_capacity_ = std::exchange(other.index_capacity_, 0);
    vertex_count_ = std::exchange(other.vertex_count_, 0);
    index_count_ = std::exchange(other.index_count_, 0);
    wide_indices_ = other.wide_indices_;
    opaque_ = other.opaque_;
    bounds_min_ = other.bounds_min_;
    bounds_max_ = other.bounds_max_;
    primitive_ = other.primitive_;
    narrowed_ = std::move(other.narrowed_);
  }
  return *this;
}

Mesh::~Mesh() { Destroy(); }

// Leaves capacities and counts as they are; the move assignment overwrites them and the destructor
// no longer needs them.
void Mesh::Destroy() {
  if (vertex_array_ == 0) return;
  GLuint array = vertex_array_;
  GLuint buffers[] = {vertex_buffer_, index_buffer_};
  glDeleteVertexArrays(1, &array);
  glDeleteBuffers(2, buffers);
  vertex_array_ = vertex_buffer_ = index_buffer_ = 0;
}

void Mesh::Create() {
  GLuint array = 0;
  GLuint buffers[2] = {0, 0};
  glGenVertexArrays(1, &array);
  glGenBuffers(2, buffers);
  vertex_array_ = array;
  vertex_buffer_ = buffers[0];
  index_buffer_ = buffers[1];

  // Bound first, because the vertex array records the element buffer binding and the attribute
  // setup that follow.
  glBindVertexArray(vertex_array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  constexpr GLsizei stride = sizeof(MeshVertex);
  // GL takes an attribute's offset into the bound buffer in the place of a pointer.
  const auto at = [](std::size_t offset) {
    return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
  };
  // Locations 0 to 3 match the layout qualifiers in the item vertex shaders.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
  // Unbound so that a later element buffer binding elsewhere cannot replace the one recorded here.
  glBindVertexArray(0);
}

void Mesh::UploadVertices(std::span<const MeshVertex> vertices) {
  if (vertex_array_ == 0) Create();
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  WriteBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size_bytes(), vertex_capacity_);
  vertex_count_ = static_cast<int>(vertices.size());
  // True for an empty span as well.
  opaque_ = std::all_of(vertices.begin(), vertices.end(), [](const MeshVertex& v) { return v.colour.a >= 1.0f; });
  // Starts from a real vertex rather than zero, which would pull the origin into the box: x from 5
  // to 7 would become 0 to 7.
  bounds_min_ = bounds_max_ = vertices.empty() ? glm::vec3(0.0f) : vertices.front().position;
  for (const MeshVertex& vertex : vertices) {
    bounds_min_ = glm::min(bounds_min_, vertex.position);
    bounds_max_ = glm::max(bounds_max_, vertex.position);
  }
}

void Mesh::UploadIndices(const void* data, std::size_t bytes, int count, bool wide) {
  // The element buffer binding belongs to the vertex array, so bind that first.
  glBindVertexArray(vertex_array_);
  WriteBuffer(GL_ELEMENT_ARRAY_BUFFER, data, bytes, index_capacity_);
  glBindVertexArray(0);
  index_count_ = count;
  wide_indices_ = wide;
}

bool Mesh::Update(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices) {
  // Checked before any upload, so a refused update leaves the previous geometry intact.
  if (!IndicesInRange(indices, vertices.size())) return false;
  UploadVertices(vertices);
  // With 0x10000 vertices the highest index is 65535, which still fits in 16 bits; one vertex more
  // needs the wide form.
  if (vertices.size() <= 0x10000) {
    narrowed_.assign(indices.begin(), indices.end());
    UploadIndices(narrowed_.data(), narrowed_.size() * sizeof(std::uint16_t), static_cast<int>(indices.size()), false);
  } else {
    UploadIndices(indices.data(), indices.size_bytes(), static_cast<int>(indices.size()), true);
  }
  return true;
}

bool Mesh::Update(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices) {
  if (!IndicesInRange(indices, vertices.size())) return false;
  UploadVertices(vertices);
  UploadIndices(indices.data(), indices.size_bytes(), static_cast<int>(indices.size()), false);
  return true;
}

void Mesh::Bind() const { glBindVertexArray(vertex_array_); }

}  // namespace tessarel
