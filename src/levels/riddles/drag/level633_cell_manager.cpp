// A drop stills the piece and plays the transitions of `keyTransition`; GameWin, bound in the template, ends the level.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level633CellManager final : public drag::ChainOnDropLevel {
 public:
  static void Describe(Type<Level633CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("keyTransition", &Level633CellManager::keyTransition);
    type.Operation("GameWin", &Level633CellManager::GameWin);
  }

  Ref<Node> keyTransition;

 protected:
  Node* Chain() const override { return keyTransition.Get(); }
};
TESSAREL_REGISTER(Level633CellManager);

}  // namespace tessarel
