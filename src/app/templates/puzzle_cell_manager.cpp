// The jigsaw: drop each piece on the slot that shows the same picture.
#include <fmt/format.h>

#include "app/levels/base_cell_manager.h"
#include "app/templates/level_rules.h"
#include "core/logging/extensions.h"
#include "engine/audio/scene/audio_source_component.h"
#include "engine/motion/scene/chain.h"
#include "engine/physics/scene/colliders_2d.h"
#include "engine/physics/scene/rigidbody_2d.h"
#include "engine/scene/type_of.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets/draggable.h"

namespace tessarel {
namespace {

bool SamePicture(const Node& piece, const Node& slot) {
  const auto* a = piece.Get<ui::Image>();
  const auto* b = slot.Get<ui::Image>();
  return a && b && a->pictureName() == b->pictureName();
}

Routine ReturnPiece(const BaseCellManager& level, Ref<Node> piece) {
  co_await Seconds(2);
  if (!piece) co_return;
  StartFirstChainUnder(piece.Get());
  if (auto* drag = piece->Get<ui::Draggable>()) drag->SetEnabled(true);
  ReportLevelFailed(level);
}

}  // namespace

/// Driven by a collision listener with (piece, slot). Every drop glides the piece onto the slot, turns it to the
/// slot's angle with the turning sound and lifts it a little. A piece whose picture matches the slot's then settles
/// into it for good and counts a step; any other turns back, becomes draggable again 2 s later, plays its own
/// transitions and fails the level. When every step is counted the level closes with the effected object's
/// transitions; drops after that are refused.
class PuzzleCellManager final : public BaseCellManager {
 public:
  static void Describe(Type<PuzzleCellManager>& type) {
    type.Base<BaseCellManager>();
    type.Field("finalTranstionStartTime", &PuzzleCellManager::finalTranstionStartTime);
    type.Field("finalTranstionEndTime", &PuzzleCellManager::finalTranstionEndTime);
    type.Field("effectedObject", &PuzzleCellManager::effectedObject);
    type.Field("rotationSfx", &PuzzleCellManager::rotationSfx);
    type.Field("firstSfxSource", &PuzzleCellManager::firstSfxSource);
  }

  void NextStepWithInteraction(Nodes objects) override {
    if (finale_.Begun() || stepSize() >= questionStepSize || objects.size() != 2 || !objects[0] || !objects[1]) return;
    Node& piece = *objects[0];
    Node& slot = *objects[1];
    Extensions::Debug(*this, fmt::format("Player: {} Target: {}", piece.name(), slot.name()));
    const bool fits = SamePicture(piece, slot);
    const glm::vec3 rotation = piece.localEulerAngles();
    if (!fits)
      if (auto* drag = piece.Get<ui::Draggable>()) drag->SetEnabled(false);
    Chain chain(*this);
    chain.MoveLocal(piece, slot.localPosition(), 0.5f).Rotate(piece, slot.localEulerAngles(), 0.5f);
    if (!rotationSfx.name.empty()) chain.Join().Sound(rotationSfx.name, 1);
    chain.Scale(piece, piece.localScale() * 1.2f, 0.5f).Scale(piece, slot.localScale(), 0.5f);
    if (fits) {
      MakeInert(piece);
      if (auto* body = slot.Get<Rigidbody2D>()) body->Destroy();
      if (auto* box = slot.Get<BoxCollider2D>()) box->Destroy();
      SetStepSize(stepSize() + 1);
    } else {
      chain.Wait(1).Rotate(piece, rotation, 0.5f);
      RunForLevel(*this, ReturnPiece(*this, &piece));
    }
    chain.Play();
    if (stepSize() >= questionStepSize)
      finale_.Play(*this, finalTranstionStartTime, effectedObject, finalTranstionEndTime);
  }

  float finalTranstionStartTime = 1;
  float finalTranstionEndTime = 1;
  Ref<Node> effectedObject;
  SoundName rotationSfx;
  Ref<AudioSourceComponent> firstSfxSource;

 protected:
  void OnStart() override {
    BaseCellManager::OnStart();
    if (firstSfxSource) firstSfxSource->Play();
  }

 private:
  Finale finale_;
};
TESSAREL_REGISTER(PuzzleCellManager);

}  // namespace tessarel
