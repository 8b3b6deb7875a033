/*
 * Turns trigger contacts between tagged nodes into steps of the level above them. On creation a
 * listener settles which level it reports to; after that each contact callback checks the enabled
 * state and the level, compares tags and passes the pair, or a plain step, to the level. The enter
 * and exit listeners share no state and differ in which contacts they accept.
 */
#include "app/input/collision_listeners.h"

#include <string>

#include "core/logging/extensions.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/fields.h"

namespace tessarel {

namespace {
constexpr const char* kPlayer = "Player";
constexpr const char* kTarget = "Target";

/// The listener's own object first, the one it touched second.
void ReportPair(BaseCellManager& level, Node& self, Node& other) {
  Node* const pair[] = {&self, &other};
  level.NextStepWithInteraction(pair);
}
}  // namespace

TESSAREL_REGISTER(CollisionEnterListener);
TESSAREL_REGISTER(CollisionExitListener);

// The search starts at the parent, so a level on the node itself is passed over, which is the
// difference from LevelAt; a node without a parent has none.
BaseCellManager* LevelAbove(const Node& node) {
  return node.parent() ? node.parent()->GetInParent<BaseCellManager>() : nullptr;
}

BaseCellManager* LevelAt(const Node& node) { return node.GetInParent<BaseCellManager>(); }

void CollisionEnterListener::Describe(Type<CollisionEnterListener>& type) {
  type.Field("cellManager", &CollisionEnterListener::cellManager);
  type.Field("interactWithTarget", &CollisionEnterListener::interactWithTarget);
  type.Field("interactWithinPlayers", &CollisionEnterListener::interactWithinPlayers);
  type.Operation("ChangeEnabled", &CollisionEnterListener::ChangeEnabled);
}

void CollisionEnterListener::OnCreate() {
  isEnabled = enabled();
  // A level set by the template wins; the search only fills an empty reference.
  if (!cellManager) cellManager = LevelAbove(node());
}

void CollisionEnterListener::ChangeEnabled() {
  SetEnabled(!enabled());
  // Read back rather than negated, so the mirror shows what the component reports.
  isEnabled = enabled();
}

void CollisionEnterListener::OnTriggerEnter2D(Collider2D& other) {
  // Disabled components still hear contacts; this one reports only while enabled.
  if (!enabled() || !cellManager) return;
  Node& self = node();
  Node& touched = other.node();
  // Only the player's side reports a target, so a listener on the target stays silent for the same
  // contact.
  if (self.tag() == kPlayer && touched.tag() == kTarget) {
    if (interactWithTarget) {
      Extensions::Info(*this, "Player touched target: " + self.name());
      ReportPair(*cellManager, self, touched);
    } else {
      Extensions::Info(*this, "Target touched: " + self.name());
      cellManager->NextStep();
    }
  }
  // A listener may have ended the level meanwhile; the level is asked again.
  if (interactWithinPlayers && cellManager && self.tag() == kPlayer && touched.tag() == kPlayer) {
    Extensions::Info(*this, "Player touched player: " + self.name());
    ReportPair(*cellManager, self, touched);
  }
}

void CollisionExitListener::Describe(Type<CollisionExitListener>& type) {
  type.Field("cellManager", &CollisionExitListener::cellManager);
  type.Operation("ChangeEnabled", &CollisionExitListener::ChangeEnabled);
}

void CollisionExitListener::OnCreate() {
  isEnabled = enabled();
  if (!cellManager) cellManager = LevelAbove(node());
}

void CollisionExitListener::ChangeEnabled() {
  SetEnabled(!enabled());
  isEnabled = enabled();
}

void CollisionExitListener::OnTriggerExit2D(Collider2D& other) {
  // Without a level there is nobody to tell (the enter listener makes the same test).
  if (!enabled() || !node().IsActiveInHierarchy() || !cellManager) return;
  Node& self = node();
  Node& left = other.node();
  if (self.tag() != kPlayer || left.tag() != kTarget) return;
  Extensions::Debug(*this, "Player left target: " + self.name());
  ReportPair(*cellManager, self, left);
}

}  // namespace tessarel
