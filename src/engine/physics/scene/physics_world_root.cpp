/*
 * Gives the node's subtree a physics world while enabled and hands it back on disable or
 * destruction, a null system_ meaning there is nothing to hand back.
 */
#include "engine/physics/scene/physics_world_root.h"

#include "engine/physics/scene/physics_system_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace tessarel {

void PhysicsWorldRoot::Describe(Type<PhysicsWorldRoot>& type) {
  type.Field("pixelsPerMetre", &PhysicsWorldRoot::pixelsPerMetre);
  type.Field("gravity", &PhysicsWorldRoot::gravity);
  type.Field("continuous", &PhysicsWorldRoot::continuous);
  type.Field("subSteps", &PhysicsWorldRoot::subSteps);
}
TESSAREL_REGISTER(PhysicsWorldRoot);

PhysicsWorldRoot::~PhysicsWorldRoot() {
  if (!system_) return;
  leaving_ = true;
  system_->RemoveWorld(*this);
}

void PhysicsWorldRoot::OnEnable() {
  leaving_ = false;
  scene().System<PhysicsSystem2D>().AddWorld(*this);
}

void PhysicsWorldRoot::OnDisable() {
  if (!system_) return;
  // Set before the call, so the flag already stands while the system removes the world.
  leaving_ = true;
  system_->RemoveWorld(*this);
  // Cleared so that the destructor does not remove the world a second time.
  system_ = nullptr;
}

void PhysicsWorldRoot::SetGravity(glm::vec2 value) {
  gravity = value;
  if (!system_) return;
  if (auto* world = system_->PhysicsOf(worldId_)) world->SetGravity(value);
}

}  // namespace tessarel
