// The scene: every live node, and the frame loop that drives their components.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/routine.h"

namespace tessarel {

/// An engine service that takes part in the frame: input, physics, tweens, drawing. A scene makes each on first use.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Before any component runs in a frame (input is dispatched here).
  virtual void EarlyUpdate() {}
  virtual void FixedStep(float /*step*/) {}
  /// After the components' updates and routines.
  virtual void Update() {}
  virtual void LateUpdate() {}
  /// After drawing, before destroyed objects go.
  virtual void EndOfFrame() {}
  /// Systems run in ascending order.
  virtual int Order() const { return 0; }
};

/// A frame, in order: the clock advances; systems' early update; pending OnStart calls; fixed steps (components, then
/// systems); OnUpdate; routines; systems' update; OnLateUpdate and systems' late update. Then the caller draws, and
/// calls EndFrame: end-of-frame routines, systems' end of frame, and the destruction of everything requested during the
/// frame.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& CreateRoot(std::string name);
  std::span<const std::unique_ptr<Node>> roots() const { return roots_; }

  void Update(double realDelta);
  void EndFrame();

  /// A scene shown beside the game's (the phone strip) must not advance the one clock a second time.
  void SetDrivesClock(bool drives) { drivesClock_ = drives; }

  Routines& routines() { return routines_; }

  template <class S>
  S& System() {
    for (const auto& [type, system] : systems_)
      if (type == std::type_index(typeid(S))) return static_cast<S&>(*system);
    auto& made = static_cast<S&>(AddSystem(std::type_index(typeid(S)), std::make_unique<S>(*this)));
    return made;
  }
  template <class S>
  S* FindSystem() const {
    for (const auto& [type, system] : systems_)
      if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
    return nullptr;
  }

  /// The first active node with this tag; null when none.
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  /// The first component of type T anywhere, inactive nodes included unless asked otherwise.
  template <class T>
  T* FindObjectOfType(bool includeInactive = true) const {
    for (const auto& root : roots_)
      if (auto* found = root->GetInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  /// A node by path from a root ("Canvas/Header/Title").
  Node* Find(std::string_view path) const;

  /// Layers by number (0-31) and by name.
  static int LayerNamed(std::string_view name);
  static void NameLayer(int layer, std::string name);
  static const std::string& LayerName(int layer);

  /// Destroys every node now (OnDisable and OnDestroy run) and ends all routines.
  void Clear();

 private:
  friend class Node;
  friend class Component;

  SceneSystem& AddSystem(std::type_index type, std::unique_ptr<SceneSystem> system);
  void QueueDestroy(Object& object);
  void QueueStart(Component& component);
  void RunStarts();
  /// The live components in tree order, into live_; kept as they are while nothing changed them.
  void CollectLive();
  /// A component came to life or went, or the tree's order changed: the next CollectLive walks the tree again.
  void MarkLiveChanged() { ++liveRevision_; }
  void DestroyPending();
  std::unique_ptr<Node> ReleaseRoot(Node& root);
  void AdoptRoot(std::unique_ptr<Node> root);

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  std::vector<SceneSystem*> orderedSystems_;
  Routines routines_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startingNow_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<Component*> live_;                         // reused each frame, so an idle frame allocates nothing
  std::uint64_t liveRevision_ = 0;                       // counts the changes to what live_ would hold
  std::uint64_t collectedRevision_ = ~std::uint64_t{0};  // the count live_ was collected at
  double fixedAccumulator_ = 0;
  bool drivesClock_ = true;
};

}  // namespace tessarel
