// Pieces that settle for good once they reach their place.
#pragma once

#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

class Collider2D;

/// A dragged puzzle piece: once its trigger reaches `place` (its own slot), the slot goes, the piece can no longer be
/// dragged or touched, and `transition` starts. Once only. The piece needs a Draggable and an Image; a piece without
/// them is reported when it is made.
class PuzzlePieceScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<PuzzlePieceScript>& type);
  void OnTriggerEnter2D(Collider2D& other) override;

  Ref<Collider2D> place;
  Ref<Transition> transition;
  bool solved = false;

 protected:
  void OnCreate() override;
};

/// A picture uncovered by moving something off it: once `place` stops touching it, it no longer takes touches and
/// `transition` starts. Once only.
class InputBackgroundScript final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<InputBackgroundScript>& type);
  void OnTriggerExit2D(Collider2D& other) override;

  Ref<Collider2D> place;
  Ref<Transition> transition;
  bool solved = false;
};

}  // namespace tessarel
