// Question 670: three objects, each answering a double tap; when all three have, the closing scene plays.
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Counts the objects double-tapped so far (their detectors add to `clickStep`); on the frame it reaches 3 it plays
/// `transition` once, whose last step ends the level (Success).
class Level670CellManager final : public answer::SceneEndedLevel {
 public:
  static void Describe(Type<Level670CellManager>& type) {
    type.Base<answer::SceneEndedLevel>();
    type.Field("transition", &Level670CellManager::transition);
  }

  int clickStep() const { return clickStep_; }
  void SetClickStep(int value) { clickStep_ = value; }

  Ref<Node> transition;
  bool done = false;

 protected:
  void OnUpdate() override {
    if (clickStep_ == 3 && !done) {
      done = true;
      StartChain(transition.Get());
    }
  }

 private:
  int clickStep_ = 0;
};
TESSAREL_REGISTER(Level670CellManager);

/// On a tappable object of question 670 (its button calls IncreaseTap): the second tap counts the object once for the
/// level and plays the object's own `transition`; later taps do nothing.
class Level670TapDetector final : public Component {
 public:
  static void Describe(Type<Level670TapDetector>& type) {
    type.Field("cellManager", &Level670TapDetector::cellManager);
    type.Field("transition", &Level670TapDetector::transition);
    type.Operation("IncreaseTap", &Level670TapDetector::IncreaseTap);
  }

  void IncreaseTap() {
    ++tap;
    if (tap == 2 && !done) {
      done = true;
      FinalTransition();
    }
  }

  Ref<Level670CellManager> cellManager;
  Ref<Node> transition;
  bool done = false;
  int tap = 0;

 private:
  void FinalTransition() {
    if (auto* level = cellManager.Get()) level->SetClickStep(level->clickStep() + 1);
    StartChain(transition.Get());
  }
};
TESSAREL_REGISTER(Level670TapDetector);

}  // namespace tessarel
