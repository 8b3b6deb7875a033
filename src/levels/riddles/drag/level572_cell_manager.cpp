// Two sliders worked together. While the second control is held, pulling the second slider below -425 plays
// `transition`; letting the control go before `success` is set snaps both sliders back and plays `resetTransition`.
// A drop stills the piece and plays the transitions on its first child. Once the count is complete a failure is
// ignored.
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level572CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level572CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("swipe1", &Level572CellManager::swipe1);
    type.Field("swipe2", &Level572CellManager::swipe2);
    type.Field("transition", &Level572CellManager::transition);
    type.Field("resetTransition", &Level572CellManager::resetTransition);
    type.Operation("Clicked1", &Level572CellManager::Clicked1);
    type.Operation("ResetClicked1", &Level572CellManager::ResetClicked1);
    type.Operation("Clicked2", &Level572CellManager::Clicked2);
    type.Operation("ResetClicked2", &Level572CellManager::ResetClicked2);
    type.Operation("Sucss", &Level572CellManager::Sucss);
    type.Operation("ResetAll", &Level572CellManager::ResetAll);
  }

  void NextStepWithInteraction(Nodes objects) override {
    CountDrop(objects, drag::StillAndPlayFirstChild, drag::Counting::Never);
  }

  void Failure() override {
    if (stepSize() != questionStepSize) DropLevel::Failure();
  }

  void Clicked1() {}
  void ResetClicked1() {}
  void Clicked2() { clicked2 = true; }
  void ResetClicked2() { clicked2 = false; }
  void Sucss() { success = true; }

  void ResetAll() {
    if (!animationPlaying) Play(resetTransition);
    if (auto* slider = swipe1.Get()) slider->SetLocalPosition({-114, 132, 0});
    if (auto* slider = swipe2.Get()) slider->SetLocalPosition({-114, -423, 0});
  }

  Ref<Node> swipe1;
  Ref<Node> swipe2;
  bool bothClicked = false;
  bool clicked2 = false;
  Ref<Node> transition;
  Ref<Node> resetTransition;
  bool success = false;
  bool animationPlaying = false;
  bool doubleClicked = false;

 protected:
  void OnFixedUpdate() override {
    if (clicked2) {
      bothClicked = true;
      doubleClicked = true;
      auto* slider = swipe2.Get();
      if (slider && slider->localPosition().y < -425 && !animationPlaying) Play(transition);
      return;
    }
    bothClicked = false;
    if (doubleClicked) {
      doubleClicked = false;
      if (!success) {
        animationPlaying = false;
        ResetAll();
      }
    }
  }

 private:
  void Play(const Ref<Node>& set) {
    animationPlaying = true;
    RunTimed(PlayTransition(set));
  }
  Routine PlayTransition(Ref<Node> set) {
    StartChain(set.Get());
    co_await Seconds(1);
    animationPlaying = false;
  }
};
TESSAREL_REGISTER(Level572CellManager);

}  // namespace tessarel
