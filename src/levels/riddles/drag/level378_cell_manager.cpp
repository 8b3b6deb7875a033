// The mouse and the cheese: the mouse runs between random points (MouseToRandomPosition, bound to the end of each
// run) until the cheese is dropped; then the final transitions play and CheckWin, bound in the template, ends the
// level. CheckWin before the cheese is down does nothing. The mouse sets off on its first run as the level starts.
#include <fmt/format.h>

#include <vector>

#include "core/logging/extensions.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level378CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level378CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level378CellManager::finalTransition);
    type.Field("mouseTransition", &Level378CellManager::mouseTransition);
    type.Field("randomPoints", &Level378CellManager::randomPoints);
    type.Operation("MouseToRandomPosition", &Level378CellManager::MouseToRandomPosition);
    type.Operation("CheckWin", &Level378CellManager::CheckWin);
  }

  void NextStepWithInteraction(Nodes objects) override {
    Extensions::Debug(*this, fmt::format("stepSize : {}", stepSize()));
    CountDrop(
        objects,
        [this](drag::Drop drop) {
          MakeInert(drop.piece);
          cheeseSet = true;
          RunTimed(PlayFinal());
        },
        drag::Counting::Never);
  }

  void MouseToRandomPosition() {
    if (cheeseSet || randomPoints.empty()) return;
    randomPointIndex = GlobalRandom().Range(0, static_cast<int>(randomPoints.size()));
    auto* run = mouseTransition.Get();
    auto* point = randomPoints[static_cast<std::size_t>(randomPointIndex)].Get();
    if (!run || !point) return;
    if (auto* move = run->FindStep(TransitionStepKind::Move)) move->to = point->localPosition();
    run->Start();
  }

  void CheckWin() {
    if (cheeseSet) ReportLevelWon(*this);
  }

  Ref<Node> finalTransition;
  Ref<Transition> mouseTransition;
  std::vector<Ref<Node>> randomPoints;
  bool cheeseSet = false;
  int randomPointIndex = 0;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    MouseToRandomPosition();
  }

 private:
  Routine PlayFinal() {
    co_await Seconds(0);
    StartChain(finalTransition.Get());
  }
};
TESSAREL_REGISTER(Level378CellManager);

}  // namespace tessarel
