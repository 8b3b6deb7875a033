// The scene's 2-D physics: steps every physics world at the fixed rate and keeps them and the nodes in step.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/physics/physics_world_2d.h"
#include "engine/scene/scene.h"

namespace tessarel {

class Collider2D;
class PhysicsWorldRoot;
class Rigidbody2D;
class TriggerListener2D;

/// A collider found by a query, with where the query met it and its bounds, in its world's units. The collider lives
/// at least until the end of the frame.
struct ColliderHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.0f};
  Bounds2D bounds;
};

/// Which colliders a query may return, and in which world it looks (null: the canvas).
struct ColliderFilter2D {
  LayerMask layers = kAllLayers;
  bool triggers = true;
  const PhysicsWorldRoot* world = nullptr;
};

/// Made by the scene on first use (`scene.System<PhysicsSystem2D>()`); the body and collider components use it.
///
/// Worlds: the canvas world holds every collider not below a PhysicsWorldRoot; its units are the scene's, logical
/// screen pixels, solved at kCanvasPixelsPerMetre. Each enabled PhysicsWorldRoot has a world of its own in its local
/// plane. Gravity is (0, -9.81) units per second squared in each, as a world measured in metres has it; the canvas's
/// may be changed.
///
/// Each fixed step, before the solver: every static or kinematic body is carried to its node (kinematic ones travel
/// there during the step, so contacts begin while a node is dragged, tweened or re-parented), a dynamic body whose node
/// was moved by hand is put there, every collider takes its node's shape, scale and layer and joins the body it now
/// belongs to. After the solver: trigger contacts are delivered (TriggerListener2D), then nodes of bodies that moved
/// by themselves are moved after them. Queries see the worlds as of the last step, and colliders enabled since.
///
/// Layers are the scene's: names come from Scene::LayerName, and a collider's layer is its node's.
class PhysicsSystem2D final : public SceneSystem {
 public:
  static constexpr float kCanvasPixelsPerMetre = 100.0f;

  explicit PhysicsSystem2D(Scene& scene);
  ~PhysicsSystem2D() override;

  void FixedStep(float step) override;
  /// After the components' fixed steps and the other systems, so it sees where they put the nodes.
  int Order() const override { return 100; }

  // Queries ---------------------------------------------------------------------------------------------------------
  /// The first collider (in the order they joined) containing the point; null when none.
  Collider2D* OverlapPoint(glm::vec2 point, const ColliderFilter2D& filter = {}) const;
  /// Every collider containing the point.
  std::vector<ColliderHit2D> OverlapPointAll(glm::vec2 point, const ColliderFilter2D& filter = {}) const;
  /// Every collider overlapping the circle that `accept` (if given) keeps. `accept` may do anything.
  std::vector<ColliderHit2D> OverlapCircle(glm::vec2 center, float radius, const ColliderFilter2D& filter = {},
                                           const std::function<bool(Collider2D&)>& accept = {}) const;

  // Settings --------------------------------------------------------------------------------------------------------
  void SetCanvasGravity(glm::vec2 gravity);
  glm::vec2 CanvasGravity() const;
  /// Whether colliders on layers `a` and `b` meet (both ways round), in every world. All pairs meet at first.
  void SetLayersCollide(int a, int b, bool collides);
  /// The mask of the named layers (Scene::NameLayer); unknown names add nothing.
  static LayerMask LayerMaskOf(std::initializer_list<std::string_view> names);

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class PhysicsWorldRoot;
  struct World;
  struct Owner;

  // Membership, from the components' hooks.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddWorld(PhysicsWorldRoot& root);
  void RemoveWorld(PhysicsWorldRoot& root);
  /// Called by a component that is going away without its disable hook having run.
  void Forget(Collider2D& collider);
  void Forget(Rigidbody2D& body);

  static PhysicsWorldRoot* RootOn(const Node& node);
  /// The physics world of that id; null when it is gone.
  PhysicsWorld2D* PhysicsOf(int worldId) const;
  void RefreshShape(Collider2D& collider);
  World* FindWorld(int id) const;
  World* WorldOf(const Collider2D& collider) const;
  World& EnsureWorld(PhysicsWorldRoot& root);
  World& ResolveWorld(const Node& node);
  Owner Resolve(const Node& node);
  BodyId2D EnsureBody(Rigidbody2D& body, World& world);
  void ReleaseBody(Rigidbody2D& body);
  void SyncBody(Rigidbody2D& body);
  /// A body that moved by itself, and where its node goes in the scene's plane.
  struct Follow {
    Rigidbody2D* body = nullptr;
    World* world = nullptr;
    Pose2D now;
    glm::vec3 point{0.0f};
  };
  void FollowBodies();
  std::optional<Follow> PrepareFollow(Rigidbody2D& body);
  /// Moves the nodes of the prepared bodies, which lie on siblings (or are one alone).
  void FinishFollowing();
  void Turn(const Follow& follow);
  void SyncCollider(Collider2D& collider);
  void Attach(Collider2D& collider, const Owner& owner, BodyId2D bodyId);
  void Detach(Collider2D& collider);
  void UpdateShape(Collider2D& collider, World& world);
  ShapeGeometry2D GeometryIn(const Collider2D& collider, const World& world) const;
  void RefreshLayerNames();
  void Deliver(World& world);
  void Dispatch(const TriggerEvent2D& event);
  TriggerListener2D* ListenerIn(Component& component);
  void PurgeRetired();
  std::vector<ColliderHit2D> Hits(const std::vector<ShapeHit2D>& found) const;
  const World* QueryWorld(const ColliderFilter2D& filter) const;

  Scene& scene_;
  std::vector<std::unique_ptr<World>> worlds_;  // [0] is the canvas
  int nextWorldId_ = 0;
  PhysicsLayers layers_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  // A shape's user value finds its collider, and the node of the body it was made on (which also hears its contacts,
  // the ends included once the collider has left that body).
  struct ShapeOwner {
    Ref<Collider2D> collider;
    Ref<Node> bodyNode;
  };
  std::unordered_map<std::uint64_t, ShapeOwner> byUser_;
  std::vector<std::uint64_t> retired_;  // users of destroyed shapes, kept until their ends are out
  std::unordered_map<const std::type_info*, bool> listenerTypes_;  // whether components of the type hear contacts
  std::uint64_t nextUser_ = 0;
  int delivering_ = 0;
  bool stepping_ = false;
  std::vector<Follow> follows_;          // scratch of FollowBodies
  std::vector<glm::vec3> followPoints_;  // scratch of FinishFollowing
  // Counts the fixed steps' syncs of bodies and colliders; nonzero only during one (see Rigidbody2D::syncedPass_).
  std::uint64_t syncPass_ = 0;
  std::uint64_t syncPasses_ = 0;
};

}  // namespace tessarel
