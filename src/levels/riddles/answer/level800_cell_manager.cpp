// Question 800: a keypad in the scene that writes into a row of boxes; the code counts only once it has been seen.
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// Digit keys fill the boxes left to right and Delete empties the last filled one. Enter, once the code has been shown
/// (AcceptFinalInputs), compares the boxes' digits with `finalAnswer`: equal counts a step (the base's win), different
/// fails and empties the boxes. Enter before the code is shown only plays the prompt.
class Level800CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level800CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("showYourProof", &Level800CellManager::showYourProof);
    type.Field("numberTexts", &Level800CellManager::numberTexts);
    type.Field("finalAnswer", &Level800CellManager::finalAnswer);
    type.Operation("Write", &Level800CellManager::Write);
    type.Operation("Delete", &Level800CellManager::Delete);
    type.Operation("AcceptFinalInputs", &Level800CellManager::AcceptFinalInputs);
    type.Operation("Enter", &Level800CellManager::Enter);
    type.Operation("Reset", &Level800CellManager::Reset);
  }

  void Write(const std::string& number) {
    if (counter >= static_cast<int>(numberTexts.size())) return;
    SetBox(counter++, number);
  }

  void Delete() {
    if (counter > 0) SetBox(--counter, "");
  }

  void AcceptFinalInputs() { acceptInput = true; }

  void Enter() {
    if (acceptInput) {
      CheckIfInputCoorect();
    } else {
      StartChain(showYourProof.Get());
    }
  }

  void CheckIfInputCoorect() {
    std::string typed;
    for (auto& box : numberTexts)
      if (box) typed += box->text();
    if (typed == finalAnswer) {
      NextStep();
    } else {
      Failure();
      Reset();
    }
  }

  void Reset() {
    for (int i = 0; i < static_cast<int>(numberTexts.size()); ++i) SetBox(i, "");
    counter = 0;
  }

  Ref<Node> showYourProof;
  std::vector<Ref<ui::Label>> numberTexts;
  std::string finalAnswer;
  int counter = 0;
  bool acceptInput = false;

 private:
  void SetBox(int index, const std::string& digit) {
    if (auto* box = numberTexts[static_cast<std::size_t>(index)].Get()) box->SetText(digit);
  }
};
TESSAREL_REGISTER(Level800CellManager);

}  // namespace tessarel
