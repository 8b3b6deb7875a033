// The judge of a typed year: the right answer is the year it is now, so it never goes stale.
#include "app/game/game_manager.h"
#include "engine/scene/binding.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// A typed number equal to this year (from the game's clock, which a change of the device's date does not move) runs
/// `onRight` and wins `finalTranstionStartTime` later, once; any other number fails. Text that is no single number
/// changes nothing.
class ThisYearInputCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<ThisYearInputCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("onRight", &ThisYearInputCellManager::onRight);
    type.Field("finalTranstionStartTime", &ThisYearInputCellManager::finalTranstionStartTime);
  }

  void NextStepWithValues(Values values) override {
    if (won_) return;
    switch (answer::ReadTyped(values, GameManager::Now().Civil().year)) {
      case answer::Typed::Unread:
        return;
      case answer::Typed::Wrong:
        Failure();
        return;
      case answer::Typed::Right:
        won_ = true;
        onRight.Invoke();
        answer::WinAfter(*this, finalTranstionStartTime);
    }
  }

  Bindings onRight;
  float finalTranstionStartTime = 2;

 private:
  bool won_ = false;
};
TESSAREL_REGISTER(ThisYearInputCellManager);

}  // namespace tessarel
