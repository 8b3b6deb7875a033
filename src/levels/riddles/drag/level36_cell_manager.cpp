// A reaction chosen by the piece's number: a drop of piece 0 or 1 on a target numbered 0 or 1 plays the target's
// child of that position (other numbers do nothing). When a drag ends (MoveObjectToFirstPos), the scene frowns or
// smiles by where `effectedObjects2` stands, a piece that touched nothing plays its first child's transitions (going
// back), and the level is won once both `effectedObjects` and `effectedObjects2` stand right of `xPosForWin`.
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/identity_drops.h"

namespace tessarel {

class Level36PlayerScript final : public Component {
 public:
  static void Describe(Type<Level36PlayerScript>& type) { type.Field("playerId", &Level36PlayerScript::playerId); }
  int playerId = 0;
};
TESSAREL_REGISTER(Level36PlayerScript);

class Level36CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level36CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("effectedObjects", &Level36CellManager::effectedObjects);
    type.Field("effectedObjects2", &Level36CellManager::effectedObjects2);
    type.Field("TransitionMad", &Level36CellManager::TransitionMad);
    type.Field("TransitionHappy", &Level36CellManager::TransitionHappy);
    type.Field("TransitionWin", &Level36CellManager::TransitionWin);
    type.Field("xPosForWin", &Level36CellManager::xPosForWin);
    type.Operation("MakeFalseCollisionBool", &Level36CellManager::MakeFalseCollisionBool);
    type.Operation("MoveObjectToFirstPos", &Level36CellManager::MoveObjectToFirstPos);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    collisionBool = true;
    const auto drop = drag::AsDrop(objects);
    const auto ids = drop ? drag::IdsOf<Level36PlayerScript>(*drop) : std::nullopt;
    const auto reacts = [](int id) { return id == 0 || id == 1; };
    if (!ids || !reacts(ids->piece) || !reacts(ids->target)) return;
    const auto child = static_cast<std::size_t>(ids->piece);
    if (child < drop->target.ChildCount()) StartChain(&drop->target.Child(child));
  }

  void MakeFalseCollisionBool() { collisionBool = false; }

  void MoveObjectToFirstPos(Node* object) {
    const auto* second = effectedObjects2.Get();
    const auto* first = effectedObjects.Get();
    if (!first || !second) return;
    const auto winX = static_cast<float>(xPosForWin);
    StartChain(second->localPosition().x < winX ? TransitionMad.Get() : TransitionHappy.Get());
    if (!collisionBool) drag::StartFirstChildChain(object);
    if (first->localPosition().x > winX && second->localPosition().x > winX) RunTimed(Win());
  }

  Ref<Node> effectedObjects;
  Ref<Node> effectedObjects2;
  Ref<Node> TransitionMad;
  Ref<Node> TransitionHappy;
  Ref<Node> TransitionWin;
  bool collisionBool = false;
  int xPosForWin = 0;

 private:
  Routine Win() {
    co_await Seconds(0.4);
    StartChain(TransitionWin.Get());
    co_await Seconds(0.8);
    ReportLevelWon(*this);
  }
};
TESSAREL_REGISTER(Level36CellManager);

}  // namespace tessarel
