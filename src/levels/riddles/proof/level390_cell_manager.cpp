// Camera and statues: the camera (object 2) dragged over a statue flashes it, and 1.2 s later the photo is judged:
// statue 0 wins, any other fails. A flash at another statue meanwhile replaces the pending photo; the same statue
// cannot flash twice in a row.
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

// Drag events set a flag per object, and each frame first runs down the timer of a pending photo,
// then looks for a new target under the dragged camera. A new flash restarts the timer and stores
// whether the photo wins; the verdict is reported only when the time is up.
class Level390CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level390CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("Objects", &Level390CellManager::Objects);
    type.Field("Statues", &Level390CellManager::Statues);
    type.Field("Targets", &Level390CellManager::Targets);
    type.Field("FlashOverlay", &Level390CellManager::FlashOverlay);
    type.Operation("ObjectDragBegin", &Level390CellManager::ObjectDragBegin);
    type.Operation("ObjectDragEnd", &Level390CellManager::ObjectDragEnd);
  }

  void ObjectDragBegin(int objectIndex) {
    if (auto* dragged = Entry(IsObjectDragged, objectIndex, *this, "IsObjectDragged")) dragged->set = true;
  }
  void ObjectDragEnd(int keyIndex) {
    if (auto* dragged = Entry(IsObjectDragged, keyIndex, *this, "IsObjectDragged")) dragged->set = false;
  }

  std::vector<Ref<Node>> Objects, Statues, Targets;
  Ref<Node> FlashOverlay;
  std::vector<Flag> IsObjectDragged;
  std::vector<float> TargetRadius;
  Ref<Node> cam;
  // Holds the index of the target flashed last; -1 matches none, so any target can be the first.
  int lastTriedStatue = -1;
  int lastTriedObject = -1;
  bool isCameraFlashInPlace = false;
  bool isSuccess = false;
  float flashTimer = 0;

 protected:
  static constexpr std::size_t kCamera = 2;
  static constexpr float kFlashSeconds = 1.2f;

  void OnStart() override {
    BaseCellManager::OnStart();
    TargetRadius.clear();
    for (auto& target : Targets) TargetRadius.push_back(target ? target->Size().y / 2 : 0);
    IsObjectDragged.assign(Objects.size(), Flag{});
    lastTriedStatue = -1;
    // With fewer than three objects the camera stays empty, and OnUpdate then returns before it
    // reads the drag flag at index 2.
    cam = Objects.size() > kCamera ? Objects[kCamera] : Ref<Node>();
  }
  void OnUpdate() override {
    // This comes before the drag check so that a photo is still judged after the camera is let go.
    if (isCameraFlashInPlace) {
      flashTimer -= Clock().deltaTime;
      if (flashTimer <= 0) {
        isCameraFlashInPlace = false;
        if (isSuccess) {
          if (!Statues.empty()) StartChain(Statues.front().Get());
          ReportLevelWon(*this);
        } else {
          ReportLevelFailed(*this);
        }
      }
    }
    Node* camera = cam.Get();
    // A winning photo ends the search at once, even while its timer runs, so no later flash can
    // replace it. If statue 1 flashes and statue 0 follows 0.5 s later, the timer starts again at
    // 1.2 s and the level is won 1.7 s after the first flash, with no failure between.
    if (isSuccess || !camera || !IsObjectDragged[kCamera].set) return;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
      Node* target = Targets[i].Get();
      // Without the check on the last target, a camera held still would restart the timer in each
      // frame and the photo would never be judged.
      if (static_cast<int>(i) == lastTriedStatue || !target) continue;
      if (glm::distance(glm::vec2(camera->localPosition()), glm::vec2(target->localPosition())) > TargetRadius[i])
        continue;
      lastTriedStatue = static_cast<int>(i);
      StartChain(FlashOverlay.Get());
      isCameraFlashInPlace = true;
      flashTimer = kFlashSeconds;
      isSuccess = i == 0;
    }
  }
};
TESSAREL_REGISTER(Level390CellManager);

}  // namespace tessarel
