// Each drop stills its piece and plays its own transitions; once the count is full the triangles count as merged.
// CheckOrder, bound in the template, looks at the column: every shape within 100 units of the top shape's x, and
// the shapes falling from index 0 at the top to the last at the bottom. Ordered and merged, the shapes stop, the
// closing sound plays and the level is won 0.5 s later.
#include <cmath>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/widgets/draggable.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level66CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level66CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("shapes", &Level66CellManager::shapes);
    type.Field("finalSfxTransition", &Level66CellManager::finalSfxTransition);
    type.Operation("CheckOrder", &Level66CellManager::CheckOrder);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      drag::LogDrop(*this, drop);
      MakeInert(drop.piece);
      StartChain(&drop.piece);
    });
    if (IsCountFull()) trianglesMerged = true;
  }

  void CheckOrder() {
    orderedBool = InOneColumn() && FallingFromTheTop();
    if (!orderedBool || !trianglesMerged) return;
    for (auto& shape : shapes)
      if (auto* drag = shape ? shape->Get<ui::Draggable>() : nullptr) drag->SetEnabled(false);
    StartChain(finalSfxTransition.Get());
    WinAfter(0.5f);
  }

  std::vector<Ref<Node>> shapes;
  Ref<Node> finalSfxTransition;
  bool trianglesMerged = false;
  bool orderedBool = false;

 private:
  static constexpr float kColumnWidth = 100;

  static float Y(const Ref<Node>& shape) { return shape ? shape->WorldPosition().y : 0; }

  bool InOneColumn() const {
    for (std::size_t i = 1; i < shapes.size(); ++i)
      if (std::abs(drag::WorldX(shapes[i]) - drag::WorldX(shapes[0])) > kColumnWidth) return false;
    return true;
  }

  // A shape listed before another stands no lower than it; equal heights pass.
  bool FallingFromTheTop() const {
    for (std::size_t i = 0; i < shapes.size(); ++i)
      for (std::size_t j = 0; j < shapes.size(); ++j)
        if ((i > j && Y(shapes[i]) > Y(shapes[j])) || (i < j && Y(shapes[i]) < Y(shapes[j]))) return false;
    return true;
  }
};
TESSAREL_REGISTER(Level66CellManager);

}  // namespace tessarel
