// Merged blobs: many small circles drawn as one smooth surface, as liquids look when their drops run together.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

#include "engine/render/image.h"

namespace tessarel {

struct MetaballStyle {
  /// A lone drop shows as a disc of about this radius; drops closer than about twice it run together.
  float radius = 10.0f;
  /// Straight colour of the surface.
  glm::vec4 colour{0.2f, 0.5f, 1.0f, 1.0f};
  /// Width of the soft rim, as a share of the field's threshold (0: a hard edge).
  float softness = 0.35f;
};

/// Draws the surface of the drops at `centres` into `out`, which covers the rectangle from `min` to `max` (same units
/// as the centres, y up; row 0 of the picture is the top). Each drop adds a smooth bump of field; the surface is where
/// the field passes a threshold, so nearby drops merge with a rounded neck. `field` is scratch space kept by the caller
/// so that a steady size allocates nothing. Centres that are not finite, or too far off to reach the
/// picture, are skipped.
void DrawMetaballs(std::span<const glm::vec2> centres, glm::vec2 min, glm::vec2 max, const MetaballStyle& style,
                   Image& out, std::vector<float>& field);

}  // namespace tessarel
