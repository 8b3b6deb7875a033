// Question 443, of the tilt family: the answer is to turn the phone upside down once the scene is ready.
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

class Level443CellManager final : public tilt::UpsideDownWhenReady {
 public:
  static void Describe(Type<Level443CellManager>& type) { type.Base<tilt::UpsideDownWhenReady>(); }
};
TESSAREL_REGISTER(Level443CellManager);

}  // namespace tessarel
