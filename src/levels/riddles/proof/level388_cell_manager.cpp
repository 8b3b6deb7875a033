// Painters: each canvas is finished by a downward swipe on its area (its cover comes down and its painter reacts).
// Any other swipe fails while canvases remain. The painters are the answer buttons, judged once all are finished:
// painter 2 wins.
#include <algorithm>
#include <vector>

#include "app/input/swipe_listener.h"
#include "levels/riddles/proof/proof_family.h"

namespace tessarel {

class Level388CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level388CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("ShowYourProofText", &Level388CellManager::ShowYourProofText);
    type.Field("Painters", &Level388CellManager::Painters);
    type.Field("Canvases", &Level388CellManager::Canvases);
    type.Field("SwipeController", &Level388CellManager::SwipeController);
    type.Operation("OnPainterClick", &Level388CellManager::OnPainterClick);
  }

  void OnFingerSwipe(char direction, int areaIndex) {
    if (AllPainted()) return;
    if (direction != 'S') {
      ReportLevelFailed(*this);
      return;
    }
    if (std::find(CompletedPaintings.begin(), CompletedPaintings.end(), areaIndex) != CompletedPaintings.end()) return;
    auto* canvas = Entry(Canvases, areaIndex, *this, "Canvases");
    auto* painter = Entry(Painters, areaIndex, *this, "Painters");
    if (!canvas || !painter) return;
    CompletedPaintings.push_back(areaIndex);
    StartChain(canvas->Get());
    StartChain(painter->Get());
  }
  void OnPainterClick(int index) { proof::Judge(*this, ShowYourProofText.Get(), AllPainted(), index, {{0, 1}, 2}); }

  Ref<Node> ShowYourProofText;
  std::vector<Ref<Node>> Painters, Canvases;
  Ref<SwipeListener> SwipeController;
  std::vector<int> CompletedPaintings;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (auto* swipes = SwipeController.Get()) swipes->OnFingerSwipeEvent.Add(this, &Level388CellManager::OnFingerSwipe);
  }

 private:
  bool AllPainted() const { return CompletedPaintings.size() >= Canvases.size(); }
};
TESSAREL_REGISTER(Level388CellManager);

}  // namespace tessarel
