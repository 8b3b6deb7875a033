/*
 * Gives riddle pieces one shared reaction to meeting or leaving their place. Both trigger
 * callbacks lead to Settle, but each passes a contact on only when it is the kind the piece was
 * built for. Settle then acts once.
 */
#include "levels/mechanics/series/series_family.h"

#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel::series {

void StartSet(const Ref<Transition>& transition) {
  if (transition) StartTransitions(transition->node());
}

bool IsNamed(const Collider2D& collider, std::string_view name) { return collider.node().name() == name; }

void SettlingPiece::Describe(Type<SettlingPiece>& type) {
  type.Field("place", &SettlingPiece::place);
  type.Field("transition", &SettlingPiece::transition);
}

void SettlingPiece::OnTriggerEnter2D(Collider2D& other) {
  if (contact_ == Contact::Begins) Settle(other);
}

void SettlingPiece::OnTriggerExit2D(Collider2D& other) {
  if (contact_ == Contact::Ends) Settle(other);
}

void SettlingPiece::Settle(Collider2D& other) {
  // The match is by collider identity, not by name, and an empty `place` matches nothing. `solved`
  // is set before the place is deactivated, so a contact reported because of that finds the piece
  // already settled.
  if (solved || place.Get() != &other) return;
  solved = true;
  if (settling_.clearPlace) other.node().SetActive(false);
  if (settling_.stopDrag) {
    if (auto* drag = node().Get<ui::Draggable>()) drag->SetEnabled(false);
  }
  if (settling_.stopTouches) {
    if (auto* image = node().Get<ui::Image>()) image->raycastTarget = false;
  }
  StartSet(transition);
}

}  // namespace tessarel::series
