// Question 27: drop the pieces in their order, then type the number.
#include <string>
#include <vector>

#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/node.h"
#include "levels/riddles/answer/answer_family.h"

namespace tessarel {

/// A drop counts only on the target named with the number of drops counted so far ("0" first, then "1", ...): it
/// plays the fall sound, makes the target inert, plays its transitions and grows `scaleObject` to the next entry of
/// `scaleList`. The right number wins once every piece is in, and before that plays the prompt; any other number fails
/// through Failure (which sets the count, not the order, back to 0).
class Level27CellManager final : public BaseCellManager {
 public:
  static void Describe(Type<Level27CellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("answer", &Level27CellManager::answer);
    type.Field("scaleObject", &Level27CellManager::scaleObject);
    type.Field("fallSfxSource", &Level27CellManager::fallSfxSource);
    type.Field("showYourProofTransitions", &Level27CellManager::showYourProofTransitions);
    type.Field("scaleList", &Level27CellManager::scaleList);
  }

  void NextStepWithInteraction(Nodes objects) override {
    BaseCellManager::NextStepWithInteraction(objects);
    if (IsCountFull() || objects.size() != 2 || !objects[0] || !objects[1]) return;
    player = objects[0];
    target = objects[1];
    if (target->name() != std::to_string(tempStepSize)) return;
    if (auto* sound = fallSfxSource.Get()) sound->Play();
    MakeInert(*target);
    StartChain(target.Get());
    if (const float* scale = answer::At(scaleList, stepSize()); scale && scaleObject)
      scaleObject->SetLocalScale(glm::vec3(*scale));
    ++tempStepSize;
    SetStepSize(stepSize() + 1);
  }

  void NextStepWithValues(Values values) override {
    answer::JudgeTyped(*this, values, answer, tempStepSize == questionStepSize, showYourProofTransitions.Get(),
                       [this] { Failure(); });
  }

  int answer = 0;
  Ref<Node> scaleObject;
  Ref<AudioSourceComponent> fallSfxSource;
  Ref<Node> showYourProofTransitions;
  std::vector<float> scaleList;
  Ref<Node> player;
  Ref<Node> target;
  int tempStepSize = 0;
  bool acceptFinalInput = false;
};
TESSAREL_REGISTER(Level27CellManager);

}  // namespace tessarel
