// Question 427: the answer is a swipe up. Any other swipe is a failure, each time, and the level stays playable; the
// swipe up plays the level's first transition, its next three half a second later, and wins a second after the swipe
// (real time).
#include <vector>

#include "app/input/swipe_listener.h"
#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/type_of.h"
#include "levels/mechanics/twist/twist_family.h"

namespace tessarel {

class Level427CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level427CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("SwipeController", &Level427CellManager::SwipeController);
  }

  void OnFingerSwipe(char swipeDirection, int /*areaIndex*/) {
    if (IsFinalized) return;
    if (swipeDirection != 'N') {
      ReportFailure();
      return;
    }
    IsFinalized = true;
    StartAt(0);
    twist::AfterRealSeconds(*this, 0.5f, [this] {
      for (int i = 1; i <= 3; ++i) StartAt(i);
    });
    twist::AfterRealSeconds(*this, 1, [this] { ReportSuccess(); });
  }

  Ref<SwipeListener> SwipeController;
  std::vector<Ref<Transition>> Transitions;
  bool IsFinalized = false;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    Transitions.clear();
    for (auto* transition : node().GetAll<Transition>()) Transitions.emplace_back(transition);
    if (auto* swipes = SwipeController.Get()) swipes->OnFingerSwipeEvent.Add(this, &Level427CellManager::OnFingerSwipe);
  }

 private:
  void StartAt(int index) {
    if (auto* entry = Entry(Transitions, index, *this, "Transitions"); entry && *entry) (*entry)->Start();
  }
};
TESSAREL_REGISTER(Level427CellManager);

}  // namespace tessarel
