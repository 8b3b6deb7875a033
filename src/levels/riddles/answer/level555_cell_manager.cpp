// Question 555: four digit fields that open the panel's lock with the level's code.
#include <array>
#include <string>

#include "engine/ui/label.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// The template runs CheckAllInputs whenever a field changes: the code is set exactly while each field holds its own
/// digit of kCode. The panel's close button (CloseWindow) plays the closing transitions only while it is; their last
/// step ends the level (Success).
class Level555CellManager final : public answer::SceneEndedLevel {
 public:
  static void Describe(Type<Level555CellManager>& type) {
    type.Base<answer::SceneEndedLevel>();
    type.Field("showYourClue", &Level555CellManager::showYourClue);
    type.Field("input1", &Level555CellManager::input1);
    type.Field("input2", &Level555CellManager::input2);
    type.Field("input3", &Level555CellManager::input3);
    type.Field("input4", &Level555CellManager::input4);
    type.Field("finalTransition", &Level555CellManager::finalTransition);
    type.Operation("CheckAllInputs", &Level555CellManager::CheckAllInputs);
    type.Operation("CloseWindow", &Level555CellManager::CloseWindow);
  }

  void CheckAllInputs() {
    const std::array<ui::Label*, 4> fields{input1.Get(), input2.Get(), input3.Get(), input4.Get()};
    solved = true;
    for (std::size_t i = 0; i < fields.size(); ++i)
      solved = solved && fields[i] && fields[i]->text() == std::string(1, kCode[i]);
  }

  void CloseWindow() {
    if (solved) StartChain(finalTransition.Get());
  }

  Ref<Node> showYourClue;
  Ref<ui::Label> input1, input2, input3, input4;
  Ref<Node> finalTransition;
  bool solved = false;

 private:
  /// The code is read off the upside-down sticky note of the level's scene.
  static constexpr char kCode[] = "6198";
};
TESSAREL_REGISTER(Level555CellManager);

}  // namespace tessarel
