// Story chapter 20, the map table: the torn pieces of Pebbleford's maps go back on the outlines they match.
#include "app/templates/puzzle_cell_manager.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

/// The jigsaw, with one addition: an outline that takes its own piece plays its transition set (its first
/// transition component's node), so each mended corner of the map can answer the drop.
class OstrelsJourney20CellManager final : public PuzzleCellManager {
 public:
  static void Describe(Type<OstrelsJourney20CellManager>& type) { type.Base<PuzzleCellManager>(); }

 protected:
  void OnFitted(Node& slot) override {
    if (slot.Get<Transition>()) StartTransitions(slot);
  }
};
TESSAREL_REGISTER(OstrelsJourney20CellManager);

}  // namespace tessarel
