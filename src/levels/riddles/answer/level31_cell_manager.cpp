// Question 31: tap the picture exactly as many times as the answer, then type the answer.
#include "engine/scene/node.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The tap area is laid over the picture at start. Each tap counts; the taps are complete exactly when they equal
/// `answer` (one more and they are not). The right number wins once they are, and before that plays the prompt; any
/// other number fails.
class Level31CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level31CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &Level31CellManager::answer);
    type.Field("player", &Level31CellManager::player);
    type.Field("playerButton", &Level31CellManager::playerButton);
    type.Field("showYourProofTransitions", &Level31CellManager::showYourProofTransitions);
    type.Operation("CheckEmoji", &Level31CellManager::CheckEmoji);
  }

  void CheckEmoji() {
    ++emojiCounter;
    isClickedAll = emojiCounter == answer;
  }

  void NextStepWithValues(Values values) override {
    answer::JudgeTyped(*this, values, answer, isClickedAll, showYourProofTransitions.Get(),
                       [this] { ReportLevelFailed(*this); });
  }

  int answer = 0;
  Ref<Node> player;
  Ref<Node> playerButton;
  Ref<Node> showYourProofTransitions;
  int emojiCounter = 0;
  bool isClickedAll = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (player && playerButton) playerButton->SetWorldPosition(player->WorldPosition());
  }
};
TESSAREL_REGISTER(Level31CellManager);

}  // namespace tessarel
