// Matched by number: a piece settles only on a target of its own number; the full count wins after `finalTransition`
// plays. A piece on a target of another number stays free.
#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/identity_drops.h"

namespace tessarel {

class Level347PlayerId final : public Component {
 public:
  static void Describe(Type<Level347PlayerId>& type) { type.Field("playerId", &Level347PlayerId::playerId); }
  int playerId = 0;
};
TESSAREL_REGISTER(Level347PlayerId);

class Level347CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level347CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level347CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level347CellManager::finalTransitionWaitTime);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    Extensions::Debug(*this, fmt::format("stepSize : {}", stepSize()));
    const auto drop = drag::AsDrop(objects);
    const auto ids = drop ? drag::IdsOf<Level347PlayerId>(*drop) : std::nullopt;
    if (!IsCountFull() && ids && ids->piece == ids->target) {
      drag::SettleMatched(drop->piece);
      AddStep();
    }
    if (stepSize() == questionStepSize) PlayAndWin(finalTransition.Get(), finalTransitionWaitTime);
  }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;
};
TESSAREL_REGISTER(Level347CellManager);

}  // namespace tessarel
