// One slot takes one of the numbered pieces. The piece numbered `answer` clears the count and, 0.2 s later, starts
// the final transitions, which end the level; any other is a failure, and the pieces glide back.
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/numbered_slots.h"

namespace tessarel {

class Level285CellManager final : public drag::NumberedSlotsLevel {
 public:
  static void Describe(Type<Level285CellManager>& type) {
    type.Base<drag::NumberedSlotsLevel>();
    type.Field("finalTransition", &Level285CellManager::finalTransition);
    type.Field("answer", &Level285CellManager::answer);
  }

  void NextStepWithInteraction(Nodes objects) override {
    // A piece or slot that is not named by a number (a piece touching another piece) changes nothing.
    const auto placement = ReadPlacement(objects);
    if (!placement) return;
    if (!IsCountFull()) {
      Seat(*placement);
      tmpAnswer = placement->pieceNumber;
      AddStep();
    }
    if (!IsCountFull()) return;
    if (CheckAnswers()) {
      SetStepSize(0);
      RunTimed(Close());
    } else {
      Failure();
      ReturnAllThenReset(0.5f);
    }
  }

  /// Whether the piece in the slot is the right one.
  bool CheckAnswers() const { return answer == tmpAnswer; }

  Ref<Node> finalTransition;
  int answer = 0;
  int tmpAnswer = 0;

 protected:
  void Reset() override {
    NumberedSlotsLevel::Reset();
    tmpAnswer = 0;
  }

 private:
  Routine Close() {
    co_await Seconds(0.2f);
    StartChain(finalTransition.Get());
  }
};
TESSAREL_REGISTER(Level285CellManager);

}  // namespace tessarel
