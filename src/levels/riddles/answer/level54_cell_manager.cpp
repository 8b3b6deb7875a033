// Question 54: a quiz of several questions shown one at a time.
#include <vector>

#include "engine/scene/node.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// A right answer (bound to NextStep) plays that question's answer transitions and counts; 0.8 s later its panel goes
/// and, 0.2 s after that, the next one shows. The right answer to the last question wins 0.9 s later. A wrong answer
/// fails, leaving the count and the question shown as they were.
class Level54CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level54CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("questions", &Level54CellManager::questions);
    type.Field("correctAnswers", &Level54CellManager::correctAnswers);
  }

  void NextStep() override {
    if (stepSize() < questionStepSize) {
      if (auto* right = answer::At(correctAnswers, stepSize())) StartChain(right->Get());
      SetStepSize(stepSize() + 1);
    }
    if (stepSize() != questionStepSize) {
      RunForLevel(*this, ChangeQuestion(stepSize()));
      return;
    }
    answer::WinAfter(*this, 0.9f);
  }

  void Failure() override { ReportLevelFailed(*this); }

  std::vector<Ref<Node>> questions;
  std::vector<Ref<Node>> correctAnswers;

 private:
  Routine ChangeQuestion(int index) {
    co_await Seconds(0.8);
    if (auto* shown = answer::At(questions, index - 1); shown && shown->Get()) shown->Get()->SetActive(false);
    co_await Seconds(0.2);
    if (auto* next = answer::At(questions, index); next && next->Get()) next->Get()->SetActive(true);
  }
};
TESSAREL_REGISTER(Level54CellManager);

}  // namespace tessarel
