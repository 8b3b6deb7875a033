// Matched by number. The piece of number 1 goes first: while it is in the area of the others (its collider touching a
// number 0), pieces of number 0 are turned away; once it is on its target, or has left their area, they are
// settled on their own targets. The full count wins after `finalTransition` plays.
#include <fmt/format.h>

#include "core/logging/extensions.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/trigger_listener_2d.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/identity_drops.h"

namespace tessarel {

class Level340PlayerId final : public Component {
 public:
  static void Describe(Type<Level340PlayerId>& type) { type.Field("playerId", &Level340PlayerId::playerId); }
  int playerId = 0;
};
TESSAREL_REGISTER(Level340PlayerId);

class Level340CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level340CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransition", &Level340CellManager::finalTransition);
    type.Field("finalTransitionWaitTime", &Level340CellManager::finalTransitionWaitTime);
    type.Field("girlLeftBoysArea", &Level340CellManager::girlLeftBoysArea);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    Extensions::Debug(*this, fmt::format("stepSize : {}", stepSize()));
    const auto drop = drag::AsDrop(objects);
    const auto ids = drop ? drag::IdsOf<Level340PlayerId>(*drop) : std::nullopt;
    if (!IsCountFull() && ids) {
      if (girlLeftBoysArea && ids->piece == 0 && ids->target == 0) Settle(drop->piece, ids->piece);
      if (ids->piece == 1 && ids->target == 1) {
        Settle(drop->piece, ids->piece);
        girlLeftBoysArea = true;
      }
    }
    if (stepSize() == questionStepSize) PlayAndWin(finalTransition.Get(), finalTransitionWaitTime);
  }

  Ref<Node> finalTransition;
  float finalTransitionWaitTime = 1;
  bool girlLeftBoysArea = false;

 private:
  void Settle(Node& piece, int id) {
    Extensions::Debug(*this, fmt::format("ID : {}", id));
    drag::SettleMatched(piece);
    AddStep();
  }
};
TESSAREL_REGISTER(Level340CellManager);

/// On the piece of number 1: its contacts with the things of number 0 tell the level whether it is in their area.
/// Without a `cellManager` from the template it tells the level it lies in.
class Level340GirlCollider final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level340GirlCollider>& type) {
    type.Field("cellManager", &Level340GirlCollider::cellManager);
  }

  void OnTriggerEnter2D(Collider2D& other) override { Touch(other, false); }
  void OnTriggerExit2D(Collider2D& other) override { Touch(other, true); }

  Ref<Level340CellManager> cellManager;

 private:
  void Touch(Collider2D& other, bool left) {
    const auto* own = node().Get<Level340PlayerId>();
    const auto* theirs = other.node().Get<Level340PlayerId>();
    Level340CellManager* level = cellManager.Get();
    if (!level) level = node().GetInParent<Level340CellManager>();
    if (!own || !theirs || !level || own->playerId != 1 || theirs->playerId != 0) return;
    level->girlLeftBoysArea = left;
  }
};
TESSAREL_REGISTER(Level340GirlCollider);

}  // namespace tessarel
