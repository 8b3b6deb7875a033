// A drop stills the TARGET and plays every set of `lightOffTransitions` in order; the template's transitions end the
// level. OpenBigLamp, bound in the template, puts `dragPlayer` back where it stood at the start.
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level821CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level821CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("lightOffTransitions", &Level821CellManager::lightOffTransitions);
    type.Field("dragPlayer", &Level821CellManager::dragPlayer);
    type.Operation("OpenBigLamp", &Level821CellManager::OpenBigLamp);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, [this](drag::Drop drop) {
      MakeInert(drop.target);
      for (auto& set : lightOffTransitions) StartChain(set.Get());
    });
  }

  void OpenBigLamp() {
    if (auto* player = dragPlayer.Get()) player->SetWorldPosition({start_.x, start_.y, 0});
  }

  std::vector<Ref<Node>> lightOffTransitions;
  Ref<Node> dragPlayer;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    if (auto* player = dragPlayer.Get()) start_ = player->WorldPosition();
  }

 private:
  glm::vec3 start_{0};
};
TESSAREL_REGISTER(Level821CellManager);

}  // namespace tessarel
