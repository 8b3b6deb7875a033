// Merging copies. The pieces are named by the index of their part among `finalObjectCopyImages`. The first two parts
// to meet become `finalObjectCopy`, showing both; the next part to meet it completes the copy. Once one step is left,
// the closing transitions play and the level's own NextStep counts the last step. A piece whose name is not the index
// of a part (a template error) is ignored. The copy starts with none of its parts shown.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/scene/audio_source_component.h"
#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "levels/riddles/drag/drag_family.h"

namespace tessarel {

class Level331CellManager final : public drag::DropLevel {
 public:
  static void Describe(Type<Level331CellManager>& type) {
    type.Base<drag::DropLevel>();
    type.Field("finalTransitions", &Level331CellManager::finalTransitions);
    type.Field("finalObjectCopy", &Level331CellManager::finalObjectCopy);
    type.Field("finalObjectCopyImages", &Level331CellManager::finalObjectCopyImages);
    type.Field("sfx", &Level331CellManager::sfx);
  }

  void NextStepWithInteraction(Nodes objects) override {
    DropLevel::NextStepWithInteraction(objects);
    if (!IsCountFull()) {
      const auto drop = drag::AsDrop(objects);
      if (drop && !Merge(*drop)) return;
      drag::PlayIfSet(sfx);
      AddStep();
    }
    if (questionStepSize == stepSize() + 1) RunTimed(Close());
  }

  Ref<Node> finalTransitions;
  Ref<Node> finalObjectCopy;
  std::vector<Ref<ui::Image>> finalObjectCopyImages;
  Ref<AudioSourceComponent> sfx;

 protected:
  void OnStart() override {
    DropLevel::OnStart();
    for (auto& image : finalObjectCopyImages) {
      if (auto* part = image.Get()) part->SetEnabled(false);
    }
  }

 private:
  // False when the drop names no part, so that it changes nothing.
  bool Merge(drag::Drop drop) {
    Node* copy = finalObjectCopy.Get();
    if (!copy) return false;
    if (stepSize() == 0) {
      ui::Image* pieceImage = Part(drop.piece);
      ui::Image* targetImage = Part(drop.target);
      if (!pieceImage || !targetImage) return false;
      copy->SetActive(true);
      copy->SetWorldPosition(drop.target.WorldPosition());
      targetImage->SetEnabled(true);
      pieceImage->SetEnabled(true);
      drop.target.Destroy();
      drop.piece.Destroy();
    } else if (stepSize() == 1) {
      const bool pieceIsCopy = &drop.piece == copy;
      if (!Part(pieceIsCopy ? drop.target : drop.piece)) return false;
      for (auto& image : finalObjectCopyImages) {
        if (auto* part = image.Get()) part->SetEnabled(true);
      }
      (pieceIsCopy ? drop.target : drop.piece).Destroy();
    }
    return true;
  }

  // The part whose index is the node's name; null when the name is no index of a part.
  ui::Image* Part(const Node& node) {
    const std::string& name = node.name();
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) return nullptr;
    return index < finalObjectCopyImages.size() ? finalObjectCopyImages[index].Get() : nullptr;
  }

  Routine Close() {
    co_await Seconds(0.25);
    StartChain(finalTransitions.Get());
    co_await Seconds(0.75);
    NextStep();
  }
};
TESSAREL_REGISTER(Level331CellManager);

}  // namespace tessarel
