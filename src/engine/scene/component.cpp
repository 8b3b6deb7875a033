/*
 * Switches a component on and off and hands its start, destruction and routine requests to the
 * scene, which it reaches through its node.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/platform/log.h"
#include "engine/scene/call.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace tessarel {

Scene& Component::scene() const { return node_->scene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before OnCreate has run, or on an inactive node, only the flag changes; Node::Activate reads
  // it later.
  if (!node_ || !node_->IsActiveInHierarchy() || !created_) return;
  if (enabled && !live_) {
    // Set ahead of the hook, so that a SetEnabled(false) inside OnEnable finds live_ true and
    // still runs OnDisable.
    live_ = true;
    scene().MarkLiveChanged();
    SafeCall(TypeName(), [&] { OnEnable(); });
    if (!started_) scene().QueueStart(*this);
  } else if (!enabled && live_) {
    live_ = false;
    scene().MarkLiveChanged();
    SafeCall(TypeName(), [&] { OnDisable(); });
  }
}

void Component::Destroy() {
  if (IsDestroying()) return;
  MarkDestroying();
  scene().QueueDestroy(*this);
}

RoutineHandle Component::Run(Routine routine) {
  Routines::Options options;
  options.owner = LifeToken();
  options.hasOwner = true;
  options.ownerKey = this;
  if (!node_->IsActiveInHierarchy()) {
    Log(LogSeverity::Warning, fmt::format("{} on inactive node '{}' cannot run a routine", TypeName(), node_->Path()));
    // The empty routine still gives the caller a handle.
    return scene().routines().Start(Routine(), options);
  }
  return scene().routines().Start(std::move(routine), options);
}

void Component::StopRoutines() { scene().routines().StopOwnedBy(this); }

}  // namespace tessarel
