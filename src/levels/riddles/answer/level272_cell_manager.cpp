// Question 272: match each coloured item with its grey twin.
#include <vector>

#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Each attempt is two choices (a coloured item and a grey one, numbered from 1, in either order). A matching pair
/// plays its transition set and counts; once every pair is matched the level counts its step (the base's win). A
/// pair that does not match fails. The choices are cleared after each attempt. A number with no pair behind it (0 or
/// above the number of pairs) is an authoring slip: the choice is ignored and nothing changes.
class Level272CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level272CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("transitions", &Level272CellManager::transitions);
    type.Operation("ClickColored", &Level272CellManager::ClickColored);
    type.Operation("ClickGray", &Level272CellManager::ClickGray);
    type.Operation("Reset", &Level272CellManager::Reset);
  }

  void ClickColored(int index) { Choose(indexColored, index); }
  void ClickGray(int index) { Choose(indexGray, index); }

  void CheckIfCorrectMatch() {
    if (counter != 2) return;
    if (indexColored == indexGray) {
      StartChain(transitions[static_cast<std::size_t>(indexColored - 1)].Get());
      if (++stepCounter == static_cast<int>(transitions.size())) NextStep();
    } else {
      Failure();
    }
    Reset();
  }

  void Reset() { indexColored = indexGray = counter = 0; }

  std::vector<Ref<Node>> transitions;
  int stepCounter = 0;
  int indexColored = 0;
  int indexGray = 0;
  int counter = 0;

 private:
  void Choose(int& choice, int index) {
    if (!Entry(transitions, index - 1, *this, "transitions")) return;
    choice = index;
    ++counter;
    CheckIfCorrectMatch();
  }
};
TESSAREL_REGISTER(Level272CellManager);

}  // namespace tessarel
