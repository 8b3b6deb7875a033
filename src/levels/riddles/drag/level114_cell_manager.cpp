// Boxes nested small into medium into large, and then the doll. A drop counts only for the box last pressed, and only
// when its `playerID` equals the target's: each merge passes the acceptance on (the target's id rises, the next
// object becomes a piece and its listener is switched on). The three merges and the full count win 1 s later.
#include <fmt/format.h>

#include "app/input/collision_listeners.h"
#include "core/logging/extensions.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

/// The nesting rank an object of question 114 accepts.
class Level114PlayerId final : public Component {
 public:
  static void Describe(Type<Level114PlayerId>& type) { type.Field("playerID", &Level114PlayerId::playerID); }
  int playerID = 0;
};
TESSAREL_REGISTER(Level114PlayerId);

/// Draws its own canvas at `canvasOrder`, from its start.
class Level114CanvasOrder final : public Component {
 public:
  static void Describe(Type<Level114CanvasOrder>& type) {
    type.Field("canvasOrder", &Level114CanvasOrder::canvasOrder);
  }
  Ref<ui::Canvas> cnvs;
  int canvasOrder = 0;

 protected:
  void OnStart() override {
    cnvs = Ref<ui::Canvas>(node().Get<ui::Canvas>());
    if (cnvs) cnvs->SetSortOrder(canvasOrder);
  }
};
TESSAREL_REGISTER(Level114CanvasOrder);

class Level114CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level114CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("doll", &Level114CellManager::doll);
    type.Field("mediumBox", &Level114CellManager::mediumBox);
    type.Field("BoxMCEL", &Level114CellManager::BoxMCEL);
    type.Field("DollCEL", &Level114CellManager::DollCEL);
    type.Operation("SetClickedObject", &Level114CellManager::SetClickedObject);
    type.Operation("ResetClickedObject", &Level114CellManager::ResetClickedObject);
  }

  void NextStepWithInteraction(Nodes objects) override {
    const auto drop = drag::AsDrop(objects);
    if (!drop || IsCountFull()) return;
    Extensions::Info(*this, fmt::format("player : {}", drop->piece.name()));
    Extensions::Info(*this, fmt::format("target : {}", drop->target.name()));
    auto* piece = drop->piece.Get<Level114PlayerId>();
    auto* target = drop->target.Get<Level114PlayerId>();
    // Only the pressed box, and only between objects that carry their rank (a box touching a box without one is
    // ignored).
    if (!piece || !target || clickedObject.Get() != &drop->piece || piece->playerID != target->playerID) return;
    Merge(*drop, *target);
    if (stepSize() == questionStepSize && boxSMerged && boxMMerged && boxLMerged) WinAfter(1);
  }

  void SetClickedObject(Node* object) { clickedObject = Ref<Node>(object); }
  void ResetClickedObject() { clickedObject = {}; }

  Ref<Node> clickedObject;
  bool boxSMerged = false, boxMMerged = false, boxLMerged = false;
  Ref<Node> doll, mediumBox;
  Ref<CollisionEnterListener> BoxMCEL, DollCEL;

 private:
  void Merge(drag::Drop drop, Level114PlayerId& target) {
    if (boxSMerged && boxMMerged && !boxLMerged && target.playerID == 2) {
      Extensions::Info(*this, "L and Doll merged!");
      boxLMerged = true;
      TuckIn(drop.piece);
      if (auto* drag = drop.target.Get<ui::Draggable>()) drag->Destroy();
    } else if (boxSMerged && !boxMMerged && !boxLMerged && target.playerID == 1) {
      Extensions::Info(*this, "M and L merged!");
      boxMMerged = true;
      TuckIn(drop.piece);
      target.playerID = 2;
      PassOn(doll, DollCEL);
    } else if (!boxSMerged && !boxMMerged && !boxLMerged && target.playerID == 0) {
      Extensions::Info(*this, "S and M merged!");
      boxSMerged = true;
      TuckIn(drop.piece);
      target.playerID = 1;
      PassOn(mediumBox, BoxMCEL);
    } else {
      return;
    }
    AddStep();
  }

  // The piece goes in for good: no body, collider or drag; its first child's transitions show it going in.
  void TuckIn(Node& piece) {
    for (auto* body : piece.GetAll<Rigidbody2D>()) body->Destroy();
    for (auto* collider : piece.GetAll<Collider2D>()) {
      collider->SetEnabled(false);
      collider->Destroy();
    }
    if (auto* drag = piece.Get<ui::Draggable>()) drag->Destroy();
    clickedObject = {};
    drag::StartFirstChildChain(&piece);
  }

  // The next object in the nesting becomes a piece.
  static void PassOn(Ref<Node>& next, Ref<CollisionEnterListener>& listener) {
    if (next) next->SetTag("Player");
    if (listener) listener->SetEnabled(true);
  }
};
TESSAREL_REGISTER(Level114CellManager);

}  // namespace tessarel
