// Marks a subtree as a physics world of its own, at its own scale.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/node.h"

namespace tessarel {

class PhysicsSystem2D;

/// Bodies and colliders on this node and below it live in a world of their own, in this node's local plane and units,
/// and never meet those outside it (the canvas world, in pixels, holds everything else). Queries on such a world take
/// that plane's units. Disabling it moves its bodies and colliders to the world around it, ending their contacts.
class PhysicsWorldRoot final : public Component {
 public:
  static void Describe(Type<PhysicsWorldRoot>& type);
  ~PhysicsWorldRoot() override;

  /// Local units per metre, for the solver's tolerances; set before the node is first enabled.
  float pixelsPerMetre = 1.0f;
  /// Local units per second squared.
  glm::vec2 gravity{0.0f, -9.81f};
  /// Continuous collision and sub-steps of each fixed step (`PhysicsSettings2D`); set before the node is first enabled.
  bool continuous = true;
  int subSteps = 1;

  void SetGravity(glm::vec2 gravity);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem2D;
  PhysicsSystem2D* system_ = nullptr;
  int worldId_ = -1;
  bool leaving_ = false;  // its world is being taken away
};

}  // namespace tessarel
