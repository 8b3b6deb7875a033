// The ring: a tap brings it out of hiding, shrinking to half its size as it moves into view; once it has arrived the
// answers count: the right one completes the level's steps, a wrong one fails.
#include "engine/motion/scene/chain.h"
#include "engine/scene/node.h"
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level318CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level318CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ring", &Level318CellManager::ring);
    type.Field("showProof", &Level318CellManager::showProof);
    type.Operation("RingClicked", &Level318CellManager::RingClicked);
    type.Operation("Answer", &Level318CellManager::Answer);
    type.Operation("ShowProofText", &Level318CellManager::ShowProofText);
  }

  void RingClicked() {
    Node* shown = ring.Get();
    if (!shown) return;
    shown->SetActive(true);
    Chain(*this)
        .Scale(*shown, glm::vec3(0.5f), 0.7f)
        .Join()
        .MoveLocal(*shown, {115, -420, 0}, 0.7f)
        .Call([this] { foundClue = true; })
        .Play();
  }
  void Answer(bool correct) {
    if (!foundClue) {
      ShowProofText();
    } else if (correct) {
      NextStep();
    } else {
      Failure();
    }
  }
  void ShowProofText() { StartChain(showProof.Get()); }

  bool foundClue = false;
  Ref<Node> ring, showProof;
};
TESSAREL_REGISTER(Level318CellManager);

}  // namespace tessarel
