// Contacts as template bindings: "when the star touches the tree top, start its transition".
#pragma once

#include <string>

#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace tessarel {

/// Calls `onEnter` when another collider starts touching one on this node, and `onExit` when it stops. With `otherTag`
/// set, only colliders on nodes of that tag count; with `once`, only the first enter does, and the component then
/// disables itself.
class TriggerEvents2D final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<TriggerEvents2D>& type);

  std::string otherTag;
  bool once = false;
  Bindings onEnter;
  Bindings onExit;
  Event<Collider2D&> entered;
  Event<Collider2D&> exited;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  bool Counts(const Collider2D& other) const;
};

}  // namespace tessarel
