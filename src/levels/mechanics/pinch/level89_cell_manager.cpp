// Question 89, of the pinch family: once a second the level looks at the star; the first time its scale lies between
// 0.9 and 2.5 (both ends excluded) the step counts, and the full count plays `finalTransition` and wins 1.5 s later.
// The star is looked at only once a second, so a size passed through in between is not seen.
#include "engine/motion/scene/delayed_calls.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/pinch/pinch_family.h"

namespace tessarel {

class Level89CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level89CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("mainStar", &Level89CellManager::mainStar);
    type.Field("check", &Level89CellManager::check);
    type.Field("finalTransition", &Level89CellManager::finalTransition);
    type.Operation("CheckLocaleScale", &Level89CellManager::CheckLocaleScale);
  }
  static constexpr float kSmallest = 0.9f;
  static constexpr float kLargest = 2.5f;
  static constexpr float kCheckEvery = 1;
  static constexpr float kFinalWait = 1.5f;

  void CheckLocaleScale() {
    if (check || !mainStar) return;
    const float scale = mainStar->localScale().x;
    if (scale <= kSmallest || scale >= kLargest) return;
    check = true;
    NextStep();
  }

  void NextStep() override {
    if (IsCountFull()) return;
    SetStepSize(stepSize() + 1);
    if (IsCountFull()) C_FinalTransition();
  }

  Ref<Node> mainStar;
  bool check = false;
  Ref<Node> finalTransition;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    InvokeRepeating(*this, kCheckEvery, kCheckEvery, [this] { CheckLocaleScale(); });
  }

 private:
  void C_FinalTransition() {
    pinch::StartSetOn(finalTransition);
    RunAfter(*this, kFinalWait, [this] { ReportLevelWon(*this); });
  }
};
TESSAREL_REGISTER(Level89CellManager);

}  // namespace tessarel
