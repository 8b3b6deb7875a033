// On a piece of level 776: when the piece leaves a target, the level's clue pictures go.
#include "app/input/collision_listeners.h"
#include "core/logging/extensions.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/scene/node.h"
#include "levels/riddles/proof/level776_cell_manager.h"

namespace tessarel {

class Level776CollisionExit final : public Component, public TriggerListener2D {
 public:
  static void Describe(Type<Level776CollisionExit>& type) {
    type.Field("cellManager", &Level776CollisionExit::cellManager);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    auto* level = cellManager.Get();
    // Both tags must match: this node is the "Player" piece and the other collider's node the
    // "Target". Each such exit hides the pictures again, which leaves them as they were.
    if (!enabled() || !level || node().tag() != "Player" || other.node().tag() != "Target") return;
    Extensions::Debug(*this, "Player left target: " + node().name());
    level->DisableClueImages();
  }

  Ref<Level776CellManager> cellManager;

 protected:
  void OnCreate() override {
    // A manager already assigned is kept; otherwise the nearest match from the parent lookup is
    // used. If that finds none, the null check in OnTriggerExit2D ignores each exit.
    if (!cellManager) cellManager = node().GetInParent<Level776CellManager>();
  }
};
TESSAREL_REGISTER(Level776CollisionExit);

}  // namespace tessarel
