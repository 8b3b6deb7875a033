/*
 * Draws a mesh in the graphic's colour, adding nothing while the mesh is missing or has no
 * indices.
 */
#include "levels/mechanics/world/mesh_shape.h"

#include "engine/scene/fields.h"

namespace tessarel {

void MeshShape::Describe(Type<MeshShape>& type) { type.Base<ui::Graphic>(); }

void MeshShape::AddItems(ui::DrawSink& sink) {
  if (mesh && !mesh->indices.empty()) sink.Add(mesh, color());
}

TESSAREL_REGISTER(MeshShape);

}  // namespace tessarel
