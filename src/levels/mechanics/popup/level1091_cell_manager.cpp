// The fly that will not sit still: it bounces round the level under random pushes. Each of the first two catches
// sends it off again from the middle, harder; the third catch counts only once a swipe has stopped it for a moment.
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"

namespace tessarel {

class FlyController final : public Component {
 public:
  static void Describe(Type<FlyController>& type) {
    type.Field("speed", &FlyController::speed);
    type.Operation("ResetPosition", &FlyController::ResetPosition);
    type.Operation("StopPosition", &FlyController::StopPosition);
    type.Operation("DecreaseForce", &FlyController::DecreaseForce);
  }

  float speed = 5000;
  Ref<Rigidbody2D> body;

  /// One push in a random direction: left or right, and up or down by a half to a whole of the push.
  void AddStartingForce(float firstSpeed) {
    auto& random = GlobalRandom();
    const float a = random.Value();
    const float b = random.Value();
    const float across = a < 0.5f ? -1.0f : 1.0f;
    const float upDown = b < 0.5f ? random.Range(-1.0f, -0.5f) : random.Range(0.5f, 1.0f);
    if (body) body->AddForce({across * firstSpeed, upDown * firstSpeed});
  }
  void StopPosition() {
    if (body) body->SetVelocity({0, 0});
  }
  void ResetPosition() {
    StopPosition();
    node().SetLocalPosition({0, 0, 0});
  }
  void DecreaseForce() {
    StopPosition();
    AddStartingForce(speed);
  }

 protected:
  void OnCreate() override { body = node().Get<Rigidbody2D>(); }
  void OnStart() override { AddStartingForce(speed); }
};
TESSAREL_REGISTER(FlyController);

class Level1091CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1091CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("progress1", &Level1091CellManager::progress1);
    type.Field("progress2", &Level1091CellManager::progress2);
    type.Field("progress3", &Level1091CellManager::progress3);
    type.Field("checkedBox1", &Level1091CellManager::checkedBox1);
    type.Field("checkedBox2", &Level1091CellManager::checkedBox2);
    type.Field("checkedBox3", &Level1091CellManager::checkedBox3);
    type.Field("fly", &Level1091CellManager::fly);
    type.Operation("FlyOnClick", &Level1091CellManager::FlyOnClick);
    type.Operation("OnSwipe", &Level1091CellManager::OnSwipe);
  }

  Ref<Node> progress1, progress2, progress3;
  Ref<Transition> checkedBox1, checkedBox2, checkedBox3;
  Ref<FlyController> fly;
  bool _isSwiped = false;

  void FlyOnClick() {
    if (!fly) return;
    const int stage = stepSize();
    if (stage < 2) {
      fly->StopPosition();
      StartChain(stage == 0 ? progress1.Get() : progress2.Get());
      if (const auto& box = stage == 0 ? checkedBox1 : checkedBox2) box->Start();
      NextStep();
      fly->ResetPosition();
      fly->AddStartingForce(stage == 0 ? 10000 : 40000);
      return;
    }
    if (!_isSwiped) return;
    fly->StopPosition();
    if (checkedBox3) checkedBox3->Start();
    RunAfter(*this, 0.5f, [this] { NextStep(); });
  }

  void OnSwipe() {
    if (stepSize() < 2 || !fly) return;
    StartChain(progress3.Get());
    fly->DecreaseForce();
    _isSwiped = true;
  }
};
TESSAREL_REGISTER(Level1091CellManager);

}  // namespace tessarel
