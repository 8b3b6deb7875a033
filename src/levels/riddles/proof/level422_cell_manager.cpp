// A spotlight moved along the dark row makes the one it lights smile (the level's transition entry 0; entry 4 when it
// moves on), and that smile is the proof. A swipe down or right spills a drink once (entries 1 to 3), which proves
// nothing. Answer 1 is right.
#include <cmath>

#include "app/input/swipe_listener.h"
#include "levels/riddles/proof/proof_family.h"
#include "levels/riddles/proof/reveal_rules.h"

namespace tessarel {

class Level422CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level422CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level422CellManager::ShowYourProofText);
    type.Field("Spotlight", &Level422CellManager::Spotlight);
    type.Field("SwipeController", &Level422CellManager::SwipeController);
    type.Operation("OnSpotlightMoveBegin", &Level422CellManager::OnSpotlightMoveBegin);
    type.Operation("OnSpotlightMoveEnd", &Level422CellManager::OnSpotlightMoveEnd);
    type.Operation("OnOptionButtonClick", &Level422CellManager::OnOptionButtonClick);
  }

  void OnSpotlightMoveBegin() { IsSpotlightBeingMoved = true; }
  void OnSpotlightMoveEnd() { IsSpotlightBeingMoved = false; }
  void Smile(bool value) {
    if (value == isSmiling) return;
    isSmiling = value;
    Transitions.Start(value ? 0 : 4);
  }
  void OnFingerSwipe(char direction, int /*areaIndex*/) {
    if (IsDrinkSpilled || (direction != 'S' && direction != 'E')) return;
    for (int entry : {1, 2, 3}) Transitions.Start(entry);
    IsDrinkSpilled = true;
  }
  void OnOptionButtonClick(int index) {
    proof::Judge(*this, ShowYourProofText.Get(), IsProofFound, index, {{0, 2}, 1}, {}, &IsFinalized);
  }

  Ref<Node> ShowYourProofText, Spotlight;
  Ref<SwipeListener> SwipeController;
  bool IsSpotlightBeingMoved = false;
  bool IsProofFound = false;
  bool IsDrinkSpilled = false;
  bool isSmiling = false;
  bool IsFinalized = false;

 protected:
  void OnCreate() override {
    Transitions.Fetch(&node());
    if (auto* swipes = SwipeController.Get()) swipes->OnFingerSwipeEvent.Add(this, &Level422CellManager::OnFingerSwipe);
  }
  void OnUpdate() override {
    if (!IsSpotlightBeingMoved || !Spotlight) return;
    const bool lit = std::abs(Spotlight->localPosition().x + 26) < 80;
    Smile(lit);
    if (lit) IsProofFound = true;
  }

 private:
  proof::TransitionList Transitions;
};
TESSAREL_REGISTER(Level422CellManager);

}  // namespace tessarel
