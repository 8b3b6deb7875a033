// Levels where each piece is handed to its place once: a drop that carries its pair counts, stills the piece and plays
// the transitions of its first child, and the drop that fills the count plays `finalTransition`, whose last step ends
// the level (it calls NextStep).
#pragma once

#include "levels/riddles/drag/drag_family.h"

namespace tessarel::drag {

class HandBackLevel : public DropLevel {
 public:
  static void Describe(Type<HandBackLevel>& type);

  void NextStepWithInteraction(Nodes objects) override;

  Ref<Node> finalTransition;

 protected:
  /// What a level does to a piece that has been handed over, beyond stilling it.
  virtual void Settle(Node& piece) { (void)piece; }
};

}  // namespace tessarel::drag
