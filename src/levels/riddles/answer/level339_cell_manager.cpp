// Question 339: a heap of toothpicks too big to count, and a picture under a cover that a swipe takes away.
#include "app/templates/number_input_cell_manager.h"
#include "engine/motion/scene/graphic_tweens.h"
#include "engine/motion/tween.h"
#include "engine/platform/random.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// At the end of its first frame the level scatters 247 copies of `toothpickGo` beside it (248 in all). The first
/// swipe fades the cover `hidden` out and the picture `revealed` in; the typed number is judged as any number level's.
class Level339CellManager final : public NumberInputCellManager {
 public:
  static void Describe(Type<Level339CellManager>& type) {
    type.Base<NumberInputCellManager>();
    type.Field("toothpickGo", &Level339CellManager::toothpickGo);
    type.Field("hidden", &Level339CellManager::hidden);
    type.Field("revealed", &Level339CellManager::revealed);
    type.Field("transparent", &Level339CellManager::transparent);
    type.Operation("OnSwipe", &Level339CellManager::OnSwipe);
  }

  void OnSwipe() {
    if (swiped) return;
    swiped = true;
    if (auto* cover = hidden.Get()) tween::Color(*cover, transparent, 1)->SetEase(motion::Ease::Smooth);
    if (auto* picture = revealed.Get()) tween::Color(*picture, Color::White(), 1)->SetEase(motion::Ease::Smooth);
  }

  Ref<Node> toothpickGo;
  Ref<ui::Image> hidden;
  Ref<ui::Image> revealed;
  Color transparent{1, 1, 1, 0};
  bool swiped = false;

 protected:
  void OnStart() override {
    NumberInputCellManager::OnStart();
    RunForLevel(*this, CreateToothpicks());
  }

 private:
  static constexpr int kCopies = 247;

  Routine CreateToothpicks() {
    co_await EndOfFrame();
    Node* original = toothpickGo.Get();
    if (!original || !original->parent()) co_return;
    Random random(GlobalRandom().Next());
    const glm::vec3 origin = original->localPosition();
    for (int i = 0; i < kCopies; ++i) {
      const float a = random.Value() * 350, b = random.Value() * 200, turn = random.Value() * 20 - 10;
      Node& copy = original->parent()->Adopt(original->Clone());
      copy.SetLocalPosition(origin + glm::vec3(a, a > 200 ? b + 200 : 2 * b, 0));
      copy.SetLocalEulerAngles({0, 0, turn});
    }
  }
};
TESSAREL_REGISTER(Level339CellManager);

}  // namespace tessarel
