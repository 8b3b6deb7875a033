// Dragging the object sideways turns the hand: half a degree for every unit it moves left of where the hand stood.
// Past 5 degrees the level's final transitions play (and they end it), and the hand stops following.
#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/motion/scene/node_property.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level320CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level320CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTransition", &Level320CellManager::finalTransition);
    type.Field("draggableObject", &Level320CellManager::draggableObject);
    type.Field("handParent", &Level320CellManager::handParent);
    type.Field("minAngle", &Level320CellManager::minAngle);
    type.Field("maxAngle", &Level320CellManager::maxAngle);
    type.Field("targetRotation", &Level320CellManager::targetRotation);
  }

  Ref<Node> finalTransition, draggableObject, handParent;
  float minAngle = 0, maxAngle = 0;
  glm::vec3 targetRotation{0};
  float initialXPosition = 0, posssitionDifference = 0;
  bool isRotating = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (handParent) initialXPosition = handParent->WorldPosition().x;
    isRotating = true;
  }
  void OnUpdate() override {
    if (!isRotating || !draggableObject || !handParent) return;
    posssitionDifference = draggableObject->WorldPosition().x - initialXPosition;
    const float angle = std::clamp(posssitionDifference * -0.5f, minAngle, maxAngle);
    targetRotation.z = angle;
    if (angle > 5) {
      StartChain(finalTransition.Get());
      isRotating = false;
    }
    handParent->SetWorldRotation(EulerRotation(targetRotation));
  }
};
TESSAREL_REGISTER(Level320CellManager);

}  // namespace tessarel
