// Question 2000: a dragged picture shaken from side to side. A crossing is the picture passing `shakeOffset` to one
// side after the other; crossings count on while each comes within `shakeInterval` of the one before (the first of a
// burst counts 0), so five quick crossings in a row shake it loose. Game time.
#include "app/levels/base_cell_manager.h"
#include "core/logging/extensions.h"
#include "engine/motion/scene/transition.h"
#include "engine/platform/clock.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel {

class Level2000CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level2000CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("mainImage", &Level2000CellManager::mainImage);
    type.Field("finalImage", &Level2000CellManager::finalImage);
    type.Field("littleRocks", &Level2000CellManager::littleRocks);
    type.Field("shakeCount", &Level2000CellManager::shakeCount);
    type.Field("shakeInterval", &Level2000CellManager::shakeInterval);
    type.Field("shakeOffset", &Level2000CellManager::shakeOffset);
    type.Operation("OnDragBegin", &Level2000CellManager::OnDragBegin);
    type.Operation("OnDragEnd", &Level2000CellManager::OnDragEnd);
  }

  void OnDragBegin() { onDrag = true; }
  void OnDragEnd() { onDrag = false; }

  void Success() {
    Extensions::Info(*this, "Success");
    isSuccess = true;
    if (auto* image = mainImage.Get()) image->Start();
    if (auto* image = finalImage.Get()) image->Start();
    if (Node* rocks = littleRocks.Get()) rocks->SetActive(true);
    twist::AfterRealSeconds(*this, 1, [this] { NextStep(); });
  }

  Ref<Transition> mainImage;
  Ref<Transition> finalImage;
  Ref<Node> littleRocks;
  int shakeCount = 3;
  float shakeInterval = 0.25f;
  float shakeOffset = 4;
  int currentShake = 0;
  bool isOnRight = false;
  float currentTime = 0;
  bool onDrag = false;
  bool isSuccess = false;

 protected:
  void OnUpdate() override {
    if (!onDrag || isSuccess || !mainImage) return;
    const float x = mainImage->node().localPosition().x;
    if (!isOnRight && x > shakeOffset) {
      Cross();
      isOnRight = true;
    } else if (isOnRight && x < -shakeOffset) {
      Cross();
      isOnRight = false;
    }
    if (currentShake > shakeCount) Success();
  }

 private:
  void Cross() {
    const auto now = static_cast<float>(Clock().time);
    currentShake = now - currentTime < shakeInterval ? currentShake + 1 : 0;
    currentTime = now;
  }
};
TESSAREL_REGISTER(Level2000CellManager);

}  // namespace tessarel
