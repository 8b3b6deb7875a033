// 3-D physics in the scene: a world root whose subtree holds bodies of their own, the body component, and what a
// component implements to hear of trigger contacts.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/physics_world_3d.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/node.h"

TESSAREL_ENUM_NAMES(tessarel::BodyType3D, {tessarel::BodyType3D::Static, "Static"},
                    {tessarel::BodyType3D::Kinematic, "Kinematic"}, {tessarel::BodyType3D::Dynamic, "Dynamic"});

namespace tessarel {

class Rigidbody3D;

enum class BodyShape3D { Box, Sphere };

}  // namespace tessarel

TESSAREL_ENUM_NAMES(tessarel::BodyShape3D, {tessarel::BodyShape3D::Box, "Box"},
                    {tessarel::BodyShape3D::Sphere, "Sphere"});

namespace tessarel {

/// Trigger contacts of a Rigidbody3D that is a trigger, or that touches one: every component implementing this on
/// either body's node, or on a node above it below the world root, hears of the contact, told of the other body. A
/// handler may change and destroy bodies and nodes.
class TriggerListener3D {
 public:
  virtual ~TriggerListener3D() = default;
  virtual void OnTriggerEnter3D(Rigidbody3D& /*other*/) {}
  virtual void OnTriggerExit3D(Rigidbody3D& /*other*/) {}
};

/// Bodies on this node's descendants live in a 3-D world of their own, in this node's local frame and units (gravity
/// too), stepped at every fixed step. Queries take and give that frame.
///
///   PhysicsWorld3DRoot: {gravity: [0, 0, 9.81]}
class PhysicsWorld3DRoot final : public Component {
 public:
  static void Describe(Type<PhysicsWorld3DRoot>& type);
  PhysicsWorld3DRoot();
  ~PhysicsWorld3DRoot() override;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  PhysicsWorld3D& world() { return world_; }
  const PhysicsWorld3D& world() const { return world_; }
  /// The body component of a hit or contact, or null when it is gone.
  Rigidbody3D* BodyOf(BodyId3D id) const;
  /// A point of a node below this one in this root's frame, and back.
  glm::vec3 ToRoot(const Node& node, glm::vec3 localPoint = glm::vec3(0.0f)) const;
  glm::quat RotationInRoot(const Node& node) const;
  /// Puts a node below this one at a pose given in this root's frame.
  void PlaceInRoot(Node& node, glm::vec3 position, glm::quat rotation) const;

  /// One fixed step now: bodies follow their nodes, the world steps, nodes follow moving bodies, contacts are told.
  void StepOnce();

 protected:
  void OnEnable() override;
  void OnFixedUpdate() override;

 private:
  friend class Rigidbody3D;
  void Add(Rigidbody3D& body);
  void Remove(Rigidbody3D& body);
  void Tell(const TriggerEvent3D& event);

  PhysicsWorld3D world_;
  std::map<std::uint64_t, Ref<Rigidbody3D>> bodies_;
  std::uint64_t nextUser_ = 1;
  std::vector<TriggerEvent3D> events_;
};

/// A rigid body with one shape, a box of `size` or a sphere of `radius`, times the node's scale below its world root
/// when the body is made. Static and kinematic bodies follow their node; a dynamic one moves the node after every
/// step, and moving its node by hand puts the body there, keeping its velocity. Disabled, it has no body.
///
///   Rigidbody3D: {bodyType: Dynamic, shape: Sphere, radius: 0.5, mass: 1}
class Rigidbody3D final : public Component {
 public:
  static void Describe(Type<Rigidbody3D>& type);
  ~Rigidbody3D() override;

  BodyType3D bodyType = BodyType3D::Dynamic;
  BodyShape3D shape = BodyShape3D::Box;
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float mass = 1.0f;
  float friction = 0.5f;
  float restitution = 0.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool isTrigger = false;
  bool useGravity = true;

  glm::vec3 velocity() const;
  /// An instant change of velocity, whatever the mass (frozen axes stay still).
  void SetVelocity(glm::vec3 velocity);
  void SetAngularVelocity(glm::vec3 velocity);
  void SetUseGravity(bool use);
  /// Frozen axes of position and rotation; all false: none.
  void SetConstraints(AxisLocks3D position, AxisLocks3D rotation);
  AxisLocks3D frozenPosition() const { return freezePosition_; }
  AxisLocks3D frozenRotation() const { return freezeRotation_; }
  /// The world it is in, or null while it has no body.
  PhysicsWorld3DRoot* root() const { return root_.Get(); }
  BodyId3D id() const { return id_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld3DRoot;

  Ref<PhysicsWorld3DRoot> root_;
  BodyId3D id_;
  std::uint64_t user_ = 0;
  AxisLocks3D freezePosition_;
  AxisLocks3D freezeRotation_;
  glm::vec3 syncedPosition_{0.0f};  // the node's place as the body last left it
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tessarel
