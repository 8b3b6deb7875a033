// The cage bar: pulled aside past x 120 while it is dragged, it lets the one inside show how it got out, and that
// wins. Tapping the people only shows the prompt.
#include "engine/scene/node.h"
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level391CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level391CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level391CellManager::ShowYourProofText);
    type.Field("CageBar", &Level391CellManager::CageBar);
    type.Field("TargetPerson", &Level391CellManager::TargetPerson);
    type.Operation("ObjectDragBegin", &Level391CellManager::ObjectDragBegin);
    type.Operation("ObjectDragEnd", &Level391CellManager::ObjectDragEnd);
    type.Operation("OnPersonClick", &Level391CellManager::OnPersonClick);
  }

  void ObjectDragBegin() { isBarDragged = true; }
  void ObjectDragEnd() { isBarDragged = false; }
  void OnPersonClick() { StartChain(ShowYourProofText.Get()); }

  Ref<Node> ShowYourProofText, CageBar, TargetPerson;
  bool isBarDragged = false;
  bool isFinalized = false;

 protected:
  static constexpr float kOpenX = 120;

  void OnUpdate() override {
    Node* bar = CageBar.Get();
    if (isFinalized || !isBarDragged || !bar || bar->localPosition().x <= kOpenX) return;
    StartChain(TargetPerson.Get());
    ReportLevelWon(*this);
    isFinalized = true;
  }
};
TESSAREL_REGISTER(Level391CellManager);

}  // namespace tessarel
