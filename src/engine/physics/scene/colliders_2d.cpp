/*
 * Keeps the settings of 2-D colliders and passes changes on to the PhysicsSystem2D that holds
 * their shapes. A collider enters the system when enabled and leaves it when disabled or
 * destroyed. Setters store first and then update the live shape if there is one; changes of form
 * go through ShapeChanged, after which the system asks LocalGeometry again. Questions about
 * contacts and bounds go to the world found by Physics, and give false or empty bounds without
 * one.
 */
#include "engine/physics/scene/colliders_2d.h"

#include "engine/physics/scene/physics_system_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace tessarel {

// Collider2D
// -------------------------------------------------------------------------------------------------------------

void Collider2D::Describe(Type<Collider2D>& type) {
  type.Field("isTrigger", &Collider2D::isTrigger_);
  type.Field("offset", &Collider2D::offset_);
  type.Field("friction", &Collider2D::friction_);
  type.Field("restitution", &Collider2D::restitution_);
}

Collider2D::~Collider2D() {
  // Forget detaches the shape without delivering contact ends, unlike RemoveCollider, so no
  // handler is run on a half-destroyed collider. After a disable system_ is already null and
  // nothing is left to do.
  if (system_) system_->Forget(*this);
}

void Collider2D::OnEnable() { scene().System<PhysicsSystem2D>().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (system_) system_->RemoveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  // Without a world the stored value is enough: the system reads it when it next creates the
  // shape.
  if (auto* world = Physics()) world->SetTrigger(shape_, trigger);
}

void Collider2D::SetOffset(glm::vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  if (auto* world = Physics()) world->SetFriction(shape_, friction);
}

void Collider2D::SetRestitution(float restitution) {
  restitution_ = restitution;
  if (auto* world = Physics()) world->SetRestitution(shape_, restitution);
}

void Collider2D::ShapeChanged() {
  // The system compares the new geometry with the last one it sent, so a change within the world's
  // tolerance is not sent.
  if (system_) system_->RefreshShape(*this);
}

// Looked up by id each time, so a world already marked as removed gives null and not a stale
// pointer.
PhysicsWorld2D* Collider2D::Physics() const { return system_ ? system_->PhysicsOf(worldId_) : nullptr; }

Rigidbody2D* Collider2D::attachedRigidbody() const { return body_.Get(); }

bool Collider2D::IsTouching(const Collider2D& other) const {
  auto* world = Physics();
  // Shape ids mean something only within one world, so the worlds are compared first.
  return world && other.worldId_ == worldId_ && world->AreTouching(shape_, other.shape_);
}

bool Collider2D::IsTouchingLayers(LayerMask layers) const {
  auto* world = Physics();
  return world && world->IsTouchingLayers(shape_, layers);
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
  auto* world = Physics();
  if (!world) return false;
  for (const ShapeHit2D& hit : world->OverlapPoint(point))
    if (hit.shape == shape_) return true;
  return false;
}

Bounds2D Collider2D::bounds() const {
  auto* world = Physics();
  return world ? world->GetBounds(shape_) : Bounds2D{};
}

// Shapes
// ----------------------------------------------------------------------------------------------------------------

void BoxCollider2D::Describe(Type<BoxCollider2D>& type) {
  type.Base<Collider2D>();
  type.Field("size", &BoxCollider2D::size_);
}
TESSAREL_REGISTER(BoxCollider2D);

glm::vec2 BoxCollider2D::size() const {
  if (size_) return *size_;
  return node().IsRect() ? node().Size() : glm::vec2(1.0f);
}

void BoxCollider2D::SetSize(std::optional<glm::vec2> size) {
  // An empty optional makes the box follow the node's rectangle again.
  size_ = size;
  ShapeChanged();
}

ShapeGeometry2D BoxCollider2D::LocalGeometry() const { return BoxGeometry2D{RectCenter(), size(), 0.0f}; }

void CircleCollider2D::Describe(Type<CircleCollider2D>& type) {
  type.Base<Collider2D>();
  type.Field("radius", &CircleCollider2D::radius_);
}
TESSAREL_REGISTER(CircleCollider2D);

float CircleCollider2D::radius() const {
  if (radius_) return *radius_;
  if (!node().IsRect()) return 0.5f;
  const glm::vec2 size = node().Size();
  // The circle fits inside the rectangle: 200 x 100 gives a radius of 50.
  return 0.5f * std::min(size.x, size.y);
}

void CircleCollider2D::SetRadius(std::optional<float> radius) {
  radius_ = radius;
  ShapeChanged();
}

ShapeGeometry2D CircleCollider2D::LocalGeometry() const { return CircleGeometry2D{RectCenter(), radius()}; }

void PolygonCollider2D::Describe(Type<PolygonCollider2D>& type) {
  type.Base<Collider2D>();
  type.Field("paths", &PolygonCollider2D::paths_);
}
TESSAREL_REGISTER(PolygonCollider2D);

void PolygonCollider2D::SetPaths(std::vector<std::vector<glm::vec2>> paths) {
  paths_ = std::move(paths);
  ShapeChanged();
}

void PolygonCollider2D::SetPath(std::size_t index, std::vector<glm::vec2> path) {
  // Growing fills the gap with empty outlines: index 3 on a single path leaves 1 and 2 empty.
  if (index >= paths_.size()) paths_.resize(index + 1);
  paths_[index] = std::move(path);
  ShapeChanged();
}

ShapeGeometry2D PolygonCollider2D::LocalGeometry() const {
  // Works on a copy, so the offset never accumulates in paths_. Points count from the node's
  // origin, not from the rectangle's centre as for boxes and circles.
  PolygonGeometry2D polygon{paths_};
  for (auto& path : polygon.paths)
    for (glm::vec2& point : path) point += offset();
  return polygon;
}

}  // namespace tessarel
