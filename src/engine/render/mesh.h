// Geometry on the GPU: vertices with place, texture coordinates, colour and normal, joined by indices.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace tessarel {

/// One vertex. The colour is straight (not premultiplied) and multiplies the texture and the item's tint. The normal
/// is only read by lit shading; leave it zero when the mesh has none (such vertices get the ambient light only).
struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 colour{1.0f};
  glm::vec3 normal{0.0f};
};

enum class Primitive { Triangles, TriangleStrip };

/// Triangles kept on the CPU, from which a Mesh is made where a GL context is current. Whoever changes the vertices
/// or indices raises `revision`, so that holders of an uploaded copy know to upload again.
struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::uint64_t revision = 0;
};

/// A vertex and an index buffer. Indices are stored in 16 bits when every vertex can be reached so, else in 32 bits.
/// Update it as often as needed (every frame for lines and strokes); buffers grow and are then reused.
///
/// Needs the GL context current while it is made, changed and destroyed; destroy meshes before their context.
class Mesh {
 public:
  Mesh() = default;
  Mesh(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
       Primitive primitive = Primitive::Triangles);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  /// Replaces the geometry. Returns false, changing nothing, when an index points past the last vertex.
  bool Update(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices);
  bool Update(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices);
  void SetPrimitive(Primitive primitive) { primitive_ = primitive; }

  int VertexCount() const { return vertex_count_; }
  int IndexCount() const { return index_count_; }
  Primitive GetPrimitive() const { return primitive_; }
  bool Wide() const { return wide_indices_; }  ///< Whether indices are stored in 32 bits.
  /// Whether every vertex's colour has alpha 1, so that the mesh, drawn opaque and tinted opaque, hides what is below.
  bool Opaque() const { return opaque_; }
  /// The corners of the box that holds every vertex (both 0 for a mesh without vertices).
  glm::vec3 BoundsMin() const { return bounds_min_; }
  glm::vec3 BoundsMax() const { return bounds_max_; }

  /// Engine-private: binds the vertex array for drawing.
  void Bind() const;

 private:
  void Create();
  void UploadVertices(std::span<const MeshVertex> vertices);
  void UploadIndices(const void* data, std::size_t bytes, int count, bool wide);
  void Destroy();

  std::uint32_t vertex_array_ = 0;
  std::uint32_t vertex_buffer_ = 0;
  std::uint32_t index_buffer_ = 0;
  std::size_t vertex_capacity_ = 0;  // bytes
  std::size_t index_capacity_ = 0;   // bytes
  int vertex_count_ = 0;
  int index_count_ = 0;
  bool wide_indices_ = false;
  bool opaque_ = false;
  glm::vec3 bounds_min_{0.0f};
  glm::vec3 bounds_max_{0.0f};
  Primitive primitive_ = Primitive::Triangles;
  std::vector<std::uint16_t> narrowed_;  // reused when 32-bit input fits in 16 bits
};

}  // namespace tessarel
