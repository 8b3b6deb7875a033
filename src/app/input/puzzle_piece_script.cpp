/*
 * Settles a node the first time it touches, or stops touching, the one collider named by `place`.
 * Contacts with other colliders are passed over. `solved` is set before the other changes, so a
 * later contact, or one those changes cause, does nothing.
 */
#include "app/input/puzzle_piece_script.h"

#include "core/logging/extensions.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {

TESSAREL_REGISTER(PuzzlePieceScript);
TESSAREL_REGISTER(InputBackgroundScript);

namespace {

void StopTouches(Node& node) {
  // A node without an image is left as it is.
  if (auto* image = node.Get<ui::Image>()) image->raycastTarget = false;
}

}  // namespace

void PuzzlePieceScript::Describe(Type<PuzzlePieceScript>& type) {
  type.Field("place", &PuzzlePieceScript::place);
  type.Field("transition", &PuzzlePieceScript::transition);
}

void PuzzlePieceScript::OnCreate() {
  // This only reports: the piece stays in use, which is why the trigger code checks both lookups
  // for null.
  if (!node().Get<ui::Draggable>() || !node().Get<ui::Image>())
    Extensions::Error(*this, "A puzzle piece needs a Draggable and an Image: " + node().Path());
}

void PuzzlePieceScript::OnTriggerEnter2D(Collider2D& other) {
  // An unset `place` matches nothing, since the address of `other` is never null.
  if (solved || place.Get() != &other) return;
  solved = true;
  other.node().SetActive(false);
  if (auto* drag = node().Get<ui::Draggable>()) drag->SetEnabled(false);
  StopTouches(node());
  if (transition) transition->Start();
}

void InputBackgroundScript::Describe(Type<InputBackgroundScript>& type) {
  type.Field("place", &InputBackgroundScript::place);
  type.Field("transition", &InputBackgroundScript::transition);
}

void InputBackgroundScript::OnTriggerExit2D(Collider2D& other) {
  if (solved || place.Get() != &other) return;
  solved = true;
  StopTouches(node());
  if (transition) transition->Start();
}

}  // namespace tessarel
