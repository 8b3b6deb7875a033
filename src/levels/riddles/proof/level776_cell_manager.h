#pragma once

#include <vector>

#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level776CellManager final : public proof::ContactClueCellManager {
 public:
  Level776CellManager() : ContactClueCellManager(3, 1, {.lock = false, .revealTarget = true}) {}
  static void Describe(Type<Level776CellManager>& type);

  /// Hides every clue picture: switched off and made see-through.
  void DisableClueImages();

  std::vector<Ref<Node>> clueImages;
};

}  // namespace tessarel
