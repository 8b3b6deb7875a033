// The balloon's first end of drag plays the first transition of the level's own object. NextStep, called by the
// template, stages the five final transitions half a second apart (the third and fourth together) and wins with the
// fifth; each call starts the whole staging again.
#include <vector>

#include "engine/motion/scene/delayed_calls.h"
#include "engine/motion/scene/transition.h"
#include "engine/scene/node.h"
#include "engine/scene/type_of.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level423CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level423CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransitionsObject", &Level423CellManager::finalTransitionsObject);
    type.Operation("OnBalloonDragEnd", &Level423CellManager::OnBalloonDragEnd);
    type.Operation("Success", &Level423CellManager::Success);
  }

  void NextStep() override {
    Play(0);
    Later(*this, 0.5f, [this] { Play(1); });
    Later(*this, 1, [this] {
      Play(2);
      Play(3);
    });
    Later(*this, 1.5f, [this] {
      Play(4);
      Success();
    });
  }

  void OnBalloonDragEnd() {
    if (isBalloonDragged) return;
    isBalloonDragged = true;
    Play(Transitions, 0, "Transitions");
  }

  void Success() { ReportLevelWon(*this); }

  Ref<Node> finalTransitionsObject;
  std::vector<Ref<Transition>> Transitions;
  std::vector<Ref<Transition>> FinalTransitions;
  bool isBalloonDragged = false;

 protected:
  // In place of the base's creation hook; the texts are laid out when the level is first shown.
  void OnCreate() override {
    Transitions = TransitionsOf(&node());
    FinalTransitions = TransitionsOf(finalTransitionsObject.Get());
  }

 private:
  static std::vector<Ref<Transition>> TransitionsOf(const Node* object) {
    std::vector<Ref<Transition>> found;
    if (object)
      for (auto* transition : object->GetAll<Transition>()) found.emplace_back(transition);
    return found;
  }

  void Play(std::vector<Ref<Transition>>& list, int index, const char* field) {
    if (auto* transition = Entry(list, index, *this, field); transition && *transition) (*transition)->Start();
  }
  void Play(int index) { Play(FinalTransitions, index, "FinalTransitions"); }
};
TESSAREL_REGISTER(Level423CellManager);

}  // namespace tessarel
