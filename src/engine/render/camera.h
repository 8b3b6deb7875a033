// A point of view: projection, placement, what it clears, which layers it films and where the picture goes.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/screen_layout.h"

namespace tessarel {

class RenderTarget;

enum class Projection { Orthographic, Perspective };

/// Plain data, filled by whoever owns the camera and handed to Renderer::Draw with a draw list.
///
/// A camera with no target draws into the logical screen's rectangle of the frame. A camera with a target draws
/// into that target only, never onto the screen, and draws nothing once the target is released. `target` is
/// borrowed: it must outlive the Draw call.
struct Camera {
  Projection projection = Projection::Orthographic;
  /// Orthographic: half the height of the view in world units, and half its width (0 = from the viewport's aspect).
  float halfHeight = kScreenHeight / 2;
  float halfWidth = 0.0f;
  /// Perspective: vertical field of view.
  float fovYDegrees = 60.0f;
  float nearPlane = -1000.0f;  ///< Orthographic may look behind; perspective needs > 0 (see Perspective()).
  float farPlane = 1000.0f;

  /// World to view. Set it from a placement with LookFrom; the camera looks down its own -z with +y up.
  glm::mat4 view{1.0f};

  bool clearColour = true;
  bool clearDepth = true;                        ///< Also clears the stencil.
  glm::vec4 background{0.0f, 0.0f, 0.0f, 0.0f};  ///< Straight colour.

  /// Bit n films the items of layer n.
  std::uint32_t layerMask = 0xFFFFFFFFu;
  /// Depth testing (and writing) for 3-D worlds; without it items are drawn in painter's order only.
  bool depthTest = false;

  const RenderTarget* target = nullptr;
  /// Where in the target (or the frame, for the screen) to draw, in its pixels from the top-left. Default: the
  /// logical screen's rectangle for the screen, the whole of a target.
  std::optional<PixelRect> viewport;

  /// The camera for the logical screen: orthographic, 1080 x 1920 units centred on the origin, y up.
  static Camera Screen();
  /// A perspective camera with sensible planes.
  static Camera Perspective(float fovYDegrees, float nearPlane, float farPlane);

  /// Places the camera at `position` turned by `rotation`. Rigid by design: no matrix inverse is taken.
  void LookFrom(const glm::vec3& position, const glm::quat& rotation);
  /// The projection for a viewport of this aspect (width / height).
  glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace tessarel
