// Question 805, of the tilt family: the police figure pushes the thief along, but the answer is to tip the phone.
#include <glm/vec2.hpp>

#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/tilt/tilt_family.h"

namespace tessarel {

/// The player drags the police figure, which pushes the thief ahead of it once it comes closer than their starting
/// gap; pushing the thief past `maxX` is a failure that puts both back. Laying the phone on its right side starts
/// `transition` (whose steps end the level); from then on nothing is pushed.
class Level805CellManager final : public tilt::ResetOnStart {
 public:
  static void Describe(Type<Level805CellManager>& type) {
    type.Base<tilt::ResetOnStart>();
    type.Field("transition", &Level805CellManager::transition);
    type.Field("police", &Level805CellManager::police);
    type.Field("thief", &Level805CellManager::thief);
    type.Field("maxX", &Level805CellManager::maxX);
    type.Operation("Reset", &Level805CellManager::Reset);
  }

  /// A failure, and both figures back where they began.
  void Reset() {
    Failure();
    if (police) police->SetAnchoredPosition(policeStartPos);
    if (thief) thief->SetAnchoredPosition(thiefStartPos);
    offset = thiefStartPos.x - policeStartPos.x;
  }

  Ref<Transition> transition;
  Ref<Node> police;
  Ref<Node> thief;
  float maxX = 0;
  bool rolled = false;
  glm::vec2 policeStartPos{0};
  glm::vec2 thiefStartPos{0};
  glm::vec2 newPos{0};
  float offset = 0;
  float tempPosX = 0;

 protected:
  void OnStart() override {
    tilt::ResetOnStart::OnStart();
    if (police) policeStartPos = police->anchoredPosition();
    if (thief) thiefStartPos = thief->anchoredPosition();
    offset = thiefStartPos.x - policeStartPos.x;
    newPos = thiefStartPos;
  }

  void OnUpdate() override {
    if (rolled || !police || !thief) return;
    if (tilt::Once(rolled, GyroUtility::IsRolledRight(0))) tilt::StartSet(transition);
    const float x = police->anchoredPosition().x;
    // Moved right since the last frame, and closer than the starting gap: the thief is pushed ahead.
    if (x > tempPosX && x > thief->anchoredPosition().x - offset) {
      newPos.x = x + offset;
      if (newPos.x > thiefStartPos.x) {
        thief->SetAnchoredPosition(newPos);
        if (newPos.x > maxX) Reset();
      }
    }
    tempPosX = police->anchoredPosition().x;
  }
};
TESSAREL_REGISTER(Level805CellManager);

}  // namespace tessarel
