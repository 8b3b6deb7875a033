// Collider components: the shapes of a node in 2-D physics.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/physics_world_2d.h"
#include "engine/scene/node.h"

namespace tessarel {

class PhysicsSystem2D;
class Rigidbody2D;

/// A shape of the node it is on, in that node's own plane, so the node's placement, rotation and scale carry it.
///
/// It belongs to the nearest enabled Rigidbody2D on its node or above (not beyond a PhysicsWorldRoot); without one it
/// gets a static body of its own, which follows the node but never starts a contact with another static one. It
/// follows its node every fixed step: dragged, tweened, re-parented or scaled. Its layer is its node's.
///
/// While disabled (or its node inactive) it takes no part in anything; its contacts end at once. Enabling it again
/// where it overlaps gives a new enter.
class Collider2D : public Component {
 public:
  static void Describe(Type<Collider2D>& type);
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Moves the shape in the node's plane.
  glm::vec2 offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float restitution() const { return restitution_; }
  void SetRestitution(float restitution);

  /// The body this collider moves with, or null when it has a static body of its own.
  Rigidbody2D* attachedRigidbody() const;
  /// In contact now (a trigger overlap or touching solid surfaces), as of the last fixed step.
  bool IsTouching(const Collider2D& other) const;
  /// In contact with anything on these layers.
  bool IsTouchingLayers(LayerMask layers = kAllLayers) const;
  /// Whether the point (in its world's units) is inside the shape.
  bool OverlapPoint(glm::vec2 point) const;
  /// The shape's bounds in its world's units; empty when it is not in a world.
  Bounds2D bounds() const;

 protected:
  Collider2D() = default;

  /// The shape in the node's own plane, offset included.
  virtual ShapeGeometry2D LocalGeometry() const = 0;
  /// Carries a change of the shape to the world at once, so that queries see it before the next step.
  void ShapeChanged();
  glm::vec2 RectCenter() const { return node().LocalRect().center() + offset_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem2D;
  PhysicsWorld2D* Physics() const;

  bool isTrigger_ = false;
  glm::vec2 offset_{0.0f};
  float friction_ = 0.4f;
  float restitution_ = 0.0f;

  // Where the system has put it.
  PhysicsSystem2D* system_ = nullptr;
  int worldId_ = -1;
  Ref<Rigidbody2D> body_;
  BodyId2D bodyId_;
  BodyId2D ownBody_;  // the static body of a collider without a Rigidbody2D
  Pose2D ownPose_;
  ShapeId2D shape_;
  std::uint64_t user_ = 0;
  ShapeGeometry2D geometry_;
  int layer_ = 0;
};

/// A box. Its size follows the node's rectangle unless set; a node that is no rectangle gets 1 x 1.
class BoxCollider2D final : public Collider2D {
 public:
  static void Describe(Type<BoxCollider2D>& type);

  glm::vec2 size() const;
  void SetSize(std::optional<glm::vec2> size);

 protected:
  ShapeGeometry2D LocalGeometry() const override;

 private:
  std::optional<glm::vec2> size_;
};

/// A circle. Its radius is half the smaller side of the node's rectangle unless set; 0.5 on a node that is no
/// rectangle.
class CircleCollider2D final : public Collider2D {
 public:
  static void Describe(Type<CircleCollider2D>& type);

  float radius() const;
  void SetRadius(std::optional<float> radius);

 protected:
  ShapeGeometry2D LocalGeometry() const override;

 private:
  std::optional<float> radius_;
};

/// One or more closed outlines in the node's plane, convex or not; they may be set at any time.
class PolygonCollider2D final : public Collider2D {
 public:
  static void Describe(Type<PolygonCollider2D>& type);

  const std::vector<std::vector<glm::vec2>>& paths() const { return paths_; }
  void SetPaths(std::vector<std::vector<glm::vec2>> paths);
  void SetPath(std::size_t index, std::vector<glm::vec2> path);
  std::size_t pathCount() const { return paths_.size(); }

 protected:
  ShapeGeometry2D LocalGeometry() const override;

 private:
  std::vector<std::vector<glm::vec2>> paths_;
};

}  // namespace tessarel
