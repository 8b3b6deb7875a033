// Solid shapes for 3-D worlds: a unit box and a ball, with outward normals for lit shading.
#pragma once

#include "engine/render/mesh.h"

namespace tessarel {

/// A cube of edge 1 centred on the origin: 24 vertices (4 per face, so each face is shaded flat), 36 indices, wound
/// counter-clockwise seen from outside.
MeshGeometry UnitBoxGeometry(const glm::vec4& colour = glm::vec4(1.0f));

/// A ball of diameter 1 centred on the origin, in `rings` bands from pole to pole of `segments` quads each (at least
/// 3 and 2; fewer are raised), with smooth normals.
MeshGeometry BallGeometry(int segments = 24, int rings = 12, const glm::vec4& colour = glm::vec4(1.0f));

}  // namespace tessarel
