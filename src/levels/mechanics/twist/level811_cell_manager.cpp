// Question 811: the piece dropped on its target stays there and its first transitions play (they let it turn). While
// turning is allowed, the swipe works only while the piece stands within `offsetRotationValue` degrees of 197, and
// then the piece stops turning; the swipe's transitions end the level.
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/swipe_gesture.h"
#include "engine/ui/widgets/twist_rotate.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel {

class Level811CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level811CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("firstTransitions", &Level811CellManager::firstTransitions);
    type.Field("swipe", &Level811CellManager::swipe);
    type.Field("player", &Level811CellManager::player);
    type.Field("offsetRotationValue", &Level811CellManager::offsetRotationValue);
    type.Operation("AllowRotate", &Level811CellManager::AllowRotate);
    type.Operation("PreventRotate", &Level811CellManager::PreventRotate);
  }

  /// The drop is not counted: the piece and the target are stilled and the first transitions play.
  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (stepSize() >= questionStepSize || objects.size() != 2 || !objects[0] || !objects[1]) return;
    MakeInert(*objects[0]);
    if (auto* box = objects[1]->Get<BoxCollider2D>()) box->Destroy();
    twist::StartSet(firstTransitions);
  }

  void AllowRotate() { isRotate = true; }
  void PreventRotate() { isRotate = false; }

  Ref<Transition> firstTransitions;
  Ref<ui::SwipeGesture> swipe;
  Ref<Node> player;
  float offsetRotationValue = 0;
  bool isRotate = false;

  static constexpr float kAnswerAngle = 197;

 protected:
  void OnUpdate() override {
    Node* piece = player.Get();
    if (!isRotate || !piece) return;
    const bool inPlace = twist::Difference(twist::ScreenAngle(*piece), kAnswerAngle) < offsetRotationValue;
    if (auto* gesture = swipe.Get()) gesture->SetEnabled(inPlace);
    if (!inPlace) return;
    if (auto* turn = piece->Get<ui::TwistRotate>()) turn->SetEnabled(false);
  }
};
TESSAREL_REGISTER(Level811CellManager);

}  // namespace tessarel
