// Three tap counters, yellow, pink and blue, whose shown numbers (7, 5, 5) are not the answer: the taps that win are
// 7 yellow, 3 pink and 5 blue, in any order. A counter stops at 0 while its taps go on counting; with all three at 0
// the level fails and starts again from 7, 5, 3 with no taps.
#include <array>
#include <string>
#include <vector>

#include "app/levels/base_cell_manager.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "engine/ui/label.h"

namespace tessarel {

class Level1222CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level1222CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("counters", &Level1222CellManager::counters);
    type.Operation("TapYellowButton", &Level1222CellManager::TapYellowButton);
    type.Operation("TapPinkButton", &Level1222CellManager::TapPinkButton);
    type.Operation("TapBlueButton", &Level1222CellManager::TapBlueButton);
    type.Operation("CheckAnswers", &Level1222CellManager::CheckAnswers);
    type.Operation("ResetLevel", &Level1222CellManager::ResetLevel);
  }

  std::vector<Ref<ui::Label>> counters;
  int _yellowAnswer = 7;
  int _pinkAnswer = 3;
  int _blueAnswer = 5;
  std::array<int, 3> _countersText{7, 5, 5};
  std::array<int, 3> _tapCounter{0, 0, 0};

  void TapYellowButton() { MakeOperations(0); }
  void TapPinkButton() { MakeOperations(1); }
  void TapBlueButton() { MakeOperations(2); }

  void MakeOperations(int index) {
    if (index < 0 || index > 2) return;
    ++_tapCounter[index];
    if (_countersText[index] > 0) {
      --_countersText[index];
      Show(index);
    }
    CheckAnswers();
  }

  void CheckAnswers() {
    if (_tapCounter[0] == _yellowAnswer && _tapCounter[1] == _pinkAnswer && _tapCounter[2] == _blueAnswer) {
      NextStep();
    } else if (_countersText[0] == 0 && _countersText[1] == 0 && _countersText[2] == 0) {
      Failure();
      ResetLevel();
    }
  }

  /// Starts again from 7, 5, 3 (not the numbers first shown) with no taps.
  void ResetLevel() {
    for (int i = 0; i < 3; ++i) {
      _countersText[i] = 7 - 2 * i;
      _tapCounter[i] = 0;
      Show(i);
    }
  }

 protected:
  void OnCreate() override {
    BaseCellManager::OnCreate();
    for (int i = 0; i < 3; ++i) Show(i);
  }

 private:
  void Show(int index) {
    ui::Label* label = static_cast<std::size_t>(index) < counters.size() ? counters[index].Get() : nullptr;
    if (label) label->SetText(std::to_string(_countersText[index]));
  }
};
TESSAREL_REGISTER(Level1222CellManager);

}  // namespace tessarel
