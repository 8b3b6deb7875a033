// The drag-a-piece level: every piece dropped on its target counts one step, and the level closes when all have.
#pragma once

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"

namespace tessarel {

class AudioSourceComponent;

/// Driven by the collision listeners with (the listener's object, the object it met). Each accepted contact plays
/// the drop sound, makes the second object inert and starts the first transitions under it; every contact counts one
/// step, whatever it carried, until the count is full. Then the level closes: after `finalTranstionStartTime` the
/// effected object's transitions start, and `finalTranstionEndTime` later the level is won. Contacts after that are
/// refused. Hand-made levels derive from it to add what their pieces do.
class DragTargetCollisionCellManager : public BaseCellManager {
 public:
  static void Describe(Type<DragTargetCollisionCellManager>& type);

  void NextStepWithInteraction(Nodes objects) override;

  float finalTranstionStartTime = 3;
  float finalTranstionEndTime = 3;
  Ref<Node> effectedObject;
  Ref<AudioSourceComponent> dropSfxSource;

 protected:
  Finale finale_;
};

}  // namespace tessarel
