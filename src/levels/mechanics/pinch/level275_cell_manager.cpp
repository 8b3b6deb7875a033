// Question 275, of the pinch family: three shields, shrunk in any order. Each one closed below 0.4 times its size
// stops its pinch and plays its own entry of `transitionss`, once; the template's transitions count the steps, and the
// full count wins the level.
#include <algorithm>

#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level275CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level275CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("transitionss", &Level275CellManager::transitionss);
    type.Field("shield", &Level275CellManager::shield);
    type.Field("solvedBool", &Level275CellManager::solvedBool);
    type.Operation("GameWin", &Level275CellManager::GameWin);
  }
  static constexpr double kThreshold = 0.4;

  void NextStep() override {
    if (!IsCountFull()) SetStepSize(stepSize() + 1);
    if (IsCountFull()) GameWin();
  }
  void GameWin() { ReportLevelWon(*this); }

  std::vector<Ref<Node>> transitionss;
  std::vector<Ref<Node>> shield;
  std::vector<Flag> solvedBool;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    solvedBool.assign(shield.size(), Flag{});
  }

  void OnUpdate() override {
    const std::size_t count = std::min(shield.size(), solvedBool.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (solvedBool[i].set || !pinch::BelowPrecisely(shield[i], kThreshold)) continue;
      solvedBool[i].set = true;
      pinch::Stop(shield[i]);
      if (i < transitionss.size()) pinch::StartSetOn(transitionss[i]);
    }
  }
};
TESSAREL_REGISTER(Level275CellManager);

}  // namespace tessarel
