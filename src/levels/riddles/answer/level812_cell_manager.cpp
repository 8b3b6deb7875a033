// Question 812: a swipe, then a button, then the lights answer.
#include <initializer_list>
#include <vector>

#include "engine/motion/scene/transition.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Three steps: the swipe (only as the first) plays entries 6 and 3 of `transitions`; the button (only as the second)
/// plays entries 0, 1, 2, 4 and 5, and half a second later every flash; 1.5 s after the flashes the last step wins.
/// An entry plays alone, not with the other transitions its node may carry.
class Level812CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level812CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("transitions", &Level812CellManager::transitions);
    type.Field("flashTransitions", &Level812CellManager::flashTransitions);
    type.Operation("OnSwipe", &Level812CellManager::OnSwipe);
    type.Operation("OpenCarButtonClicked", &Level812CellManager::OpenCarButtonClicked);
    type.Operation("BeginFlashes", &Level812CellManager::BeginFlashes);
  }

  void OnSwipe() {
    if (stepSize() > 0) return;
    StartEntries({6, 3});
    NextStep();
  }

  void OpenCarButtonClicked() {
    if (stepSize() != 1) return;
    StartEntries({0, 1, 2, 4, 5});
    NextStep();
    RunAfter(*this, 0.5f, [this] { BeginFlashes(); });
  }

  void BeginFlashes() {
    for (auto& flash : flashTransitions)
      if (flash) flash->StartTransition();
    RunAfter(*this, 1.5f, [this] { NextStep(); });
  }

  std::vector<Ref<Transition>> transitions;
  std::vector<Ref<Transition>> flashTransitions;

 private:
  void StartEntries(std::initializer_list<int> entries) {
    for (int entry : entries)
      if (auto* transition = answer::At(transitions, entry); transition && *transition) (*transition)->Start();
  }
};
TESSAREL_REGISTER(Level812CellManager);

}  // namespace tessarel
