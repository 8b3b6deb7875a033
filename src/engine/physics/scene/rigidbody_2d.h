// The body component: makes a node and the colliders below it one rigid body of 2-D physics.
#pragma once

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include <cstdint>

#include "engine/physics/physics_world_2d.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/node.h"

TESSAREL_ENUM_NAMES(tessarel::BodyType2D, {tessarel::BodyType2D::Static, "Static"},
                    {tessarel::BodyType2D::Kinematic, "Kinematic"}, {tessarel::BodyType2D::Dynamic, "Dynamic"});

namespace tessarel {

class PhysicsSystem2D;

/// Force: spread over the next fixed step. Impulse: a change of momentum at once.
enum class ForceMode2D { Force, Impulse };

/// A rigid body. Static and kinematic bodies follow their node: a static one is put where the node is, a kinematic one
/// travels there during the next step, so it meets what lies on its way and pushes dynamic bodies. A kinematic body
/// given a velocity moves by itself, and so does a dynamic one; then the node is moved after the body at every step.
/// Moving the node of a dynamic body by hand (or its parent) puts the body there, keeping its velocity.
///
/// Units are its world's: pixels per second on the canvas, units per second in a PhysicsWorldRoot's subtree. Angles
/// are in degrees. Settings may be changed at any time, the type too. Disabled or destroyed, its colliders fall back to
/// static bodies of their own.
class Rigidbody2D final : public Component {
 public:
  static void Describe(Type<Rigidbody2D>& type);
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return type_; }
  void SetBodyType(BodyType2D type);

  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

  float mass() const { return mass_; }
  /// Positive and finite, else ignored.
  void SetMass(float mass);
  /// Linear drag: the velocity is divided by 1 + step * drag at every step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  /// Swept against dynamic bodies too, so that small fast bodies never pass through each other.
  bool bullet() const { return bullet_; }
  void SetBullet(bool bullet);
  /// Never put to sleep when it comes to rest: for heaps that must give way as soon as anything moves, such as a
  /// liquid's drops, which would otherwise stay jammed in an arch where they once stood still. Read when its body is
  /// made.
  bool neverSleeps() const { return neverSleeps_; }
  void SetNeverSleeps(bool neverSleeps);

  /// Where the body is in its world, as of the last fixed step.
  glm::vec2 position() const;
  /// Degrees, counter-clockwise.
  float rotation() const;
  bool IsAwake() const;
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem2D;
  PhysicsWorld2D* World() const;

  BodyType2D type_ = BodyType2D::Dynamic;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1.0f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  bool neverSleeps_ = false;
  glm::vec2 velocity_{0.0f};      // until it has a body
  float angularVelocity_ = 0.0f;  // degrees per second, until it has a body

  // Where the system has put it.
  PhysicsSystem2D* system_ = nullptr;
  int worldId_ = -1;
  BodyId2D id_;
  Pose2D pose_;  // the node's pose as the body last saw or left it
  // The node's placement in its world and its pose as this fixed step's sync worked them out; colliders on the same
  // node take them in the same sync rather than the same product again.
  glm::mat2 syncedLinear_{1.0f};
  glm::vec2 syncedOrigin_{0.0f};
  Pose2D syncedPose_;
  std::uint64_t syncedPass_ = 0;  // the sync they belong to (0: none)
};

}  // namespace tessarel
