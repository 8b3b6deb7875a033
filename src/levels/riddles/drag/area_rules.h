// Drag levels judged by where a free piece lies rather than by what it touches: a box it must leave, or a place it
// must come near. Positions are local or anchored positions in the level's canvas units.
#pragma once

#include <glm/vec2.hpp>

namespace tessarel::drag {

/// A box of positions. A point on an edge is still inside; only one beyond an edge is out.
struct Box {
  float left = 0, right = 0, down = 0, up = 0;
  bool Outside(glm::vec2 point) const { return point.x > right || point.x < left || point.y > up || point.y < down; }
};

}  // namespace tessarel::drag
