// The template's listeners count through NextStep. At the full count the money is put under the piggy, the piggy
// turns upside down as it moves onto the money, the money shows, and the level is won: two seconds in all, at the
// same pace with the game paused.
#include <memory>

#include "engine/motion/scene/chain.h"
#include "engine/motion/sequence.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level108CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level108CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("money", &Level108CellManager::money);
    type.Field("piggy", &Level108CellManager::piggy);
  }

  void NextStep() override {
    CountStep();
    if (!IsCountFull() || !money || !piggy) return;
    const glm::vec3 at = money->WorldPosition();
    money->SetWorldPosition({piggy->WorldPosition().x, at.y, at.z});
    sequence = Chain(*this)
                   .Unscaled()
                   .Rotate(*piggy, {0, 0, -180}, 1)
                   .Join()
                   .MoveTo(*piggy, *money, 1)
                   .Fade(*money, 1, 1)
                   .Call([this] { ReportLevelWon(*this); })
                   .Play();
  }

  Ref<Node> money;
  Ref<Node> piggy;
  std::shared_ptr<motion::Sequence> sequence;
};
TESSAREL_REGISTER(Level108CellManager);

}  // namespace tessarel
