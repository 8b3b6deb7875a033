// The base of every behaviour attached to a node.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace tessarel {

class Node;
class Scene;
template <class T>
const TypeInfo& TypeOf();

/// A component belongs to one node and lives as long as it, unless destroyed on its own.
///
/// Life cycle: OnCreate runs once, when the node is first active in the hierarchy (at once if it already is, so inside
/// the call that adds or instantiates it). OnEnable and OnDisable follow the component's own flag and the node's
/// activity. OnStart runs once, before the first frame in which the component is active. OnUpdate, OnLateUpdate and
/// OnFixedUpdate run while it is active and enabled. OnDestroy runs at the end of the frame in which destruction was
/// requested, if OnCreate ran. Disabled components still receive contact reports; they check `enabled()` themselves
/// where it matters.
class Component : public Object {
 public:
  Node& node() const { return *node_; }
  Scene& scene() const;
  const TypeInfo* RuntimeType() const override { return type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its node active in the hierarchy.
  bool IsActiveAndEnabled() const { return live_; }

  /// Requests destruction of this component alone, at the end of the frame.
  void Destroy();

  /// Runs a routine owned by this component: it ends when the component is destroyed or its node becomes inactive.
  RoutineHandle Run(Routine routine);
  /// Ends the routines this component started.
  void StopRoutines();

  /// Another component on the same node.
  template <class T>
  T* Get() const;

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  template <class T>
  friend const TypeInfo& TypeOf();

  Node* node_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // OnEnable has run without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace tessarel
