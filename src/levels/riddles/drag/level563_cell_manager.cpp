// Each customer's thing handed back counts once and plays its own little scene; the last one plays the closing.
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/hand_back_level.h"

namespace tessarel {

class Level563CellManager final : public drag::HandBackLevel {
 public:
  static void Describe(Type<Level563CellManager>& type) { type.Base<drag::HandBackLevel>(); }
};
TESSAREL_REGISTER(Level563CellManager);

}  // namespace tessarel
