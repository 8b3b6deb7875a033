// Operations on meshes in memory.
#pragma once

#include "core/geometry/mesh_data.h"

namespace tessarel::MeshExtensions {

/// Merges duplicate vertices of `mesh`.
///
/// The mesh's bounding box is cut into cubic buckets of edge `bucketStep`. Positions are walked in order; each one
/// becomes the first vertex kept in its own bucket whose squared distance to it is below `threshold` (the squared
/// distance is compared with `threshold` itself), or else is kept as a new vertex. Buckets are not searched across
/// their borders, so positions on either side of one are never merged. Afterwards the mesh holds only the kept
/// positions and the rewritten triangles, with recomputed normals; its texture coordinates and colours are cleared.
///
/// Throws std::invalid_argument, leaving the mesh as it was, when `bucketStep` is not above 0, the mesh has no
/// vertices, a position is not finite, a triangle names a missing vertex, or the box holds more buckets per axis than
/// can be counted exactly.
void AutoWeld(MeshData& mesh, float threshold, float bucketStep);

}  // namespace tessarel::MeshExtensions
