/*
 * Turns the trigger contacts its node hears into events for code and for scene data, filtered by
 * tag and optionally limited to one enter.
 */
#include "engine/physics/scene/trigger_events_2d.h"

#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/fields.h"

namespace tessarel {

void TriggerEvents2D::Describe(Type<TriggerEvents2D>& type) {
  type.Field("otherTag", &TriggerEvents2D::otherTag);
  type.Field("once", &TriggerEvents2D::once);
  type.Field("onEnter", &TriggerEvents2D::onEnter);
  type.Field("onExit", &TriggerEvents2D::onExit);
}
TESSAREL_REGISTER(TriggerEvents2D);

bool TriggerEvents2D::Counts(const Collider2D& other) const {
  // Disabled components still hear contacts; this one acts only while enabled.
  return enabled() && (otherTag.empty() || other.node().tag() == otherTag);
}

void TriggerEvents2D::OnTriggerEnter2D(Collider2D& other) {
  if (!Counts(other)) return;
  // Disabled before the events go out, so an enter that a handler causes fails Counts unless the
  // handler enables this again.
  if (once) SetEnabled(false);
  // Code subscribers run first and get the collider; onEnter follows without it.
  entered.Raise(other);
  onEnter.Invoke();
}

void TriggerEvents2D::OnTriggerExit2D(Collider2D& other) {
  if (!Counts(other)) return;
  exited.Raise(other);
  onExit.Invoke();
}

}  // namespace tessarel
