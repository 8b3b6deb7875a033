// A mesh of its own on a node, whose vertices game code may read and move: a flat grid to begin with.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/ui/graphic.h"

namespace tessarel::ui {

/// Draws its mesh, lit, in its colour. Without other geometry it is a grid of `cells` quads over `plane` (centred, in
/// the node's x-y plane, every vertex at z 0). Normals face the node's +z side and follow the vertices when they are
/// set. It catches no touches.
///
///   MeshFilter: {plane: [20, 20], cells: [80, 80], color: "#B8C2CC"}
class MeshFilter final : public Graphic {
 public:
  static void Describe(Type<MeshFilter>& type);
  MeshFilter() { raycastTarget = false; }

  glm::vec2 plane{10, 10};
  glm::vec2 cells{10, 10};

  /// The mesh, made on first use.
  const std::shared_ptr<MeshGeometry>& mesh();
  /// The vertices' places.
  std::vector<glm::vec3> vertices();
  /// Moves every vertex (a list of another length is ignored) and shades the surface again.
  void SetVertices(const std::vector<glm::vec3>& places);

  void AddItems(DrawSink& sink) override;

 private:
  void Build();
  void Shade();
  std::shared_ptr<MeshGeometry> mesh_;
};

}  // namespace tessarel::ui
