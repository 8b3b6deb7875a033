// Turns a flat triangle mesh (a drawn line baked into triangles) into a 2-D polygon collider along its outline.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "engine/physics/scene/colliders_2d.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"

namespace tessarel {

class MeshColliderUtils {
 public:
  /// Adds a polygon collider to the node, with one path per outline loop of the mesh.
  static PolygonCollider2D* CreateColliderFromMesh(Node& aTransform, const MeshGeometry& aMesh);
  /// The same on the node's existing polygon collider, counting only edges whose two ends lie at z = `zPosition`.
  static void UpdateColliderOfMesh(Node& aTransform, const MeshGeometry& aMesh, float zPosition);

  /// The outline loops of the mesh, in its own (x, y). The walk stops at a vertex without a successor or one it has
  /// already visited, so a broken outline ends instead of running on; a loop without area is left out.
  static std::vector<std::vector<glm::vec2>> Outline(const MeshGeometry& aMesh, const float* zPosition = nullptr);
};

}  // namespace tessarel
