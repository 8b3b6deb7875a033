// The people keep their distance when every two of them stand at least `socialDistance` apart along x. The first frame
// they do, the level is won.
#include <cmath>
#include <vector>

#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level852CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level852CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("people", &Level852CellManager::people);
    type.Field("socialDistance", &Level852CellManager::socialDistance);
  }

  std::vector<Ref<Node>> people;
  float socialDistance = 0;
  bool solved = false;

 protected:
  void OnUpdate() override {
    if (solved || !KeepTheirDistance()) return;
    solved = true;
    ReportSuccess();
  }

 private:
  bool KeepTheirDistance() const {
    for (std::size_t i = 0; i < people.size(); ++i)
      for (std::size_t j = i + 1; j < people.size(); ++j)
        if (std::abs(drag::WorldX(people[i]) - drag::WorldX(people[j])) < socialDistance) return false;
    return true;
  }
};
TESSAREL_REGISTER(Level852CellManager);

}  // namespace tessarel
