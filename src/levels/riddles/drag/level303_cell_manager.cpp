// One match for a lamp and a stove. The match is lit on its box and lights the candle; the candle lights the lamp and
// the stove, each a step. The lit match held to the lamp or the stove burns out: the level fails. Reset, bound in the
// template, puts everything out again.
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level303CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level303CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("lightMatchTransitions", &Level303CellManager::lightMatchTransitions);
    type.Field("lightCandleTransitions", &Level303CellManager::lightCandleTransitions);
    type.Field("lightGasLampTransitions", &Level303CellManager::lightGasLampTransitions);
    type.Field("lightGasStoveTransitions", &Level303CellManager::lightGasStoveTransitions);
    type.Field("resetMatchTransitions", &Level303CellManager::resetMatchTransitions);
    type.Field("resetTransitions", &Level303CellManager::resetTransitions);
    type.Field("finalTransitions", &Level303CellManager::finalTransitions);
    type.Operation("Reset", &Level303CellManager::Reset);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    if (IsCountFull()) return;
    if (auto drop = drag::AsDrop(objects)) Touch(drop->piece.name(), drop->target.name());
    if (stepSize() == questionStepSize) RunTimed(Close());
  }

  void Reset() {
    SetStepSize(0);
    isMatchLighted = false;
    isCandleLighted = false;
    StartChain(resetTransitions.Get());
  }

  Ref<Node> lightMatchTransitions;
  Ref<Node> lightCandleTransitions;
  Ref<Node> lightGasLampTransitions;
  Ref<Node> lightGasStoveTransitions;
  Ref<Node> resetMatchTransitions;
  Ref<Node> resetTransitions;
  Ref<Node> finalTransitions;
  bool isMatchLighted = false;
  bool isCandleLighted = false;

 private:
  void Touch(const std::string& piece, const std::string& target) {
    const bool lampOrStove = target == "GasLamp" || target == "GasStove";
    if (piece == "MatchStick" && isMatchLighted) {
      if (lampOrStove) {
        StartChain(resetMatchTransitions.Get());
        isMatchLighted = false;
        Failure();
      } else if (target == "Candle") {
        isCandleLighted = true;
        StartChain(lightCandleTransitions.Get());
      }
    } else if (piece == "MatchStick") {
      if (target == "MatchBox") {
        StartChain(lightMatchTransitions.Get());
        isMatchLighted = true;
      }
    } else if (piece == "Candle" && isCandleLighted && lampOrStove) {
      StartChain(target == "GasLamp" ? lightGasLampTransitions.Get() : lightGasStoveTransitions.Get());
      isMatchLighted = false;
      AddStep();
    }
  }

  Routine Close() {
    co_await Seconds(0.75);
    StartChain(finalTransitions.Get());
    co_await Seconds(0.75);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level303CellManager);

}  // namespace tessarel
