// Two clues reported by the scene; the template's Success plays the closing scene, and the answer decides the level.
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level777CellManager final : public proof::ClueCellManager {
 public:
  Level777CellManager() : ClueCellManager(2, 1) {}
  static void Describe(Type<Level777CellManager>& type) {
    DescribeClues(type, 2);
    type.Field("finalTransition", &Level777CellManager::finalTransition);
    type.Operation("Success", &Level777CellManager::Success);
  }

  /// Plays the closing scene; the level's result is the answer's.
  void Success() { StartFirstChainUnder(finalTransition.Get()); }

  Ref<Node> finalTransition;
};
TESSAREL_REGISTER(Level777CellManager);

}  // namespace tessarel
