/*
 * Turns a drop into a counted step, running the subclass hook Settle between stilling the piece
 * and starting its child's chain.
 */
#include "levels/riddles/drag/hand_back_level.h"

#include "engine/scene/type_of.h"

namespace tessarel::drag {

void HandBackLevel::Describe(Type<HandBackLevel>& type) {
  type.Base<DropLevel>();
  type.Field("finalTransition", &HandBackLevel::finalTransition);
}

void HandBackLevel::NextStepWithInteraction(Nodes objects) {
  const bool counted = CountDrop(
      objects,
      [this](Drop drop) {
        MakeInert(drop.piece);
        Settle(drop.piece);
        StartFirstChildChain(&drop.piece);
      },
      Counting::PairsOnly);
  // Without `counted`, a rejected drop arriving when the count is already full would start the
  // closing chain again.
  if (counted && IsCountFull()) StartChain(finalTransition.Get());
}

}  // namespace tessarel::drag
