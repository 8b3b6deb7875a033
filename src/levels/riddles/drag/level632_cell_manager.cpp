// A drop stills the piece and plays the transitions of `finalTransition`; GameWin, bound in the template, ends the
// level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level632CellManager final : public drag::ChainOnDropLevel {
 public:
  static void Describe(Type<Level632CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level632CellManager::finalTransition);
    type.Operation("GameWin", &Level632CellManager::GameWin);
  }

  Ref<Node> finalTransition;

 protected:
  Node* Chain() const override { return finalTransition.Get(); }
};
TESSAREL_REGISTER(Level632CellManager);

}  // namespace tessarel
