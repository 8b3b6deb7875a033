// Engine-private: how scene placements become poses and shapes of a physics world, and back.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/physics_world_2d.h"

namespace tessarel {

class Node;

/// A map of one plane into another: a linear part (rotation, scale, mirroring, skew) and an origin.
struct Affine2D {
  glm::mat2 linear{1.0f};
  glm::vec2 origin{0.0f};
  glm::vec2 Apply(glm::vec2 point) const { return linear * point + origin; }
};

/// The plane a physics world lives in: the scene's own (the canvas, in pixels) or a world root's local plane.
class WorldFrame2D {
 public:
  /// Follows `root`'s local plane; null for the scene's plane.
  explicit WorldFrame2D(const Node* root = nullptr) : root_(root) {}

  /// The node's own space in this frame's space. Below a root it is the product of the local placements from there
  /// down, which no inverse and no rounding at the root's distance from the scene's origin can spoil.
  glm::mat4 MatrixOf(const Node& node) const;
  /// The node's own plane as seen in this frame: MatrixOf's columns of x, y and the origin, without its z column.
  Affine2D PlacementOf(const Node& node) const;
  /// The node's origin in this frame, as MatrixOf gives it, without the other columns.
  glm::vec3 OriginOf(const Node& node) const;
  glm::vec3 ToScene(glm::vec3 point) const;

 private:
  const Node* root_;
};

/// The pose of a placement: its origin, and the direction of its x axis (its y axis when x has no length).
Pose2D PoseOf(const Affine2D& placement);
/// `placement` seen from a body at `pose`.
Affine2D Relative(const Pose2D& pose, const Affine2D& placement);
/// Shape geometry in a node's own plane carried into a body's frame. Circles take the larger axis scale; boxes keep
/// their axes' lengths (a skewed box stays a box).
ShapeGeometry2D Transformed(const ShapeGeometry2D& geometry, const Affine2D& placement);

/// Equal within `tolerance` world units (angles within 1e-5 radians).
bool Near(const Pose2D& a, const Pose2D& b, float tolerance);
bool Near(const ShapeGeometry2D& a, const ShapeGeometry2D& b, float tolerance);

}  // namespace tessarel
