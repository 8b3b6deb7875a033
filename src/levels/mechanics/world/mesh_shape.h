// A flat shape made at run time (a drawn line baked into triangles), drawn in its colour.
#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/ui/graphic.h"

namespace tessarel {

/// Draws `mesh` in its node's plane, tinted by its colour. It catches no touches.
class MeshShape final : public ui::Graphic {
 public:
  static void Describe(Type<MeshShape>& type);
  MeshShape() { raycastTarget = false; }

  std::shared_ptr<MeshGeometry> mesh;

  void AddItems(ui::DrawSink& sink) override;
};

}  // namespace tessarel
